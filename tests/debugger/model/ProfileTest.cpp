#include "debugger/model/Profile.h"
#include "platform/data/TreeState.h"
#include "support/Sandbox.h"

namespace tessara::debugger {
namespace {

using debugstream::TProfile;

/// A root with children of the given total ticks, each a zone of its own.
TProfile Children(qint64 rootTicks, std::initializer_list<qint64> ticks) {
    TProfile profile{
        1, {{1, 0, 1, 0, 1, rootTicks, rootTicks}}, {{1, 1, 3 << 16, {}, u"Главная"_s}}};
    int id = 2;
    for (const qint64 each : ticks) {
        profile.Calls.push_back({id, 1, id, 1, 1, each, each});
        profile.Zones.push_back({id, id, 2 << 16, {}, u"Ф%1"_s.arg(id)});
        ++id;
    }
    return profile;
}

QStringList Names(const std::vector<TProfileRow>& rows) {
    QStringList names;
    for (const TProfileRow& row : rows)
        names.append(row.Name);
    return names;
}

TEST(Profile, TheTreeGoesByTotalTimeAndSmallCallsArePacked) {
    const TProfileTables tables = LoadProfile(Children(1000, {5, 600, 4, 300}));
    EXPECT_EQ(Names(tables.Tree), (QStringList{u"Главная"_s, u"Ф3"_s, u"Ф5"_s, u"Ф2"_s, u"Ф4"_s}));
    EXPECT_EQ(DecodeTreeState(tables.Tree[0].NodeState, TreePart::NodeState), NodeState::Open);
    EXPECT_EQ(Names(tables.Pack),
              (QStringList{u"Главная"_s, u"Ф3"_s, u"Ф5"_s, u"[Other 2 item]"_s}));
    EXPECT_EQ(tables.Pack.back().TotalTicks, 9);
    EXPECT_EQ(tables.Pack.back().EntryCount, 2);
    EXPECT_EQ(tables.Pack.back().Level(), 1);
}

TEST(Profile, TicksBeyond32BitsCompareWhole) {
    const qint64 root = qint64(1) << 40;
    const TProfileTables tables =
        LoadProfile(Children(root, {qint64(1) << 38, (qint64(1) << 38) + 1, 5}));
    EXPECT_EQ(Names(tables.Tree).mid(1), (QStringList{u"Ф3"_s, u"Ф2"_s, u"Ф4"_s}));
    // 2^38 is above 1 % of 2^40; 5 ticks are not.
    EXPECT_EQ(Names(tables.Pack).mid(1), (QStringList{u"Ф3"_s, u"Ф2"_s, u"[Other 1 item]"_s}));
}

TEST(Profile, ARootWithoutTicksCountsAgainstOne) {
    const TProfileTables tables = LoadProfile(Children(0, {3}));
    EXPECT_EQ(tables.Total, 1);
    EXPECT_DOUBLE_EQ(tables.Tree[1].TotalPercent, 300.0);
}

TEST(Profile, TheFlatListMergesOnlyGroupsAndSections) {
    TProfile profile{1, {{1, 0, 1, 0, 1, 100, 100}}, {}};
    for (const int kind : {2, 2, 5, 5})
        profile.Zones.push_back({static_cast<int>(profile.Zones.size()) + 1,
                                 7,
                                 kind << 16 | 1,
                                 {},
                                 u"З%1"_s.arg(kind),
                                 1,
                                 10,
                                 10});
    const TProfileTables tables = LoadProfile(profile);
    ASSERT_EQ(tables.Plain.size(), 3);
    const auto merged = std::find_if(tables.Plain.begin(), tables.Plain.end(),
                                     [](auto& row) { return row.Name == u"З2"; });
    EXPECT_EQ(merged->EntryCount, 2);
    EXPECT_EQ(merged->SelfTicks, 20);
}

TEST(Profile, DeepCallsStayAtTheDeepestLevelAndTheReportKeepsItsColumns) {
    TProfile profile{1, {}, {{1, 1, 1 << 16, {}, u"Шаг"_s}}};
    for (int level = 0; level < 70; ++level)
        profile.Calls.push_back({level + 1, level, 1, level, 1, 1, 70 - level});
    const TProfileTables tables = LoadProfile(profile);
    ASSERT_EQ(tables.Tree.size(), 70);
    EXPECT_EQ(tables.Tree.back().Level(), 63);
    const QStringList report = ProfileReport(tables).split(u"\r\n"_s);
    EXPECT_TRUE(report[0].startsWith(u"call tree"));
    EXPECT_EQ(report[0].size(), 61 + 1 + 6 + 1 + 15 + 1 + 15);
    EXPECT_TRUE(report[31].startsWith(QString(60, u' ') + u"[C] Шаг"_s));
    EXPECT_TRUE(report.contains(QString::asprintf("%-61s %6s %15s %15s", "flat profile", "hits",
                                                  "self time", "total time")));
}

} // namespace
} // namespace tessara::debugger
