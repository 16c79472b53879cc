#include "columnedit/model/QueryRecords.h"
#include "columnedit/model/ColumnRecords.h"
#include "platform/com/Activation.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

class QueryRecordsTest : public testing::Test {
protected:
    QueryRecordsTest() {
        records.Queries().Open();
        records.Columns().Open();
    }

    void AddQuery(int type) {
        records.Queries().Append();
        records.Q(u"Type"_s).SetValue(type);
        records.Queries().Post();
    }

    TQueryRecords records;
    Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
};

TEST_F(QueryRecordsTest, QueryComesBackAsWritten) {
    const Ref<ITableListX> list = CreateObject<ITableListX>(CLSID_TableList);
    const Ref<ITableInfoX> query = list->Add();
    query->SetName(u"Остатки"_s);
    query->SetFilter(u"A > 1"_s);
    query->SetPreFilter(u"B < 2"_s);
    query->SetScript(u"X = 1"_s);
    query->SetFlags(QueryFlag::Data);
    records.Queries().Append();
    records.ReadQuery(query);
    records.Queries().Post();
    EXPECT_TRUE(records.IsDataQuery());
    const Ref<ITableInfoX> back = list->Add();
    records.WriteQuery(back);
    EXPECT_EQ(back->Name(), u"Остатки");
    EXPECT_EQ(back->Filter(), u"A > 1");
    EXPECT_EQ(back->PreFilter(), u"B < 2");
    EXPECT_EQ(back->Script(), u"X = 1");
    EXPECT_EQ(back->Flags(), QueryFlag::Data);
}

TEST_F(QueryRecordsTest, ComputedColumnKeepsWhenItIsCalculated) {
    AddQuery(0);
    const Ref<IColumnInfoX> column = table->Add();
    column->SetName(u"Доля"_s);
    column->SetCalcKind(ColumnCalc::BeforeGroup);
    column->SetGroup(ColumnGroup::Sum);
    records.Columns().Append();
    records.C(u"Name"_s).SetValue(column->Name());
    records.ReadColumn(column);
    records.Columns().Post();
    EXPECT_EQ(records.C(u"ColumnType"_s).AsInteger(), ColType::Computed);
    EXPECT_EQ(records.C(u"Caption"_s).AsString(), u"Доля");
    const Ref<IColumnInfoX> back = table->Add();
    records.WriteColumn(back);
    EXPECT_EQ(back->CalcKind(), ColumnCalc::BeforeGroup);
    EXPECT_EQ(back->Group(), ColumnGroup::Sum);
    EXPECT_EQ(back->Name(), u"Доля");
}

TEST_F(QueryRecordsTest, OnlyDataQueryTakesKeyGroup) {
    for (const int type : {0, 1}) {
        AddQuery(type);
        const Ref<IColumnInfoX> column = table->Add();
        column->SetGroup(ColumnGroup::Key);
        records.Columns().Append();
        records.ReadColumn(column);
        records.Columns().Post();
        EXPECT_EQ(records.C(u"Group"_s).AsInteger(),
                  type == 1 ? ColumnGroup::Key : ColumnGroup::Last);
    }
}

} // namespace
} // namespace tessara::columnedit
