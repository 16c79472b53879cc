#include "reportadmin/model/ReportConfig.h"

#include "host/store/Services.h"
#include "platform/core/Errors.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace tessara::reportadmin {
namespace {

using test::ErrorOf;

/// Stored records: identifier, name, options.
using TStored = std::vector<std::tuple<int, QString, int>>;

class ReportConfigTest : public testing::Test {
protected:
    Ref<host::TPathManager> paths = MakeRef<host::TPathManager>();
    TReportConfig config;

    void Store(const TStored& records) {
        TReportConfig writer;
        writer.ssReports.Open();
        for (const auto& [id, name, options] : records) {
            writer.ssReports.Append();
            writer.ssReports[u"CLS"_s].SetValue(id);
            writer.ssReports[u"Name"_s].SetValue(name);
            writer.ssReports[u"Options"_s].SetValue(options);
            writer.ssReports.Post();
        }
        columnedit::SaveSectionStaticSet(*paths, writer.ssReports, PathStream::Reports);
    }
    void Open() {
        config.Load(*paths);
        config.Build();
        config.ssReports.Close();
    }
    /// What the host keeps now, in identifier order.
    TStored Stored() {
        TReportConfig reader;
        reader.Load(*paths);
        TStored records;
        reader.ssReports.ForEachRecord([&] {
            records.emplace_back(reader.ssReports[u"CLS"_s].AsInteger(),
                                 reader.ssReports[u"Name"_s].AsString(),
                                 reader.ssReports[u"Options"_s].AsInteger());
        });
        return records;
    }
    void SetCode(int from, int to) {
        ASSERT_TRUE(config.ssCaption.Locate(u"CLS"_s, from));
        config.ssCaption.Edit();
        config.ssCaption[u"CLS"_s].SetValue(to);
        config.ssCaption.Post();
    }
    void AddBase(int code, const QString& name) {
        config.ssCaption.Append();
        config.ssCaption[u"CLS"_s].SetValue(code);
        config.ssCaption[u"Name"_s].SetValue(name);
        config.ssCaption.Post();
    }
};

TEST_F(ReportConfigTest, SubReportsWithoutTheirBaseStandUnderOneMadeUpBase) {
    Store({{1501, u"Первая"_s, 1}, {1502, u"Вторая"_s, 1}, {1600, u"Отчет"_s, 0}});
    Open();
    ASSERT_EQ(config.ssCaption.RecordCount(), 2);
    config.ssCaption.First();
    EXPECT_EQ(config.ssCaption[u"CLS"_s].AsInteger(), 15);
    EXPECT_EQ(config.ssCaption[u"Name"_s].AsString(), u"Первая");
    EXPECT_EQ(config.ssCaption[u"FictiveRecord"_s].AsInteger(), 1);
    EXPECT_EQ(config.ssCaption[u"DetailRecordCount"_s].AsInteger(), 2);
    EXPECT_EQ(config.ssDetail.RecordCount(), 2);
    EXPECT_FALSE(config.UpdatesPending());
}

TEST_F(ReportConfigTest, CodesMovedOntoEachOtherAreAllWrittenAndReported) {
    Store({{1200, u"Двенадцать"_s, 0}, {1500, u"Пятнадцать"_s, 0}});
    Open();
    SetCode(15, 18);
    SetCode(12, 15);
    const TIdPairs pairs = config.Apply(*paths);
    EXPECT_EQ(Stored(), (TStored{{1500, u"Двенадцать"_s, 0}, {1800, u"Пятнадцать"_s, 0}}));
    EXPECT_EQ(std::set(pairs.begin(), pairs.end()),
              (std::set<std::pair<int, int>>{{1200, 1500}, {1500, 1800}}));
    EXPECT_FALSE(config.UpdatesPending());
    EXPECT_TRUE(config.Apply(*paths).empty()); // nothing changed, nothing to report
}

TEST_F(ReportConfigTest, ADeletedReportAndANewOneOfItsCodeLeaveTheNewOne) {
    Store({{1500, u"Старый"_s, 0}, {1501, u"Его детализация"_s, 0}, {1600, u"Другой"_s, 0}});
    Open();
    ASSERT_TRUE(config.ssCaption.Locate(u"CLS"_s, 15));
    config.ssCaption.Delete();
    AddBase(15, u"Новый"_s);
    config.Apply(*paths);
    EXPECT_EQ(Stored(), (TStored{{1500, u"Новый"_s, 0}, {1600, u"Другой"_s, 0}}));
}

TEST_F(ReportConfigTest, SubReportsTakeTheirBasesBitsAndKeepTheirOwn) {
    using namespace ReportOption;
    const int base = Dynamic | PreControl | Required;
    Store({{1200, u"Основа"_s, base},
           {1201, u"Детализация"_s, Enabled | PreControl | Required},
           {1301, u"Без основы"_s, PreControl}});
    Open();
    ASSERT_TRUE(config.ssCaption.Locate(u"CLS"_s, 12));
    config.ssCaption.Edit();
    config.ssCaption[u"Options"_s].SetValue(Dynamic | Check);
    config.ssCaption.Post();
    config.Apply(*paths);
    EXPECT_EQ(Stored(), (TStored{{1200, u"Основа"_s, Dynamic | Check},
                                 {1201, u"Детализация"_s, Enabled | Check},
                                 {1301, u"Без основы"_s, PreControl}}));
}

TEST_F(ReportConfigTest, EditingRulesRefuseAndLeaveTheRecordsAlone) {
    Store({{12000000, u"Баланс"_s, 0}, {345600, u"Ведомость"_s, 0}, {345601, u"Отдел"_s, 0}});
    Open();
    ASSERT_TRUE(config.ssCaption.Locate(u"CLS"_s, 120000));
    EXPECT_EQ(ErrorOf([&] { config.ssCaption.Delete(); }),
              u"Нельзя удалить запись с системным кодом");
    EXPECT_EQ(ErrorOf([&] { AddBase(120001, u"Системный"_s); }),
              u"Код элемента \"120001\" является системным");
    config.ssCaption.Cancel();
    EXPECT_EQ(ErrorOf([&] { SetCode(3456, 3457); }), u"Элемент имеет подэлементы");
    config.ssCaption.Cancel();
    // A user code's sub-reports go with it.
    ASSERT_TRUE(config.ssCaption.Locate(u"CLS"_s, 3456));
    config.ssCaption.Delete();
    config.Apply(*paths);
    EXPECT_EQ(Stored(), (TStored{{12000000, u"Баланс"_s, 0}}));
}

TEST_F(ReportConfigTest, AnApplyOverADamagedStoreKeepsTheEdits) {
    Store({{1200, u"Основа"_s, 0}});
    Open();
    AddBase(13, u"Новый"_s);
    bool done = false;
    paths->SetStream(PathStream::Reports,
                     MakeStream(QByteArray("\x05"
                                           "damaged")),
                     done);
    EXPECT_ANY_THROW(config.Apply(*paths));
    EXPECT_TRUE(config.UpdatesPending());
    EXPECT_TRUE(config.ssCaption.Locate(u"CLS"_s, 13));
    Store({{1200, u"Основа"_s, 0}});
    config.Apply(*paths);
    EXPECT_EQ(Stored(), (TStored{{1200, u"Основа"_s, 0}, {1300, u"Новый"_s, 0}}));
}

TEST_F(ReportConfigTest, ANewSubReportTakesTheNextFreeSubCode) {
    Store({{1200, u"Основа"_s, 0}, {1201, u"Первая"_s, 0}, {1299, u"Последняя"_s, 0}});
    Open();
    ASSERT_TRUE(config.ssCaption.Locate(u"CLS"_s, 12));
    config.ssDetail.Append();
    EXPECT_EQ(config.ssDetail[u"SubCLS"_s].AsInteger(), 2); // 100 would be the next base
    EXPECT_EQ(config.ssDetail[u"Name"_s].AsString(), u"Основа");
    config.ssDetail[u"Name"_s].SetValue(u"Вторая"_s);
    config.ssDetail.Post();
    config.Apply(*paths);
    EXPECT_EQ(std::get<0>(Stored()[2]), 1202);
}

TEST(ReportCodes, SystemCodesSubCodesCaptionsAndOptions) {
    const std::tuple<qint64, QString, bool> codes[] = {
        {3456, DefaultUserMask, false},  {123456, DefaultUserMask, true},
        {120000, DefaultUserMask, true}, {123456, MakerUserMask, false},
        {123456, u"X0****"_s, false},    {23456, u"X0****"_s, true},
    };
    for (const auto& [code, mask, system] : codes)
        EXPECT_EQ(IsSystemCode(code, mask), system) << code << " " << mask.toStdString();

    EXPECT_EQ(NextSubCode({}), 1);
    EXPECT_EQ(NextSubCode({1, 5}), 6);
    EXPECT_EQ(NextSubCode({1, 2, 99}), 3);
    std::set<int> all;
    for (int code = 1; code <= 99; ++code)
        all.insert(code);
    EXPECT_EQ(ErrorOf([&] { NextSubCode(all); }), u"Нет свободного кода для нового элемента");

    EXPECT_EQ(PluralCaption(u"отчет"_s), u"Отчеты");
    EXPECT_EQ(PluralCaption(u"контроль"_s), u"Контроли");
    EXPECT_EQ(PluralCaption(u"документ"_s), u"Документы");

    using namespace ReportOption;
    EXPECT_EQ(ChangeOption(Check | Enabled, Required, true), Required | Enabled);
    EXPECT_EQ(ChangeOption(NotRequired, NotCheck, true), NotCheck);
    EXPECT_EQ(ChangeOption(Check | Required, Check, false), Required);
}

} // namespace
} // namespace tessara::reportadmin
