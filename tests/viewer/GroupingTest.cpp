#include "platform/data/StaticSet.h"
#include "platform/data/TreeState.h"
#include "platform/grid/CoolGrid.h"
#include "viewer/GroupHelper.h"

#include <gtest/gtest.h>

namespace tessara::viewer {
namespace {

struct TStaff {
    QString dept;
    QString post;
    double salary;
};

/// A grid over a data set of staff, grouped as the viewer groups it.
class GroupingTest : public testing::Test {
protected:
    void Load(const std::vector<TStaff>& rows, const QString& salaryTitle = u"Оклад"_s) {
        data.AddField(u"ID"_s, TFieldType::Integer);
        data.AddField(u"DEPT"_s, TFieldType::String, 40).SetDisplayLabel(u"Подразделение"_s);
        data.AddField(u"POST"_s, TFieldType::String, 40).SetDisplayLabel(u"Должность"_s);
        data.AddField(u"SALARY"_s, TFieldType::Float).SetDisplayLabel(salaryTitle);
        grid.SetDataSet(&data);
        grouping = std::make_unique<TGroupHelper>(grid);
        grid.Columns().AddAllFields();
        grouping->PrepareColumns();
        data.Open();
        int id = 0;
        for (const TStaff& row : rows)
            data.AppendRecord({++id, row.dept, row.post, row.salary});
    }

    void GroupBy(const QStringList& fields) { grid.Order().SetGroupedColumns(fields); }

    /// The captions of the shown group rows and the ID of the shown data rows, in order.
    QStringList Shown() {
        QStringList shown;
        for (int row = 0; row < data.RowCount(); ++row) {
            const TRecordPeek peek(data, row);
            shown.append(grouping->IsGroupRecord() ? data[u"_AutoGroupDataNote"_s].AsString()
                                                   : data[u"ID"_s].AsString());
        }
        return shown;
    }

    void Toggle(int row) {
        data.SetRecNo(row + 1);
        const bool open =
            GetTreeState(grouping->StateField(), TreePart::NodeState) == NodeState::Open;
        SetNodeState(grouping->StateField(), open ? NodeState::Closed : NodeState::Open);
    }

    QStringList DataIds() {
        QStringList ids;
        grouping->ForEachDataRecord([&] { ids.append(data[u"ID"_s].AsString()); });
        return ids;
    }

    TStaticSet data;
    TCoolGrid grid;
    std::unique_ptr<TGroupHelper> grouping;
};

TEST_F(GroupingTest, GroupRowsStandBeforeTheirGroupsWithCaptionsAndOpenAndClose) {
    Load({{u"Склад"_s, u"Кладовщик"_s, 100},
          {u"Бухгалтерия"_s, u"Бухгалтер"_s, 200},
          {u"Склад"_s, u"Инженер"_s, 300}});
    GroupBy({u"DEPT"_s});
    EXPECT_EQ(Shown(), (QStringList{u"Подразделение: Бухгалтерия (Записей: 1)"_s,
                                    u"Подразделение: Склад (Записей: 2)"_s}));
    Toggle(1);
    EXPECT_EQ(Shown(), (QStringList{u"Подразделение: Бухгалтерия (Записей: 1)"_s,
                                    u"Подразделение: Склад (Записей: 2)"_s, u"1"_s, u"3"_s}));
    // A new sort rebuilds the groups; the open one stays open.
    grid.Order().SetGroupedColumns({u"DEPT"_s});
    EXPECT_EQ(Shown().size(), 4);
    Toggle(1);
    EXPECT_EQ(Shown().size(), 2);
    GroupBy({});
    EXPECT_EQ(Shown(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(GroupingTest, NestedGroupsTotalTheirOwnRowsAndATitleWithPercentStaysText) {
    Load({{u"Склад"_s, u"Кладовщик"_s, 100},
          {u"Склад"_s, u"Кладовщик"_s, 150.5},
          {u"Склад"_s, u"Инженер"_s, 300}},
         u"НДС, %"_s);
    grid.Columns().ColumnByFieldName(u"SALARY"_s)->SetTotal(gkSum);
    GroupBy({u"DEPT"_s, u"POST"_s});
    EXPECT_EQ(Shown(), QStringList{u"Подразделение: Склад (Записей: 3; НДС, %: 550,50)"_s});
    Toggle(0);
    EXPECT_EQ(Shown(), (QStringList{u"Подразделение: Склад (Записей: 3; НДС, %: 550,50)"_s,
                                    u"Должность: Инженер (Записей: 1; НДС, %: 300,00)"_s,
                                    u"Должность: Кладовщик (Записей: 2; НДС, %: 250,50)"_s}));
}

TEST_F(GroupingTest, EachKindOfTotalHasItsText) {
    Load({{u"Склад"_s, u"Кладовщик"_s, 1}, {u"Склад"_s, u"Инженер"_s, 2}});
    const std::tuple<QString, TGroupKind, QString, QString> kinds[] = {
        {u"SALARY"_s, gkAvg, {}, u"Оклад: 1,50"_s},
        {u"SALARY"_s, gkMax, u"наибольший %s"_s, u"наибольший 2,00"_s},
        {u"SALARY"_s, gkMin, {}, u"Оклад: 1,00"_s},
        {u"POST"_s, gkSum, {}, u"Должность: \"Кладовщик, Инженер\""_s},
        {u"POST"_s, gkCount, {}, u"Должность: \"2\""_s},
    };
    for (const auto& [field, kind, format, text] : kinds) {
        TGridColumn& column = *grid.Columns().ColumnByFieldName(field);
        column.SetTotal(kind, format);
        GroupBy({u"DEPT"_s});
        EXPECT_EQ(Shown().value(0), u"Подразделение: Склад (Записей: 2; %1)"_s.arg(text));
        column.SetTotal(gkList);
    }
}

TEST_F(GroupingTest, DataRecordsAreWalkedOnceUnderClosedGroupsAndWithinTheFilter) {
    Load({{u"Склад"_s, u"Кладовщик"_s, 100},
          {u"Бухгалтерия"_s, u"Бухгалтер"_s, 200},
          {u"Склад"_s, u"Инженер"_s, 300},
          {u"Цех"_s, u"Инженер"_s, 50}});
    data.SetFilter(u"SALARY > 60"_s);
    data.SetFiltered(true);
    GroupBy({u"DEPT"_s});
    EXPECT_EQ(Shown().size(), 2);
    EXPECT_EQ(DataIds(), (QStringList{u"2"_s, u"1"_s, u"3"_s}));
    // The state and caption fields are the grouping's own.
    EXPECT_EQ(grouping->DataFields().size(), 4u);
}

TEST_F(GroupingTest, AnEditedRowMovesToItsNewGroupWhichOpens) {
    Load({{u"Склад"_s, u"Кладовщик"_s, 100},
          {u"Бухгалтерия"_s, u"Бухгалтер"_s, 200},
          {u"Склад"_s, u"Инженер"_s, 300}});
    GroupBy({u"DEPT"_s});
    Toggle(1);
    data.SetRecNo(3);
    ASSERT_EQ(data[u"ID"_s].AsInteger(), 1);
    data.Edit();
    data[u"DEPT"_s].SetAsString(u"Бухгалтерия"_s);
    data.Post();
    EXPECT_EQ(data[u"ID"_s].AsInteger(), 1);
    EXPECT_EQ(Shown(), (QStringList{u"Подразделение: Бухгалтерия (Записей: 2)"_s, u"1"_s, u"2"_s,
                                    u"Подразделение: Склад (Записей: 1)"_s, u"3"_s}));
}

TEST_F(GroupingTest, AWalkOverASelectedGroupRowVisitsTheRowsOfItsGroup) {
    Load({{u"Склад"_s, u"Кладовщик"_s, 100},
          {u"Бухгалтерия"_s, u"Бухгалтер"_s, 200},
          {u"Склад"_s, u"Инженер"_s, 300}});
    GroupBy({u"DEPT"_s});
    data.SetRecNo(2);
    grid.Selection().SetCurrent(true);
    double sum = 0;
    grid.Records().ForSelection([&] {
        sum += data[u"SALARY"_s].AsFloat();
        return true;
    });
    EXPECT_EQ(sum, 400);
}

} // namespace
} // namespace tessara::viewer
