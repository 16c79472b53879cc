#include "DocumentTest.h"

namespace tessara::cells::test {
namespace {

class RecordsTest : public DocumentTest {
protected:
    /// The values of a member, record by record.
    static QStringList Column(TCell& member) {
        TCell& table = *member.ClusterOwner();
        QStringList values;
        for (int record = 0; record < GetRecordCount(table); ++record) {
            const TRecordPeek peek(table, record - table.Records.TopRecord);
            values.append(GetText(member));
        }
        return values;
    }

    const QStringList amounts{u"10"_s, u"20"_s, u"30"_s};
};

TEST_F(RecordsTest, RecordsAreTotalledAndSurviveReopening) {
    Row(0).SetName(u"Table"_s);
    Cell(0, 1).SetName(u"Twice"_s);
    Cell(0, 1).SetFormula(u"PREV*2"_s);
    Cell(0, 2).SetOutType(otCounter);
    MakeRecords(Row(0), amounts);
    Cell(1, 0).SetFormula(u"SUM!Table!Twice+SUM!Table!0"_s);
    Cell(1, 1).SetFormula(u"Twice"_s);
    EXPECT_EQ(GetText(Cell(1, 0)), u"180");
    EXPECT_EQ(GetText(Cell(1, 1)), u"60");
    Prior(Row(0));
    EXPECT_EQ(GetText(Cell(1, 1)), u"40");

    Reopen();
    EXPECT_EQ(Row(0).Height(), 3 * RowHeight);
    EXPECT_EQ(GetText(Cell(1, 0)), u"180");
    EXPECT_THAT(Column(Cell(0, 2)), ElementsAre(u"1", u"2", u"3"));
}

TEST_F(RecordsTest, InsertingAndDeleting) {
    MakeRecords(Row(0), amounts);
    EXPECT_TRUE(Eof(Row(0)));
    GotoRecord(Row(0), 1);
    InsertRecord(Row(0));
    First(Row(0));
    EXPECT_TRUE(Bof(Row(0)));
    DeleteRecord(Row(0));
    EXPECT_THAT(Column(Cell(0, 0)), ElementsAre(u"", u"20", u"30"));
    EXPECT_EQ(GetVisibleRecords(Row(0)), 3);
    SetClusterKind(Row(0), ckRight);
    EXPECT_EQ(Row(0).ClusterKind(), ckDown);
    SetClusterKind(Row(0), ckNone);
    EXPECT_EQ(Row(0).Height(), RowHeight);
    EXPECT_EQ(Cell(0, 0).ClusterOwner(), nullptr);
}

TEST_F(RecordsTest, FirstValueMakesARecordWithItsDefaults) {
    Fill(Cell(0, 1), {}, u"7"_s).IncludeOutLines(olAutoInc);
    Fill(Cell(0, 2), {}, u"шт."_s).IncludeOutLines(olDefault);
    SetClusterKind(Row(0), ckDown);
    First(Row(0));
    EXPECT_TRUE(Bof(Row(0)) && Eof(Row(0)));

    std::vector<TCellRecordOperation> operations;
    document.BeforeRecordOperation = [&](TCell&, auto operation) {
        operations.push_back(operation);
    };
    SetText(Cell(0, 0), u"a"_s);
    EXPECT_THAT(operations, ElementsAre(recInsert, recModify));
    EXPECT_EQ(GetText(Cell(0, 0)), u"a");
    AppendRecord(Row(0));
    SetText(Cell(0, 0), u"b"_s);
    EXPECT_THAT(Column(Cell(0, 1)), ElementsAre(u"8", u"9"));
    EXPECT_THAT(Column(Cell(0, 2)), ElementsAre(u"шт.", u"шт."));
}

TEST_F(RecordsTest, StructureOfMembersIsFixed) {
    MakeRecords(Row(0), amounts);
    const std::function<void()> edits[] = {
        [&] { Cell(0, 0).SetName(u"X"_s); },
        [&] { Cell(0, 0).Delete(false); },
        [&] { SplitAt(Cell(0, 0), 5); },
        [&] { Row(0).SetCellCount(2); },
        [&] { PasteCell(Cell(0, 0), CopyCell(Cell(1, 0))); },
    };
    for (const auto& edit : edits)
        EXPECT_THAT(ErrorOf(edit), HasText(InCluster));
    EXPECT_EQ(Column(Cell(0, 0)), amounts);
}

TEST_F(RecordsTest, NestedRecordsBelongToTheOuterRecord) {
    Cell(0, 1).SetCellCount(2);
    const auto member = [&]() -> TCell& { return Cell(0, 1).FirstLeaf(); };
    MakeRecords(Cell(0, 1), {u"a"_s, u"b"_s});
    SetClusterKind(Row(0), ckDown);
    AppendRecord(Row(0));
    First(Cell(0, 1));
    SetText(member(), u"c"_s);
    Reopen();
    EXPECT_THAT(Column(member()), ElementsAre(u"a", u"b"));
    Next(Row(0));
    EXPECT_THAT(Column(member()), ElementsAre(u"c"));
}

TEST_F(RecordsTest, RecordsSurviveEditsAroundThem) {
    MakeRecords(Row(0), amounts);
    SplitAt(Row(0), 250);
    SplitAt(Row(0), 270);
    SetText(Cell(0, 3), u"новая"_s);
    ASSERT_TRUE(PasteCell(Row(1), CopyCell(Row(0))));
    Reopen();
    EXPECT_THAT(Column(Cell(1, 3)), ElementsAre(u"", u"", u"новая"));
    EXPECT_THAT(Column(Cell(1, 4)), ElementsAre(u"", u"", u""));

    Row(2).Delete(true);
    Row(0).Delete(true);
    Reopen();
    EXPECT_EQ(Column(document.Root().FirstLeaf()), amounts);
}

TEST_F(RecordsTest, ScrollBarGoesIntoTheLeafFromEitherSide) {
    Row(0).SetName(u"Table"_s);
    Cell(2, 2).SetName(u"Bar"_s);
    MakeRecords(Row(0), amounts);
    Row(0).SetLink(u"Bar"_s);
    Row(0).SetLinkKind(lkScrollBar);
    SetControlClass(Cell(1, 0), u"TForm"_s);
    Cell(1, 1).SetLink(u"заметка"_s);
    SetControlClass(Cell(1, 1), u"TCheckBox"_s);
    Reopen();
    EXPECT_EQ(Cell(2, 2).Link(), u"Table");
    EXPECT_EQ(GetControlClassName(Cell(2, 2)), u"TScrollBar");
    EXPECT_EQ(GetControlClassName(Cell(1, 0)), u"nil");
    EXPECT_EQ(GetControlClassName(Cell(1, 1)), u"TCheckBox");
    Cell(2, 2).SetLinkKind(lkNone);
    EXPECT_EQ(GetControlClassName(Cell(2, 2)), u"nil");
}

} // namespace
} // namespace tessara::cells::test
