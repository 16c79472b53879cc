#include "platform/workbook/TestCells.h"

#include <QElapsedTimer>

#include <random>

namespace tessara::workbook {
namespace {

using test::ErrorOf;
using test::HasText;
using testing::ElementsAre;

class SheetTest : public testing::Test {
protected:
    TWorkbook book;
    TSheet& sheet = book.Sheet(1);
};

TEST_F(SheetTest, UsedRangeCoversValuesAndFormatsAndShrinks) {
    sheet.SetValue(At(u"C2"), 1.0);
    SetMask(sheet, u"B5", u"0"_s);
    SetMask(sheet, u"F:F", u"0.0"_s);
    EXPECT_EQ(sheet.Cells().UsedRange(), Range(u"B2:C5"));
    EXPECT_EQ(sheet.Cells().LastCol(2), 3);
    EXPECT_EQ(sheet.Cells().LastCol(3), 0);

    sheet.Clear(Range(u"A1:C5"), ClearMode::Contents);
    EXPECT_EQ(sheet.Cells().UsedRange(), Range(u"B5"));
    sheet.Clear(Range(u"5:5"), ClearMode::All);
    EXPECT_EQ(sheet.Cells().UsedRange(), std::nullopt);
}

TEST(CellStoreTest, AgreesWithAPlainMapThroughRandomEdits) {
    std::mt19937 random(7);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    const auto anyPos = [&] {
        return TCellPos{below(3) == 0 ? MaxRows - below(4) : 1 + below(12), 1 + below(8)};
    };
    TCellStore store;
    std::map<TCellPos, double> plain;
    for (int step = 0; step < 3000; ++step) {
        const TCellPos pos = anyPos();
        switch (below(4)) {
        case 0:
            store.Erase(pos);
            plain.erase(pos);
            break;
        case 1: {
            const TRangeShift shift(below(2) ? TRangeShift::Kind::Insert
                                             : TRangeShift::Kind::Delete,
                                    TCellRange::Cell(pos), below(2) ? Axis::Rows : Axis::Cols);
            store.Apply(shift);
            std::map<TCellPos, double> moved;
            for (const auto& [at, value] : plain) {
                if (const auto to = shift.Apply(TCellRange::Cell(at)))
                    moved[to->TopLeft()] = value;
            }
            plain.swap(moved);
            break;
        }
        default:
            store.Obtain(pos, 0).value = double(step);
            plain[pos] = step;
        }
        std::vector<std::pair<TCellPos, double>> cells;
        store.ForEach(TCellRange::All(), [&](TCellPos at, const TCell& cell) {
            cells.emplace_back(at, std::get<double>(cell.value));
        });
        ASSERT_EQ(cells, (std::vector<std::pair<TCellPos, double>>(plain.begin(), plain.end())))
            << step;
        const TCellPos probe = anyPos();
        ASSERT_EQ(store.Find(probe) != nullptr, plain.contains(probe));
        int lastCol = 0;
        for (const auto& [at, value] : plain)
            lastCol = at.row == probe.row ? at.col : lastCol;
        ASSERT_EQ(store.LastCol(probe.row), lastCol);
        std::optional<TCellRange> used;
        for (const auto& [at, value] : plain) {
            used = used ? TCellRange{std::min(used->top, at.row), std::min(used->left, at.col),
                                     std::max(used->bottom, at.row), std::max(used->right, at.col)}
                        : TCellRange::Cell(at);
        }
        ASSERT_EQ(store.UsedRange(), used);
    }
}

TEST_F(SheetTest, LatestLineFormatWinsWhereLinesCross) {
    SetMask(sheet, u"2:2", u"0.0"_s);
    SetMask(sheet, u"B:B", u"0.00"_s);
    for (const QStringView cell : {u"A2", u"B2", u"B3"})
        sheet.SetValue(At(cell), 1.0);
    EXPECT_EQ(sheet.DisplayText(At(u"A2")), u"1,0");
    EXPECT_EQ(sheet.DisplayText(At(u"B2")), u"1,00");
    EXPECT_EQ(sheet.DisplayText(At(u"B3")), u"1,00");
}

TEST_F(SheetTest, ClearingTheFormatsOfAWideRangeWorksThroughItsCellsAndFormattedLinesOnly) {
    SetMask(sheet, u"B2", u"0"_s);
    SetMask(sheet, u"3:3", u"0.0"_s);
    SetMask(sheet, u"D:D", u"0.00"_s);
    sheet.SetValue(At(u"E4"), 2.0);
    sheet.SetValue(At(u"F9"), 3.0);
    SetMask(sheet, u"F9", u"0.000"_s);
    sheet.SetValue(At(u"IU65535"), 1.0);
    SetMask(sheet, u"IU65535", u"0"_s);

    // The places that lie on a formatted line keep a cell that says so.
    sheet.SetFormatIndex(Range(u"A1:IU300"), TFormatTable::Default);
    for (const QStringView cell : {u"B2", u"A3", u"IU3", u"D1", u"D70", u"E4", u"F9"})
        EXPECT_EQ(sheet.FormatIndex(At(cell)), TFormatTable::Default)
            << cell.toString().toStdString();
    EXPECT_EQ(sheet.Format(At(u"D301")).numberFormat, u"0.00");
    EXPECT_EQ(sheet.Format(At(u"IV3")).numberFormat, u"0.0");
    EXPECT_EQ(sheet.Format(At(u"IU65535")).numberFormat, u"0");

    QElapsedTimer timer;
    timer.start();
    // Sixteen million places, two of which hold a cell.
    sheet.SetFormatIndex(Range(u"E4:IU65535"), TFormatTable::Default);
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_EQ(sheet.FormatIndex(At(u"IU65535")), TFormatTable::Default);
    EXPECT_EQ(sheet.DisplayText(At(u"IU65535")), u"1");
    EXPECT_EQ(sheet.DisplayText(At(u"F9")), u"3");
}

TEST_F(SheetTest, MergesNeverOverlap) {
    sheet.Merges().Add(Range(u"A1:B2"));
    sheet.Merges().Add(Range(u"A4:C4"));
    sheet.Merges().Add(Range(u"B2:C3"));
    EXPECT_THAT(sheet.Merges().In(), ElementsAre(Range(u"A4:C4"), Range(u"B2:C3")));
    EXPECT_EQ(sheet.Merges().At(At(u"C3")), Range(u"B2:C3"));
    EXPECT_EQ(sheet.Merges().At(At(u"A1")), std::nullopt);
}

TEST_F(SheetTest, WholeRowsCarryEverythingWithThem) {
    sheet.SetValue(At(u"A3"), u"низ"_s);
    sheet.Merges().Add(Range(u"B1:B3"));
    sheet.Rows().SetSize(3, 500);
    sheet.Rows().SetPageBreak(3, true);
    sheet.PageSetup().titleRows = Range(u"3:3");
    book.DefineName(u"TableRow"_s, sheet, Range(u"A3"));

    sheet.InsertRange(Range(u"2:3"), Axis::Rows);
    EXPECT_EQ(sheet.DisplayText(At(u"A5")), u"низ");
    EXPECT_THAT(sheet.Merges().In(), ElementsAre(Range(u"B1:B5")));
    EXPECT_EQ(sheet.Rows().Size(5), 500);
    EXPECT_THAT(sheet.Rows().PageBreaks(), ElementsAre(5));
    EXPECT_EQ(sheet.PageSetup().titleRows, Range(u"5:5"));
    EXPECT_EQ(book.FindName(u"tablerow")->range, Range(u"A5"));

    sheet.DeleteRange(Range(u"A1:C1"), Axis::Rows);
    EXPECT_EQ(sheet.DisplayText(At(u"A4")), u"низ");
    EXPECT_EQ(sheet.Rows().Size(5), 500);

    sheet.DeleteRange(Range(u"2:4"), Axis::Rows);
    EXPECT_TRUE(sheet.Merges().In().empty() && book.Names().empty() && !sheet.Cells().UsedRange());
}

TEST_F(SheetTest, CopiesOverItselfAndIntoAnotherBook) {
    sheet.SetValue(At(u"A1"), 1.0);
    sheet.SetFormula(At(u"A2"), u"A1+$A$1");
    SetMask(sheet, u"A2", u"0.0"_s);
    sheet.Merges().Add(Range(u"A2:B2"));
    sheet.CopyRange(sheet, Range(u"A1:B2"), At(u"A2"));
    EXPECT_EQ(sheet.FormulaText(At(u"A3")), u"A2+$A$1");
    EXPECT_EQ(sheet.DisplayText(At(u"A2")), u"1");
    EXPECT_THAT(sheet.Merges().In(), ElementsAre(Range(u"A3:B3")));

    TWorkbook other;
    other.Sheet(1).CopyRange(sheet, Range(u"A3"), At(u"C1"));
    EXPECT_EQ(other.Sheet(1).FormulaText(At(u"C1")), u"#REF!+$A$1");
    EXPECT_EQ(other.Sheet(1).Format(At(u"C1")).numberFormat, u"0.0");
}

TEST_F(SheetTest, RefusesWhatNoFileCouldHold) {
    EXPECT_THAT(ErrorOf([&] { sheet.SetValue({MaxRows + 1, 1}, 1.0); }), HasText(u"пределы листа"));
    EXPECT_THROW(sheet.SetValue({1, MaxCols + 1}, 1.0), Exception);
    EXPECT_THROW(sheet.SetValue({1, 1}, QString(MaxTextLength + 1, u'я')), Exception);
    EXPECT_THROW(sheet.SetValue({1, 1}, qInf()), Exception);
    EXPECT_THROW(book.AddSheet(u"ЛИСТ1"_s), Exception);
    EXPECT_THROW(book.AddSheet(u"а/б"_s), Exception);
    EXPECT_THROW(book.DefineName(u"A1"_s, sheet, Range(u"A1")), Exception);

    sheet.SetValue({MaxRows, 1}, 1.0);
    EXPECT_THAT(ErrorOf([&] { sheet.InsertRange(Range(u"1:1"), Axis::Rows); }), HasText(u"A65536"));
    EXPECT_EQ(sheet.Type({MaxRows, 1}), CellType::Number);
}

} // namespace
} // namespace tessara::workbook
