#include "platform/workbook/XlsFile.h"

#include "platform/core/Files.h"
#include "platform/workbook/TestCells.h"

#include <QProcess>

namespace tessara::workbook {
namespace {

using test::ErrorOf;
using test::HasText;
using testing::AllOf;

void FillValues(TSheet& sheet) {
    const std::pair<TCellValue, QStringView> values[] = {
        {1234.5, u"#,##0.00"},
        {-7.0, u"0;[Red]\\-0"},
        {0.125, u"0.0%"},
        {45356.75, u"dd\\.mm\\.yyyy\\ hh:mm"},
        {1e-7, u"0.00E+00"},
        {u"=не формула"_s, u"General"},
        {u"Две\r\nстроки"_s, u"General"},
        {u"Длинный текст 😀"_s.repeated(1000), u"General"},
    };
    for (int row = 1; const auto& [value, mask] : values) {
        sheet.SetValue({row, 1}, value);
        SetMask(sheet, CellName({row++, 1}), mask.toString());
    }
}

void FillFormulas(TSheet& sheet) {
    const QStringView formulas[] = {
        u"SUM(A1:A3)*2-$A$2",
        u"IF(A2<0;\"долг \"&ABS(A2);\"нет\")",
        u"ROUND(AVERAGE(A1:A3;10)/3;2)+MAX(A1:A3)-MIN(A$1:A$3)",
        u"IF(AND(A1>0;OR(A2>0;NOT(A3>1)));COUNT(A:A);0)",
        u"-A3^2+(A1-1,5)%",
        u"SUM(TableRow)+'Итоги года'!A1",
        u"1/(A1-A1)",
        u"IF(C2=\"долг 7\";1;0)",
    };
    for (int row = 1; const QStringView formula : formulas)
        sheet.SetFormula({row++, 3}, formula);
    sheet.SetFormula(At(u"D1"), u"A1*2+$A$1");
    for (int row = 2; row <= 5; ++row)
        sheet.CopyRange(sheet, Range(u"D1"), {row, 4});
}

void FillLayout(TSheet& sheet) {
    sheet.SetValue(At(u"E2"), u"Заголовок"_s);
    sheet.SetFormat(Range(u"E2:G3"),
                    {.font = {u"Times New Roman"_s, 240, 0x123456, true, true, true, true},
                     .fill = 0x99CCFE,
                     .horzAlign = HorzAlign::Center,
                     .vertAlign = VertAlign::Top,
                     .wrap = true});
    sheet.SetFormat(Range(u"E5"), {.borders = {{{LineStyle::Thin, 0x0000FF},
                                                {LineStyle::Medium, 0x00FF00},
                                                {LineStyle::Thick, 0xFF0000},
                                                {LineStyle::Double, 0x008080}}}});
    sheet.Merges().Add(Range(u"E2:G3"));
    sheet.Cols().SetSize(1, 6000);
    sheet.Cols().SetSize(3, 3333);
    sheet.Cols().SetHidden(2, true);
    sheet.Rows().SetSize(2, 600);
    sheet.Rows().SetHidden(4, true);
    sheet.Rows().SetPageBreak(5, true);
    sheet.Cols().SetPageBreak(4, true);
    sheet.PageSetup() = {.landscape = true,
                         .scale = 80,
                         .leftMargin = 1.5,
                         .header = u"&CСтраница &P"_s,
                         .gridLines = true,
                         .printArea = Range(u"A1:G8"),
                         .titleRows = Range(u"1:2"),
                         .titleCols = Range(u"A:A")};
}

std::unique_ptr<TWorkbook> SampleBook() {
    auto book = std::make_unique<TWorkbook>();
    book->AddSheet(u"Итоги года"_s).SetValue(At(u"A1"), 5.0);
    book->DefineName(u"TableRow"_s, book->Sheet(1), Range(u"A1:A3"));
    FillValues(book->Sheet(1));
    FillFormulas(book->Sheet(1));
    FillLayout(book->Sheet(1));
    return book;
}

void ExpectSameCells(const TSheet& actual, const TSheet& expected) {
    EXPECT_EQ(actual.Name(), expected.Name());
    EXPECT_EQ(actual.Cells().UsedRange(), expected.Cells().UsedRange());
    expected.Cells().ForEach(TCellRange::All(), [&](TCellPos pos, const TCell&) {
        SCOPED_TRACE(CellName(pos).toStdString());
        EXPECT_EQ(actual.Type(pos), expected.Type(pos));
        EXPECT_EQ(actual.Value(pos), expected.Value(pos));
        EXPECT_EQ(actual.DisplayText(pos), expected.DisplayText(pos));
        EXPECT_EQ(actual.FormulaText(pos), expected.FormulaText(pos));
    });
    EXPECT_EQ(actual.Merges().In(), expected.Merges().In());
}

void ExpectSameLines(const TLines& actual, const TLines& expected) {
    for (const auto& [index, line] : expected.Customized()) {
        EXPECT_EQ(actual.At(index).hidden, line.hidden);
        if (line.size)
            EXPECT_NEAR(actual.Size(index), *line.size, *line.size / 100.0);
    }
    EXPECT_EQ(actual.PageBreaks(), expected.PageBreaks());
}

void ExpectSameBook(const TWorkbook& actual, const TWorkbook& expected) {
    ASSERT_EQ(actual.SheetCount(), expected.SheetCount());
    for (int number = 1; number <= expected.SheetCount(); ++number)
        ExpectSameCells(actual.Sheet(number), expected.Sheet(number));
    ExpectSameLines(actual.Sheet(1).Rows(), expected.Sheet(1).Rows());
    ExpectSameLines(actual.Sheet(1).Cols(), expected.Sheet(1).Cols());
    for (const QStringView cell : {u"E2", u"E5"})
        EXPECT_TRUE(actual.Sheet(1).Format(At(cell)) == expected.Sheet(1).Format(At(cell)))
            << testing::PrintToString(cell);
    ASSERT_EQ(actual.Names().size(), 1);
    EXPECT_EQ(actual.Names()[0].name, u"TableRow");
    EXPECT_EQ(actual.Names()[0].range, Range(u"A1:A3"));
}

/// Has LibreOffice Calc open the file and save it as .xls.
std::unique_ptr<TWorkbook> SavedByCalc(const QString& path) {
    const QString folder = test::TempPath(u"calc"_s);
    const QString profile = u"-env:UserInstallation=file://"_s + test::TempPath(u"profile"_s);
    QProcess calc;
    calc.start(u"soffice"_s, {profile, u"--headless"_s, u"--convert-to"_s, u"xls:MS Excel 97"_s,
                              u"--outdir"_s, folder, path});
    EXPECT_TRUE(calc.waitForFinished(180'000));
    return LoadXlsFile(folder + u'/' + ChangeFileExt(ExtractFileName(path), u".xls"_s));
}

std::unique_ptr<TWorkbook> SavedByCalc(const TWorkbook& book) {
    SaveXlsFile(book, test::TempPath(u"book.xls"_s));
    return SavedByCalc(test::TempPath(u"book.xls"_s));
}

TEST(XlsFileTest, KeepsTheBook) {
    const auto book = SampleBook();
    book->Sheet(1).SetValue(At(u"B1"), true);
    book->Sheet(1).SetValue(At(u"B2"), CellError::Number);
    book->Sheet(1).SetFormula(At(u"B3"), u"Неизвестно&\"\"");
    const auto read = ReadXls(WriteXls(*book));
    ExpectSameBook(*read, *book);
    EXPECT_TRUE(read->Sheet(1).PageSetup() == book->Sheet(1).PageSetup());
}

TEST(XlsFileTest, CalcKeepsTheBookAndComputesTheSameValues) {
    const auto book = SampleBook();
    const auto saved = SavedByCalc(*book);
    const TSheet& sheet = saved->Sheet(1);

    // Until a value is asked for, a formula's cell holds the result that Calc computed. It
    // stores no text results, so the one in C2 is checked through the formula that compares it.
    for (const TCellPos pos : sheet.Cells().Positions(Range(u"C:D"))) {
        if (pos != At(u"C2"))
            EXPECT_EQ(ValueText(sheet.Cells().Find(pos)->value),
                      ValueText(book->Sheet(1).Value(pos)));
    }
    ExpectSameBook(*saved, *book);
    const TPageSetup& setup = sheet.PageSetup();
    EXPECT_TRUE(setup.landscape && setup.gridLines && setup.scale == 80);
    EXPECT_NEAR(setup.leftMargin, 1.5, 0.01);
    EXPECT_EQ(setup.printArea, Range(u"A1:G8"));
    EXPECT_EQ(setup.titleRows, Range(u"1:2"));
    EXPECT_EQ(setup.titleCols, Range(u"A:A"));
}

TEST(XlsFileTest, FunctionsThatWeDoNotEvaluateKeepResultAndText) {
    const QByteArray row =
        R"csv(9,=SQRT(A1),"=IFERROR(1/0;A1)","=EDATE(A1+100;0)-100","=SUM({1;2})")csv";
    const auto book = SavedByCalc(test::WriteTempFile(u"functions.csv"_s, row));
    book->Sheet(1).SetValue(At(u"A1"), 16.0);
    const auto read = ReadXls(WriteXls(*book));
    const auto recalculated = SavedByCalc(*book);

    const std::array<QStringView, 4> cases[] = {
        {u"B1", u"SQRT(A1)", u"3", u"4"},
        {u"C1", u"IFERROR(1/0;A1)", u"9", u"16"},
        {u"D1", u"EDATE(A1+100;0)-100", u"9", u"16"},
        {u"E1", u"", u"3", u"3"},
    };
    for (const auto& [cell, formula, stored, fresh] : cases) {
        EXPECT_EQ(read->Sheet(1).FormulaText(At(cell)), formula);
        EXPECT_EQ(ValueText(read->Sheet(1).Value(At(cell))), stored);
        EXPECT_EQ(ValueText(recalculated->Sheet(1).Value(At(cell))), fresh);
    }
}

TEST(XlsFileTest, EveryTruncationRaises) {
    for (const auto& book : {std::make_unique<TWorkbook>(), SampleBook()}) {
        const QByteArray file = WriteXls(*book);
        for (qsizetype size = 0; size < file.size(); ++size)
            ASSERT_THROW(ReadXls(QByteArray::fromRawData(file.data(), size)), EStreamError) << size;
    }
}

TEST(XlsFileTest, NamesAFileOfAnotherFormat) {
    const QString path = test::WriteTempFile(u"новый.xls"_s, "PK\x03\x04 and so on");
    EXPECT_THAT(ErrorOf([&] { LoadXlsFile(path); }),
                AllOf(HasText(u"новый.xls"), HasText(u"не является книгой")));
}

} // namespace
} // namespace tessara::workbook
