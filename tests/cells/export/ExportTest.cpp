#include "cells/model/CellBorder.h"
#include "cells/model/CellInterface.h"
#include "cells/model/CellRecords.h"
#include "cells/support/CellBuilding.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/TestCells.h"
#include "platform/workbook/XlsFile.h"
#include "platform/workbook/carrier/CellTree.h"
#include "support/Sandbox.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace tessara::cells::test {
namespace {

using workbook::Range;
using workbook::TCellRange;
using workbook::TSheet;

class ExportTest : public ::testing::Test {
protected:
    /// Two rows over one grid: the first row has two halves, the second three thirds, so the
    /// sheet gets columns at 0, 100, 150, 200 and 300 pixels.
    ExportTest() {
        MakeGrid(document, 2, 3);
        document.Root().CellByIndex(0).SetCellCount(2);
        SetText(At(document, 0, 0), u"Итого за год"_s);
        SetText(At(document, 0, 1), u"1 234,5"_s);
        SetText(At(document, 1, 0), u"007"_s);
        SetText(At(document, 1, 1), u"-4"_s);
        At(document, 0, 0).EditFont([](TCellFont& font) {
            font.Name = u"Arial"_s;
            font.Size = 12;
            font.Style = fsBold | fsItalic;
        });
        TCell& framed = At(document, 1, 2);
        framed.IncludeOutLines(olBottom | olWordBreak);
        framed.ExcludeOutLines(olTop);
        TCellBorder border;
        border.SetType(btSolid2);
        border.Color = Qt::red;
        framed.SetBorder(bsBottom, border);
        framed.SetHorzAlignment(haCenter);
    }

    /// Writes the document through the carrier by name, as the program does, and reads it back.
    std::unique_ptr<workbook::TWorkbook> Exported() {
        const QString path = tessara::test::TempPath(u"export.xls"_s);
        const Ref<IDispatch> book =
            Require<IDispatch>(CreateOleObject(u"SheetCarrier.XLSContainer"_s));
        CallByName(*book, u"AssignCells"_s, {Variant::Unknown(CellInterface(document.Root()))});
        CallByName(*book, u"SaveFile"_s, {path});
        CallByName(*book, u"CloseFile"_s);
        return workbook::LoadXlsFile(path);
    }

    TCellDocument document;
};

void ExpectLooksLikeTheDocument(const TSheet& sheet) {
    EXPECT_EQ(sheet.Value(workbook::At(u"A1")), workbook::TCellValue(u"Итого за год"_s));
    EXPECT_EQ(sheet.Value(workbook::At(u"C1")), workbook::TCellValue(1234.5));
    const QString shown = sheet.DisplayText(workbook::At(u"C1")); // as the document shows it
    EXPECT_TRUE(shown.size() == 7 && shown.startsWith(u'1') && shown[1].isSpace() &&
                shown.endsWith(u"234,5"))
        << shown.toStdString();
    EXPECT_EQ(sheet.Value(workbook::At(u"A2")), workbook::TCellValue(u"007"_s));
    EXPECT_EQ(sheet.Value(workbook::At(u"B2")), workbook::TCellValue(-4.0));
    for (const QString& range : {u"A1:B1"_s, u"C1:D1"_s, u"B2:C2"_s})
        EXPECT_EQ(sheet.Merges().At(workbook::At(range)), Range(range)) << range.toStdString();
    EXPECT_FALSE(sheet.Merges().At(workbook::At(u"D2")));
    EXPECT_NEAR(sheet.Cols().Size(1), 100 * 256 / 7, 2); // Calc rounds them
    EXPECT_NEAR(sheet.Cols().Size(2), 50 * 256 / 7, 2);
    EXPECT_EQ(sheet.Rows().Size(2), 20 * 15);

    const workbook::TCellFormat& title = sheet.Format(workbook::At(u"A1"));
    EXPECT_EQ(title.font.name, u"Arial");
    EXPECT_EQ(title.font.height, 12 * 20);
    EXPECT_TRUE(title.font.bold && title.font.italic && !title.font.underline);

    const workbook::TCellFormat& framed = sheet.Format(workbook::At(u"D2"));
    EXPECT_EQ(framed.borders[workbook::BottomSide].style, workbook::LineStyle::Medium);
    EXPECT_EQ(framed.borders[workbook::BottomSide].color, 0x0000FF);
    EXPECT_EQ(framed.borders[workbook::TopSide].style, workbook::LineStyle::None);
    EXPECT_EQ(framed.horzAlign, workbook::HorzAlign::Center);
    EXPECT_TRUE(framed.wrap);
}

TEST_F(ExportTest, TheBookKeepsCellsMergesFontsAndBorders) {
    ExpectLooksLikeTheDocument(Exported()->Sheet(1));
}

TEST(ExportRecordsTest, EachRecordOfAClusterGetsItsRow) {
    TCellDocument document;
    MakeGrid(document, 2, 2);
    TCell& table = document.Root().CellByIndex(0);
    MakeRecords(table, {u"10"_s, u"20"_s, u"30"_s});
    SetText(At(document, 1, 0), u"Итого"_s);
    GotoRecord(table, 1);
    const Ref<ICell> root = CellInterface(document.Root());
    workbook::TWorkbook book;
    workbook::AssignCellTree(book.Sheet(1), *root);
    const TSheet& sheet = book.Sheet(1);
    for (int row = 1; const double value : {10.0, 20.0, 30.0})
        EXPECT_EQ(sheet.Value({row++, 1}), workbook::TCellValue(value)) << row;
    EXPECT_EQ(sheet.Value({4, 1}), workbook::TCellValue(u"Итого"_s));
    EXPECT_EQ(sheet.Rows().Size(3), RowHeight * 15);
    EXPECT_EQ(GetRecNo(table), 1);
}

TEST(ExportNumbersTest, OnlyTextThatReadsAsANumberBecomesOne) {
    using workbook::TShownNumber;
    const std::pair<QString, std::optional<TShownNumber>> cases[] = {
        {u"12,50"_s, TShownNumber{12.5, u"0.00"_s}},
        {u"-0.25"_s, TShownNumber{-0.25, u"0.00"_s}},
        {u"1 000 000"_s, TShownNumber{1e6, u"#,##0"_s}},
        {u" 7 "_s, TShownNumber{7, u"0"_s}},
        {u"1e3"_s, TShownNumber{1000, u"General"_s}},
        {u"0"_s, TShownNumber{0, u"0"_s}},
        {u"007"_s, {}},
        {u"12,5 р."_s, {}},
        {u"1.2.3"_s, {}},
        {u"-"_s, {}},
        {u""_s, {}},
        {u"12,"_s, {}},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(workbook::NumberOfText(text), number) << text.toStdString();
}

TEST_F(ExportTest, CellInterfaceClampsSidesAndRefusesUnknownItems) {
    const Ref<ICell> framed = CellInterface(At(document, 1, 2));
    EXPECT_EQ(framed->GetBorderType(7), btSolid2);
    EXPECT_EQ(framed->GetBorderColor(7), 0);
    EXPECT_EQ(framed->GetBorderColor(ICell::sdBottom), 0x0000FF);
    EXPECT_TRUE(framed->GetFontProperty(3).IsNull());
    EXPECT_FALSE(framed->GetFirstChild());
    const Ref<ICell> root = CellInterface(document.Root());
    EXPECT_EQ(root->GetCell(1)->GetCell(2)->GetText(), GetText(At(document, 1, 2)));
    EXPECT_EQ(tessara::test::ErrorOf([&] { root->GetCell(2); }),
              u"Ячейка с индексом \"2\" не найдена");
    EXPECT_FALSE(root->QueryInterface(IUnknown::Iid));
}

TEST_F(ExportTest, CalcReadsTheBook) {
    const QString path = tessara::test::TempPath(u"export.xls"_s);
    Exported();
    const QString folder = tessara::test::TempPath(u"calc"_s);
    QProcess calc;
    calc.start(u"soffice"_s,
               {u"-env:UserInstallation=file://"_s + tessara::test::TempPath(u"profile"_s),
                u"--headless"_s, u"--convert-to"_s, u"xls:MS Excel 97"_s, u"--outdir"_s, folder,
                path});
    ASSERT_TRUE(calc.waitForFinished(180'000));
    ExpectLooksLikeTheDocument(workbook::LoadXlsFile(folder + u"/export.xls"_s)->Sheet(1));
}

} // namespace
} // namespace tessara::cells::test
