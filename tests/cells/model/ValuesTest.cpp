#include "DocumentTest.h"

namespace tessara::cells::test {
namespace {

using ValuesTest = DocumentTest;

TEST_F(ValuesTest, FormulaFollowsTheCellsItNames) {
    TCell& price = Fill(Cell(0, 0), u"Price"_s, u"12,5"_s);
    Fill(Cell(0, 1), u"Qty"_s, u"4"_s);
    Cell(0, 2).SetFormula(u"price*Qty"_s);
    Cell(0, 2).SetOutType(otTextMoney);
    EXPECT_EQ(GetText(Cell(0, 2)), u"Пятьдесят рублей");
    SetText(price, u"2+3"_s);
    EXPECT_EQ(GetText(price), u"2+3");
    EXPECT_EQ(GetText(Cell(0, 2)), u"Двадцать рублей");
    price.SetName(u"Cost"_s);
    EXPECT_EQ(GetText(Cell(0, 2)), u"Ноль рублей");
}

TEST_F(ValuesTest, OwnNameIsReplacedAsText) {
    TCell& cell = Fill(Cell(0, 0), {}, u"3"_s);
    cell.SetFormula(u"Self*2"_s);
    EXPECT_EQ(GetText(cell), u"6");
    Fill(cell, u"A"_s, u"-4"_s).SetFormula(u"2-A"_s);
    EXPECT_EQ(GetText(cell), u"6");
    cell.SetFormula(u"'bad'"_s);
    EXPECT_EQ(GetText(cell), u"B-4D");
}

TEST_F(ValuesTest, FailedEvaluationShowsTheRawValue) {
    TCell& cell = Fill(Cell(0, 0), {}, u"7"_s);
    Cell(0, 1).SetFormula(u"PREV+1"_s);
    for (const QString& formula : {u"1/0"_s, u"(1"_s, u"AVG!NEXT!"_s}) {
        cell.SetFormula(formula);
        EXPECT_EQ(GetText(cell), u"7");
        EXPECT_EQ(GetText(Cell(0, 1)), u"");
        EXPECT_THROW(GetValue(cell), Exception);
    }
}

TEST_F(ValuesTest, OutputTypes) {
    SetPageState({3, 9});
    const std::tuple<TCellOutType, QStringView, QStringView, QStringView> cases[] = {
        {otMoney, u"", u"1234.5", u"1\u00A0234,50"},
        {otMoney, u"", u"0", u""},
        {otMoney, u"0.0", u"0", u"0,0"},
        {otTextMoney, u"0.0", u"2", u"Два рубля 00 копеек"},
        {otWeight, u"", u"1,5", u"1,500"},
        {otInteger, u"", u"2,6", u"3"},
        {otFloat, u"", u"2.50 кг", u"2,5"},
        {otDate, u"", u"1 2 2024", u"01.02.2024"},
        {otTextDate, u"", u"1.2.2024", u"1 февраля 2024 г."},
        {otTextDate, u"", u"", u""},
        {otTime, u"\"сейчас\"", u"5", u"сейчас"},
        {otPageIndex, u"", u"10", u"13"},
        {otPageCount, u"", u"10", u"9"},
        {otCalcMoney, u"", u"12345", u"123-45"},
        {otCalcMoneyDot, u"", u"5", u"5.00"},
        {otCounter, u"", u"100", u"102"},
        {otNone, u"00.00.00", u"123456", u"12.34.56"},
    };
    TCell& cell = Cell(1, 0);
    for (const auto& [type, mask, value, text] : cases) {
        cell.SetOutType(type);
        cell.SetMask(mask.toString());
        SetText(cell, value.toString());
        EXPECT_EQ(GetText(cell), text) << type;
    }
}

TEST_F(ValuesTest, FormatTakesTextsAndFontsOfOtherCells) {
    Fill(Cell(0, 0), u"Who"_s, u"Иван"_s).EditFont([](TCellFont& font) { font.Style = fsBold; });
    TCell& cell = Fill(Cell(0, 1), {}, u"5"_s);
    cell.SetFormat(u"<*> > <Nobody><who"_s);
    EXPECT_EQ(GetDisplayText(cell), (TRichText{u"5 > Иван"_s, {}}));
    cell.IncludeOutLines(olRichFormat);
    EXPECT_EQ(GetDisplayText(cell).Runs, (TRichRuns{{cell.Font(), 4}, {Cell(0, 0).Font(), 4}}));
}

TEST_F(ValuesTest, ConditionalLinkChoosesAPart) {
    TCell& debt = Fill(Cell(0, 0), u"Debt"_s, u"5"_s);
    debt.SetOutType(otMoney);
    TCell& cell = Fill(Cell(0, 1), {}, u"свой"_s);
    cell.SetLinkKind(lkCondition);
    cell.SetLink(u"Debt>0;Debt*2;Self"_s);
    EXPECT_EQ(GetText(cell), u"10");
    SetText(debt, u"0"_s);
    EXPECT_EQ(GetText(cell), u"свой");
    cell.SetLink(u"Debt>0;1"_s);
    EXPECT_EQ(GetText(cell), u"");
    cell.SetLink(u"(("_s);
    EXPECT_EQ(GetText(cell), u"свой");
}

TEST_F(ValuesTest, CyclesEndAndDoNotDependOnWhoAskedFirst) {
    Fill(Cell(0, 0), u"A"_s, u"1"_s).SetFormula(u"B+10"_s);
    Fill(Cell(0, 1), u"B"_s, u"2"_s).SetFormula(u"A+100"_s);
    EXPECT_EQ(GetText(Cell(0, 0)), u"111");
    EXPECT_EQ(GetText(Cell(0, 1)), u"112");

    Fill(Cell(0, 2), u"C"_s, u"C"_s);
    EXPECT_EQ(GetValue(Cell(0, 2)), u"C");

    Fill(Cell(1, 0), u"F"_s, u"f"_s).SetFormat(u"(<G>)"_s);
    Fill(Cell(1, 1), u"G"_s, u"g"_s).SetFormat(u"[<F>]"_s);
    EXPECT_EQ(GetText(Cell(1, 0)), u"([f])");

    for (const auto& [column, name, link] :
         {std::tuple(0, u"P"_s, u"1;Q"_s), std::tuple(1, u"Q"_s, u"1;P"_s)}) {
        Fill(Cell(2, column), name, name.toLower()).SetLinkKind(lkCondition);
        Cell(2, column).SetLink(link);
    }
    EXPECT_EQ(GetText(Cell(2, 0)), u"p");
}

TEST(Values, CellsThatAllSumEachOtherGiveUpInsteadOfHanging) {
    TCellDocument document;
    MakeGrid(document, 20, 1);
    for (const auto& row : document.Root().Children())
        row->SetFormula(u"SUM!PARENT!"_s);
    EXPECT_EQ(GetText(document.Root().FirstLeaf()), u"");
}

TEST(Values, SharedReferencesAreComputedOnce) {
    TCellDocument document;
    MakeGrid(document, 41, 1);
    document.Root().FirstLeaf().SetOutType(otPageIndex);
    for (int row = 1; row <= 40; ++row)
        document.Root().ChildAt(row)->SetFormula(u"PREV+PREV[0]"_s);
    TCell& last = *document.Root().LastChild();
    EXPECT_EQ(AsFloat(last), 0x1p40);
    SetPageState({2, 2});
    EXPECT_EQ(AsFloat(last), 0x1p41);
    SetPageState({});
}

TEST(Values, RunningTotalDownFiftyThousandRows) {
    TCellDocument document;
    MakeRunningTotal(document, 50'000);
    EXPECT_EQ(GetValue(At(document, 49'999, 4)), u"2500000");
    document.Root().FirstChild()->SetHeight(30);
    EXPECT_EQ(document.Root().LastChild()->Position(), 49'999 * RowHeight + 10);
    At(document, 0, 3).SetFormula(u"1/0"_s);
    EXPECT_EQ(GetText(At(document, 49'999, 4)), u"");
}

TEST_F(ValuesTest, Paths) {
    Fill(Cell(2, 2), u"Two"_s, u"2"_s);
    Cell(1, 1).SetTab(u"Two"_s);
    Cell(1, 2).SetTab(u"Закладка"_s);
    const std::pair<QStringView, TCell*> cases[] = {
        {u"parent", &document.Root()},   {u"PARENT[1]", nullptr},
        {u"PREV.LAST", &Cell(0, 2)},     {u"NEXT.FIRST.NEXT[1]", &Cell(2, 2)},
        {u"CELLS[1+1]", &Cell(1, 2)},    {u"CELLS[PARENT.CELLS[2].LAST-1]", &Cell(1, 1)},
        {u"CELLS[3]", nullptr},          {u"FIRST.ROOT.CHILD[1]", &Cell(0, 0)},
        {u"two", &Cell(2, 2)},           {u"закладка.", &Cell(1, 2)},
        {u"Root.Two.PREV", &Cell(2, 1)}, {u"FIRST..NEXT", nullptr},
    };
    for (const auto& [path, cell] : cases)
        EXPECT_EQ(FindCellByPath(path, {&document, &Row(1)}), cell)
            << path.toString().toStdString();
    EXPECT_EQ(FindCellByPath(u"PARENT.NEXT"), nullptr);
    EXPECT_EQ(GetCellPath(Cell(2, 2)), u"Root\\2\\2");
    EXPECT_THAT(GetTabList(document.Root()), ElementsAre(u"Two", u"Закладка"));
}

TEST_F(ValuesTest, StoredPathStartsFromTheCellThatAsks) {
    Fill(Cell(2, 2), u"Left"_s, u"PREV"_s);
    for (const int row : {0, 1}) {
        SetAsInteger(Cell(row, 0), row + 5);
        Cell(row, 1).SetFormula(u"Left"_s);
    }
    EXPECT_EQ(GetText(Cell(0, 1)), u"5");
    EXPECT_EQ(GetText(Cell(1, 1)), u"6");
}

TEST_F(ValuesTest, Aggregates) {
    for (const int row : {0, 1, 2})
        SetAsFloat(Cell(row, 1), 3e9 + row);
    const std::pair<QString, QStringView> cases[] = {
        {u"sum!Root!1"_s, u"9000000003"}, {u"MIN!Root!1"_s, u"3000000000"},
        {u"MAX!Root!1"_s, u"3000000002"}, {u"AVG!Root!1"_s, u"3000000001"},
        {u"CNT!Root!"_s, u"3"},           {u"Root!1"_s, u"?"},
        {u"SUM!Nobody!"_s, u"?"},
    };
    for (const auto& [name, value] : cases)
        EXPECT_EQ(GetVariable(name).value_or(u"?"_s), value);
    Row(2).SetAggregate(agMaxChild);
    Row(2).SetFormula(u"Self+1"_s);
    EXPECT_EQ(GetText(Row(2)), u"3000000003");
}

TEST_F(ValuesTest, OtherDocumentsAreReachedByTheirRootNames) {
    TCell& own = Fill(Cell(0, 0), u"Sum"_s, u"1"_s);
    own.SetAggregate(agSumChild);
    Cell(0, 1).SetFormula(u"Root1.Sum"_s);
    int recalculations = 0;
    document.OnRecalculate = [&] { ++recalculations; };
    {
        TCellDocument other;
        EXPECT_EQ(other.Root().Name(), u"Root1");
        MakeGrid(other, 2, 2);
        TCell& foreign = Fill(At(other, 0, 0), u"Sum"_s, u"20"_s);
        EXPECT_EQ(GetText(Cell(0, 1)), u"20");
        recalculations = 0;
        SetText(foreign, u"30"_s);
        EXPECT_EQ(recalculations, 1);
        EXPECT_EQ(GetText(own), u"31");
    }
    EXPECT_EQ(GetText(Cell(0, 1)), u"0");
    EXPECT_EQ(GetText(own), u"1");
}

TEST_F(ValuesTest, SettingWhatIsThereChangesNothing) {
    Cell(0, 0).SetEditMask(u"00.00"_s);
    document.SetModified(false);
    SetText(Cell(0, 0), u"  .  "_s);
    Cell(0, 0).SetColor(Qt::white);
    EXPECT_FALSE(document.Modified());
    SetTextValue(Cell(0, 1), u"Ключ"_s, u"7"_s);
    EXPECT_EQ(GetTextValue(Cell(0, 1), u"ключ"_s), u"7");
    EXPECT_TRUE(document.Modified());
}

} // namespace
} // namespace tessara::cells::test
