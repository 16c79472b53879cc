#include "DocumentTest.h"

namespace tessara::cells::test {
namespace {

using StructureTest = DocumentTest;

TEST_F(StructureTest, NamesAreCleanedAndUnique) {
    Cell(0, 0).SetName(u"Итого за-год"_s);
    EXPECT_EQ(document.FindCell(u"ИТОГО_ЗА_ГОД"_s), &Cell(0, 0));
    EXPECT_EQ(ErrorOf([&] { Cell(0, 1).SetName(u"итого_за_год"_s); }),
              u"Ячейка с именем \"итого_за_год\" уже сущействует");
    Row(0).SetCellCount(0);
    EXPECT_THAT(document.Root().Names().SortedNames(), ElementsAre(u"Root"));
}

TEST_F(StructureTest, BodyCellFollowsARootThatHadToBeRenamed) {
    document.SetBodyCell(u"Root"_s);
    TCellDocument copy;
    copy.LoadFromStream(document.SaveToStream());
    EXPECT_EQ(copy.BodyCell(), u"Root1");
    Reopen();
    EXPECT_EQ(document.Root().Name(), u"Root");
}

TEST_F(StructureTest, AttributesExcludeEachOther) {
    TCell& cell = Cell(0, 0);
    cell.SetOutLines(olAutoInc | olDefault | olSingleLine);
    EXPECT_EQ(cell.OutLines(), olAutoInc | olSingleLine);
    cell.IncludeOutLines(olDefault | olRichText);
    EXPECT_EQ(cell.OutLines(), olDefault | olRichText);
}

TEST_F(StructureTest, SizesPushNeighboursAndParents) {
    Cell(1, 1).SetHeight(50);
    EXPECT_THAT(Positions(document.Root()), ElementsAre(0, 20, 70));
    EXPECT_EQ(document.Root().Height(), 90);
    EXPECT_TRUE(document.Modified());
    Cell(0, 0).SetWidth(130);
    EXPECT_THAT(Positions(Row(0)), ElementsAre(0, 130, 230));
    EXPECT_EQ(Cell(2, 2).Edges(), QRect(QPoint(200, 70), QPoint(330, 90)));
    Row(1).SetWidth(0);
    EXPECT_EQ(document.Root().Width(), 230);
}

TEST_F(StructureTest, AutomaticHeightFollowsTheText) {
    Cell(1, 0).IncludeOutLines(olAutoSize);
    SetText(Cell(1, 0), u"раз"_s);
    const int oneLine = Row(1).Height();
    SetText(Cell(1, 0), u"раз\r\nдва\r\nтри"_s);
    EXPECT_EQ(Row(1).Height() - 3, 3 * (oneLine - 3));
    SetText(Cell(1, 0), {});
    EXPECT_EQ(Row(1).Height(), oneLine);
}

TEST_F(StructureTest, LayoutGrowsOnlyWhatIsInTheArea) {
    for (const int row : {0, 2}) {
        for (const int column : {0, 1}) {
            SetText(Cell(row, column), u"длинное слово "_s.repeated(3 + 3 * column));
            Cell(row, column).IncludeOutLines(olAutoSize);
        }
    }
    document.SetModified(false);
    EXPECT_TRUE(FitAutoHeights(document.Root(), {0, 0, 300, 10}));
    const int height = GetAutoHeight(Cell(0, 1));
    EXPECT_THAT(Positions(document.Root()), ElementsAre(0, height, height + RowHeight));
    EXPECT_EQ(Row(2).Height(), RowHeight);
    FitAutoHeights(document.Root(), document.Root().Edges());
    EXPECT_EQ(Row(2).Height(), height);
    EXPECT_FALSE(FitAutoHeights(document.Root(), document.Root().Edges()));
    EXPECT_FALSE(document.Modified());
}

TEST_F(StructureTest, DividingKeepsEverySplitInside) {
    TCell& cell = Fill(Cell(0, 0), {}, u"текст"_s);
    cell.SetHeight(35);
    EXPECT_TRUE(DivideInto(cell, 10));
    EXPECT_EQ(cell.LastChild()->Position(), 27);
    EXPECT_EQ(GetText(*cell.FirstChild()), u"текст");
    EXPECT_EQ(GetText(cell), u"");
    EXPECT_TRUE(DivideInto(cell, 2));
    EXPECT_THAT(Positions(cell), ElementsAre(0, 18));
    EXPECT_FALSE(DivideInto(cell, 12));
    EXPECT_TRUE(cell.IsLeaf());
}

TEST_F(StructureTest, RepeatedRowRefersToItsOwnCells) {
    Fill(Cell(0, 0), u"Sum"_s, u"5"_s);
    Cell(0, 1).SetFormula(u"sum+SumTotal+Sum.NEXT"_s);
    Cell(0, 2).SetFormat(u"Sum <Sum> <SumTotal>"_s);
    AddRow(Cell(0, 0));
    EXPECT_EQ(Cell(1, 1).Formula(), Cell(0, 1).Formula());

    SetAutoNaming(true);
    const TCell* added = AddRow(Cell(0, 0));
    EXPECT_EQ(added, &Cell(1, 0));
    EXPECT_EQ(GetText(Cell(1, 0)), u"");
    EXPECT_EQ(Cell(1, 1).Formula(), u"Root\\0\\0+SumTotal+Root\\0\\0.NEXT");
    EXPECT_EQ(Cell(1, 2).Format(), u"Sum <Root\\0\\0> <SumTotal>");
    EXPECT_THAT(Positions(document.Root()), ElementsAre(0, 20, 40, 60, 80));
    EXPECT_EQ(document.Root().Height(), 100);
}

TEST_F(StructureTest, DeletingGivesTheRoomAwayOrTakesIt) {
    SetText(Cell(0, 2), u"остаётся"_s);
    Cell(0, 0).Delete(false);
    EXPECT_THAT(Positions(Row(0)), ElementsAre(0, 200));
    EXPECT_EQ(Cell(0, 0).Delete(false), &Row(0));
    EXPECT_EQ(GetText(Row(0)), u"остаётся");

    DeleteRow(Row(0));
    EXPECT_EQ(document.Root().Height(), 40);
    EXPECT_EQ(DeleteRow(Cell(0, 0)), &Cell(0, 0));

    Row(0).Delete(false);
    EXPECT_EQ(document.Root().Orientation(), coHorizontal);
    EXPECT_THAT(Positions(document.Root()), ElementsAre(0, 100, 200));
}

TEST_F(StructureTest, BoundariesStayBetweenNeighboursAndPullLinkedOnes) {
    Cell(1, 1).SetName(u"Below"_s);
    Cell(0, 1).SetLinkKind(lkPosition);
    Cell(0, 1).SetLink(u"Below"_s);
    EXPECT_EQ(BoundaryAt(document.Root(), {98, 10}), &Cell(0, 1));
    EXPECT_EQ(BoundaryAt(document.Root(), {1, 10}), nullptr);
    EXPECT_EQ(CellAt(document.Root(), {100, 10}), nullptr);
    EXPECT_FALSE(MoveBoundary(Cell(0, 1), {201, 10}));
    EXPECT_TRUE(MoveBoundary(Cell(0, 1), {150, 10}));
    EXPECT_EQ(Cell(1, 1).Position(), 150);
    SetPosition(Cell(2, 2), 999);
    EXPECT_EQ(Cell(2, 2).Position(), 300);
}

TEST_F(StructureTest, AnUpdateNotifiesOnceAtItsEnd) {
    int changes = 0;
    int updates = 0;
    TCellLink link{.OnUpdate = [&] { ++updates; }, .OnSelect = {}};
    document.AddLink(link);
    document.OnChange = [&] { ++changes; };
    {
        const TDocumentUpdate update(&document);
        Row(0).SetCellCount(5);
        SetText(Cell(0, 0), u"1"_s);
        EXPECT_EQ(changes + updates, 0);
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(&document.Selection().Current(), &Cell(0, 0));
}

TEST_F(StructureTest, MarkedCellsAreChangedTogether) {
    TCellSelection& selection = document.Selection();
    Cell(0, 1).EditFont([](TCellFont& font) { font.Style = fsItalic; });
    Cell(2, 2).SetName(u"N\\1"_s);
    selection.Select(&Cell(0, 1), TSelectMode::Toggle);
    selection.Select(&Cell(1, 1), TSelectMode::Toggle);
    selection.SelectedCell().EditFont([](TCellFont& font) { font.Size = 14; });
    selection.SelectedCell().SetName(u"N"_s);
    EXPECT_EQ(Cell(0, 1).Font(), (TCellFont{.Size = 14, .Style = fsItalic}));
    EXPECT_EQ(Cell(1, 1).Font(), TCellFont{.Size = 14});
    EXPECT_EQ(Cell(0, 1).Name(), u"");
    EXPECT_EQ(Cell(1, 1).Name(), u"N\\2");

    EXPECT_TRUE(selection.Marked().ResizeMarked(Cell(0, 1), {120, 5}));
    EXPECT_EQ(Cell(1, 1).Position(), 120);
    EXPECT_EQ(Cell(2, 1).Position(), 100);

    selection.Select(&Cell(0, 2), TSelectMode::Toggle);
    selection.DeleteSelectedCell(false);
    EXPECT_TRUE(Row(0).IsLeaf());
    EXPECT_EQ(Row(1).CellCount(), 2);
    EXPECT_FALSE(selection.HasMarkedCells());
}

} // namespace
} // namespace tessara::cells::test
