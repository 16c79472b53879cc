#include "platform/data/OleQueryManager.h"
#include "support/People.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

class StaticSetTest : public testing::Test {
protected:
    StaticSetTest() { FillPeople(set); }

    TStaticSet set;
};

TEST_F(StaticSetTest, RangesScopesAndSavedViews) {
    EXPECT_THAT(ErrorOf([&] { set.SetScope({1}); }), HasText(u"индексе"));
    set.SetIndexFieldNames(u"Age;ID"_s);
    set.SetRange({25}, {30, 1});
    EXPECT_EQ(Ids(set), u"2 1");
    set.SetScope({30});
    EXPECT_TRUE(set.FindKey({30, 3}));
    EXPECT_FALSE(set.FindKey({25}));

    set.PushView();
    set.SetIndexFieldNames(u"Name"_s);
    EXPECT_EQ(Ids(set), u"3 1");
    set.ResetView();
    EXPECT_EQ(Ids(set), u"1 2 3 4");
    set.PopView();
    EXPECT_EQ(Ids(set), u"1 3");
    EXPECT_EQ(set.RecNo(), 2);

    set.SetRangeStart();
    set[u"Age"_s].SetAsInteger(20);
    set.SetRangeEnd();
    set[u"Age"_s].SetAsInteger(29);
    set.ApplyRange();
    EXPECT_EQ(Ids(set), u"2");
    set.Reopen();
    EXPECT_FALSE(set.IsRanged());
}

TEST_F(StaticSetTest, DetailFollowsItsMaster) {
    TDataSource source;
    source.SetDataSet(&set);
    TStaticSet detail;
    FillPeople(detail);
    detail.SetIndexFieldNames(u"Age"_s);
    detail.SetMasterFields(u"Age"_s);
    detail.SetMasterSource(&source);
    EXPECT_EQ(Ids(detail), u"1 3");
    set.Next();
    detail.SetNumberFields(u"ID"_s);
    detail.AppendRecord({});
    EXPECT_EQ(Ids(detail), u"2 5");
    detail.SetMasterSource(nullptr);
    EXPECT_EQ(detail.RecordCount(), 5);
    EXPECT_THAT(ErrorOf([&] { set.SetMasterSource(&source); }), HasText(u"самому себе"));
}

TEST_F(StaticSetTest, CachedUpdatesAreShownCancelledAndCommitted) {
    set.SetCachedUpdates(true);
    const auto changeAll = [&] {
        set.First();
        Change(set, u"ID"_s, 8);
        Change(set, u"ID"_s, 9);
        set.Next();
        set.Delete();
        set.AppendRecord({5});
        set.AppendRecord({6});
        set.Delete();
    };
    changeAll();
    EXPECT_EQ(Ids(set), u"9 3 4 5");
    EXPECT_EQ(Ids(set.DeltaSet(true)), u"1 2 5");
    set.SetUpdateRecordTypes(rtModified | rtDeleted);
    EXPECT_EQ(Ids(set), u"9 2");
    set.Last();
    EXPECT_EQ(set.UpdateStatus(), TUpdateStatus::Deleted);
    set.RevertRecord();
    EXPECT_EQ(set.ChangeCount(), 2);

    set.SetUpdateRecordTypes(rtUnmodified | rtModified | rtInserted | rtDeleted);
    set.CancelUpdates();
    EXPECT_EQ(Ids(set), u"1 2 3 4");
    changeAll();
    EXPECT_EQ(set.ApplyUpdates(), 3);
    set.CommitUpdates();
    EXPECT_EQ(Ids(set), u"9 3 4 5");
    EXPECT_FALSE(set.UpdatesPending());
}

TEST_F(StaticSetTest, PumpingMapsNamesAndAddsAllOrNothing) {
    TStaticSet target;
    target.AddField<TSmallintField>(u"ID"_s);
    PumpMappedData(target, set, u"ID=Age, Нет=ID"_s, TUpdateStatus::Unmodified, 2);
    EXPECT_EQ(Ids(target), u"30 25");
    set.Last();
    Change(set, u"ID"_s, 100000);
    ErrorOf([&] { PumpMappedData(target, set); });
    EXPECT_EQ(Ids(target), u"30 25");

    GroupData(set, set, u"Age"_s);
    EXPECT_EQ(Ids(set), u"4 2 100000");
}

class SqlTest : public testing::Test {
protected:
    SqlTest() {
        database.Connect(TempPath(u"base.db"_s));
        database.ExecuteScript(u"CREATE TABLE T (ID INTEGER PRIMARY KEY, Name TEXT UNIQUE);"
                               "INSERT INTO T VALUES (1, 'a;b'), (2, 'Борис'), (3, NULL);"_s);
        set.SetQueryManager(&database);
        set.SQLScript().SetText(u"[pumpdata]{SELECT * FROM T WHERE ID < :Limit AND ':x}' <> ''}\r\n"
                                "[Modify]{UPDATE T SET ID = :ID, Name = :Name WHERE ID = :OLD_ID}"
                                "[insert]{INSERT INTO T VALUES (:ID, :Name)}"
                                "[delete]{DELETE FROM T WHERE ID = :OLD_ID}"
                                "[refresh]{SELECT Name FROM T WHERE ID = :ID}");
        set.Params().NeedParam(u"Limit"_s, 3);
    }

    QString StoredNames() {
        return ListField(*database.Select(u"SELECT Name FROM T ORDER BY ID"_s), u"Name"_s, u"|"_s);
    }

    TQueryManager database;
    TStaticSet set;
};

TEST_F(SqlTest, ValuesAreBoundAndSentAtOnce) {
    set.Open();
    EXPECT_EQ(Ids(set), u"1 2");
    Change(set, u"Name"_s, u"'); DROP TABLE T; --");
    set.Next();
    set.Delete();
    set.AppendRecord({7, u"Ёж"});
    EXPECT_EQ(StoredNames(), u"'); DROP TABLE T; --||Ёж");

    database.Execute(u"UPDATE T SET Name = 'Уж' WHERE ID = 7"_s);
    set.RefreshRecord();
    EXPECT_EQ(set[u"Name"_s].AsString(), u"Уж");
}

TEST_F(SqlTest, AFailedApplyChangesNothingAndStaysPending) {
    TOleQueryManager host;
    host.SetInterface(database.Interface());
    set.SetQueryManager(&host);
    set.SetCachedUpdates(true);
    set.Open();
    Change(set, u"ID"_s, 5);
    set.AppendRecord({6, u"Борис"});
    EXPECT_THAT(ErrorOf([&] { set.ApplyUpdates(); }), HasText(u"Ошибка выполнения запроса"));
    EXPECT_EQ(StoredNames(), u"a;b|Борис|");

    Change(set, u"Name"_s, u"Вера");
    EXPECT_EQ(set.ApplyUpdates(), 2);
    EXPECT_EQ(StoredNames(), u"Борис||a;b|Вера");
}

TEST_F(SqlTest, AFailedOpenLeavesTheSetClosed) {
    set.Params().Clear();
    EXPECT_EQ(ErrorOf([&] { set.Open(); }), u"Параметр \"Limit\" не найден");
    EXPECT_FALSE(set.Active());
    set.SQLScript().SetText(u"[pumpdata]{SELECT 1");
    EXPECT_THAT(ErrorOf([&] { set.Open(); }), HasText(u"Ошибка в сценарии SQL"));
}

} // namespace
} // namespace tessara::test
