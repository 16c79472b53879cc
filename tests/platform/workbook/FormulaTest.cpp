#include "platform/values/Errors.h"
#include "platform/workbook/TestCells.h"
#include "platform/workbook/XlsFile.h"

#include <numeric>
#include <random>

namespace tessara::workbook {
namespace {

class FormulaTest : public testing::Test {
protected:
    FormulaTest() {
        sheet.SetValue(At(u"A1"), 2.0);
        sheet.SetValue(At(u"A2"), u"7"_s);
        sheet.SetValue(At(u"A3"), 4.0);
        sheet.SetValue(At(u"B1"), u"Иванов"_s);
    }

    TWorkbook book;
    TSheet& sheet = book.Sheet(1);
};

TEST_F(FormulaTest, EvaluatesAndKeepsItsText) {
    book.AddSheet(u"Лист 2"_s).SetValue(At(u"A1"), 10.0);
    book.DefineName(u"Суммы"_s, sheet, Range(u"A1:A4"));
    const std::pair<QStringView, QStringView> cases[] = {
        {u"1+2*3-(4-1)/2", u"5,5"},
        {u"-2^2+50%", u"4,5"},
        {u"0,3-0,1-0,2", u"0"},
        {u"$A$1+A2+A$4", u"9"},
        {u"A4", u"0"},
        {u"A1:A3", u"4"},
        {u"B1&\" \"\"\"&A1", u"Иванов \"2"},
        {u"AND(B1=\"ИВАНОВ\";A2>100;A4=\"\";A4=0;A1<>3)", u"ИСТИНА"},
        {u"OR(A1>=3;NOT(TRUE))", u"ЛОЖЬ"},
        {u"SUM(A:A;\"1\";)", u"7"},
        {u"AVERAGE(Суммы)+MIN(A1:B3)+MAX(1:1)", u"7"},
        {u"COUNT(A1:B3;1/0;5)", u"3"},
        {u"ROUND(1,005;2)+ABS(-1)", u"2,01"},
        {u"IF(A1>1;\"да\";1/0)", u"да"},
        {u"IF(A4;1)", u"ЛОЖЬ"},
        {u"'Лист 2'!A1*2", u"20"},
        {u"1/A4", u"#DIV/0!"},
        {u"AVERAGE(B1:B2)", u"#DIV/0!"},
        {u"B1+1", u"#VALUE!"},
        {u"SUM(#REF!)", u"#REF!"},
        {u"Нет+1", u"#NAME?"},
        {u"10^400", u"#NUM!"},
        {u"SQRT(4)", u"#N/A"},
    };
    for (const auto& [formula, expected] : cases) {
        sheet.SetFormula(At(u"D3"), formula);
        EXPECT_EQ(sheet.FormulaText(At(u"D3")), formula);
        EXPECT_EQ(sheet.DisplayText(At(u"D3")), expected) << testing::PrintToString(formula);
    }
    EXPECT_EQ(TFormula::Parse(u"= sum( b2:$a$1 ; 1.5 )").Text(), u"SUM($A$1:B2;1,5)");
}

TEST_F(FormulaTest, BadFormulaLeavesTheCell) {
    const QString deep(100'000, u'(');
    for (const QStringView text : std::initializer_list<QStringView>{
             u"", u"1+", u"(1", u"1 2", u"\"а", u"NOSUCH(1)", u"ABS(1;2)", u"SUM(A1,A2)",
             u"$A$65537", u"Лист1!", u"#ОШИБКА", deep})
        EXPECT_THROW(sheet.SetFormula(At(u"A1"), text), ESyntaxError)
            << testing::PrintToString(text.left(20));
    EXPECT_EQ(sheet.Type(At(u"A1")), CellType::Number);
}

TEST_F(FormulaTest, CircleIsAnErrorUntilItIsBroken) {
    sheet.SetFormula(At(u"C1"), u"C2+1");
    sheet.SetFormula(At(u"C2"), u"SUM(C1:C3)");
    sheet.SetFormula(At(u"D1"), u"C1*2");
    for (const QStringView cell : {u"D1", u"C1", u"C2"})
        EXPECT_EQ(sheet.DisplayText(At(cell)), u"#REF!");
    sheet.SetValue(At(u"C2"), 5.0);
    EXPECT_EQ(sheet.DisplayText(At(u"D1")), u"12");
}

TEST_F(FormulaTest, ChainDownTheWholeSheetNeedsNoDeepStack) {
    const TFormula next = TFormula::Parse(u"A1+1");
    for (int row = 2; row <= MaxRows; ++row)
        sheet.SetFormula({row, 1}, next.Copied(row - 2, 0), {});
    EXPECT_EQ(sheet.Value({MaxRows, 1}), TCellValue(MaxRows + 1.0));
}

TEST(ReferenceTest, FollowsInsertedAndDeletedRanges) {
    constexpr bool Insert = true, Delete = false;
    const struct {
        bool inserts;
        QStringView range;
        Axis axis;
        QStringView expected;
    } cases[] = {
        {Insert, u"2:3", Axis::Rows, u"$B$4+SUM(B4:C6;B:B)"},
        {Insert, u"4:4", Axis::Rows, u"$B$2+SUM(B2:C5;B:B)"},
        {Insert, u"B1", Axis::Rows, u"$B$3+SUM(B2:C4;B:B)"},
        {Insert, u"A:A", Axis::Cols, u"$C$2+SUM(C2:D4;C:C)"},
        {Delete, u"1:2", Axis::Rows, u"#REF!+SUM(B1:C2;B:B)"},
        {Delete, u"4:9", Axis::Rows, u"$B$2+SUM(B2:C3;B:B)"},
        {Delete, u"B:C", Axis::Cols, u"#REF!+SUM(#REF!;#REF!)"},
    };
    for (const auto& [inserts, range, axis, expected] : cases) {
        TWorkbook book;
        TSheet& sheet = book.Sheet(1);
        sheet.SetFormula(At(u"Z99"), u"$B$2+SUM(B2:C4;B:B)");
        inserts ? sheet.InsertRange(Range(range), axis) : sheet.DeleteRange(Range(range), axis);
        EXPECT_EQ(sheet.FormulaText(sheet.Cells().UsedRange()->TopLeft()), expected);
    }
}

TEST_F(FormulaTest, ReferencesFollowOtherSheets) {
    TSheet& totals = book.AddSheet();
    totals.SetFormula(At(u"B1"), u"Лист1!A1+A1");
    sheet.InsertRange(Range(u"1:1"), Axis::Rows);
    book.RenameSheet(1, u"1 кв."_s);
    EXPECT_EQ(totals.FormulaText(At(u"B1")), u"'1 кв.'!A2+A1");
    EXPECT_EQ(totals.DisplayText(At(u"B1")), u"2");
    book.DeleteSheet(1);
    EXPECT_EQ(totals.FormulaText(At(u"B1")), u"#REF!+A1");
}

TEST(RecalculationTest, RandomBooksAgreeWithAPlainRecursiveSum) {
    // Long chains that wander over the sheet, recalculated after changes and insertions and read
    // in any order, against the same sums taken by a plain recursion.
    std::mt19937 random(20'250'611);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    for (int round = 0; round < 4; ++round) {
        TWorkbook book;
        TSheet& sheet = book.Sheet(1);
        constexpr int Rows = 120, Cols = 8;
        std::vector<TCellPos> order;
        for (int row = 1; row <= Rows; ++row)
            for (int col = 1; col <= Cols; ++col)
                order.push_back({row, col});
        std::shuffle(order.begin(), order.end(), random);
        // A cell refers only to cells before it in `order`: the first of them most often to the
        // one just before, so that chains run hundreds of cells deep.
        std::vector<std::vector<int>> refers(order.size());
        std::vector<double> constant(order.size());
        std::vector<bool> isFormula(order.size());
        for (size_t k = 0; k < order.size(); ++k) {
            constant[k] = below(100) / 4.0;
            isFormula[k] = k > 0 && below(10) < 8;
            if (!isFormula[k]) {
                sheet.SetValue(order[k], constant[k]);
                continue;
            }
            refers[k].push_back(below(4) ? static_cast<int>(k) - 1 : below(static_cast<int>(k)));
            for (int extra = below(3); extra > 0; --extra)
                refers[k].push_back(below(static_cast<int>(k)));
            QString text;
            for (const int other : refers[k])
                text += CellName(order[other]) + u'+';
            sheet.SetFormula(order[k], text + QString::number(constant[k]).replace(u'.', u','));
        }
        const auto expected = [&] {
            std::vector<double> sums(order.size());
            for (size_t k = 0; k < order.size(); ++k) {
                double sum = 0;
                for (const int other : refers[k])
                    sum += sums[other];
                sums[k] = isFormula[k] ? sum + constant[k] : constant[k];
            }
            return sums;
        };
        for (int change = 0; change < 3; ++change) {
            const std::vector<double> sums = expected();
            std::vector<size_t> reads(order.size());
            std::iota(reads.begin(), reads.end(), size_t{0});
            std::shuffle(reads.begin(), reads.end(), random);
            for (const size_t k : reads)
                ASSERT_EQ(sheet.Value(order[k]), TCellValue(sums[k]))
                    << "round " << round << ", change " << change << ", cell "
                    << CellName(order[k]).toStdString();
            for (int edits = 0; edits < 5; ++edits) {
                size_t k = static_cast<size_t>(below(static_cast<int>(order.size())));
                while (isFormula[k])
                    k = (k + 1) % order.size();
                constant[k] = below(100) / 4.0;
                sheet.SetValue(order[k], constant[k]);
            }
            // A row or a column put in moves the cells and every reference to them alike.
            const bool rows = below(2);
            const int at = 1 + below(rows ? Rows : Cols);
            sheet.InsertRange(rows ? TCellRange::Rows(at, at) : TCellRange::Cols(at, at),
                              rows ? Axis::Rows : Axis::Cols);
            for (TCellPos& pos : order) {
                if (int& line = rows ? pos.row : pos.col; line >= at)
                    ++line;
            }
        }
    }
}

TEST(RecalculationTest, StraightChainsAgreeThroughEditsInsertionsAndSaving) {
    // A chain that steps the same way from cell to cell is read ahead of its descent; each
    // direction runs into an edge of the sheet, and a row or column put in or taken out of its
    // middle breaks the step.
    struct Direction {
        TCellPos start, step;
        int length;
        Axis axis;
    };
    for (const auto& [start, step, length, axis] :
         {Direction{{400, 3}, {-1, 0}, 400, Axis::Rows}, Direction{{1, 3}, {1, 0}, 400, Axis::Rows},
          Direction{{5, 200}, {0, -1}, 200, Axis::Cols}, Direction{{5, 1}, {0, 1}, 200, Axis::Cols},
          Direction{{300, 150}, {-1, -1}, 150, Axis::Rows}}) {
        TWorkbook book;
        TSheet& sheet = book.Sheet(1);
        std::vector<TCellPos> chain;
        for (int k = 0; k < length; ++k)
            chain.push_back({start.row + step.row * k, start.col + step.col * k});
        sheet.SetValue(chain.front(), 1.0);
        for (size_t k = 1; k < chain.size(); ++k) {
            // Other cells beside the chain, as in a ledger.
            const bool alongRow = step.row == 0;
            sheet.SetValue({chain[k].row + alongRow, chain[k].col + !alongRow}, 0.5);
            sheet.SetFormula(chain[k], CellName(chain[k - 1]) + u"+1"_s);
        }
        const auto last = [&] { return static_cast<double>(chain.size()); };
        const std::string where = CellName(start).toStdString();
        ASSERT_EQ(sheet.Value(chain.back()), TCellValue(last())) << where;
        sheet.SetValue(chain.front(), 10.0);
        ASSERT_EQ(sheet.Value(chain.back()), TCellValue(last() + 9)) << where;

        // A line put in before the middle cell moves the cells behind it and every reference.
        const TCellPos middle = chain[chain.size() / 2];
        sheet.InsertRange(axis == Axis::Rows ? TCellRange::Rows(middle.row, middle.row)
                                             : TCellRange::Cols(middle.col, middle.col),
                          axis);
        for (TCellPos& pos : chain) {
            if (axis == Axis::Rows ? pos.row >= middle.row : pos.col >= middle.col)
                ++(axis == Axis::Rows ? pos.row : pos.col);
        }
        sheet.SetValue(chain.front(), 2.0);
        for (size_t k = 0; k < chain.size(); ++k)
            ASSERT_EQ(sheet.Value(chain[k]), TCellValue(2.0 + static_cast<double>(k)))
                << where << ", cell " << k;

        // What is saved reads back with the same formulas, and a change recalculates the same.
        const auto copy = ReadXls(WriteXls(book));
        TSheet& read = copy->Sheet(1);
        for (size_t k = 1; k < chain.size(); ++k)
            ASSERT_EQ(read.FormulaText(chain[k]), sheet.FormulaText(chain[k])) << where;
        for (TSheet* each : {&sheet, &read}) {
            each->SetValue(chain.front(), -1.0);
            ASSERT_EQ(each->Value(chain.back()), TCellValue(last() - 2)) << where;
        }
        EXPECT_EQ(WriteXls(*copy), WriteXls(book)) << where;
    }
}

} // namespace
} // namespace tessara::workbook
