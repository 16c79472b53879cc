#include "platform/core/Errors.h"
#include "sheet/model/F1Tools.h"
#include "sheet/model/RemapColumns.h"
#include "sheet/model/XLSTemplate.h"
#include "support/Sandbox.h"

#include <QElapsedTimer>

namespace tessara::sheet {
namespace {

using namespace tessara::test;

TEST(SheetTools, UniqueSheetNamesStayWithinThirtyOneCharacters) {
    const Ref<IF1Book> book = CreateF1Book();
    const QString longName(31, u'Л');
    book->SetSheetName(1, longName);
    EXPECT_EQ(MakeUniqueSheetName(*book, u"Другой"_s), u"Другой");
    EXPECT_EQ(MakeUniqueSheetName(*book, longName), QString(29, u'Л') + u"_1"_s);
    book->SetSheetCount(11);
    book->SetSheetName(2, QString(29, u'Л') + u"_1"_s);
    for (int i = 2; i <= 9; ++i)
        book->SetSheetName(i + 1, QString(29, u'Л') + u'_' + QString::number(i));
    EXPECT_EQ(MakeUniqueSheetName(*book, longName), QString(28, u'Л') + u"_10"_s);
}

TEST(SheetTools, SmallHelpers) {
    EXPECT_EQ(CellRefToText(5, 0xC002), u"$B$5");
    EXPECT_EQ(CellRefToText(7, 28), u"AB7");
    EXPECT_EQ(EnsureRange(0, 65535, 99999), 65535);
    EXPECT_EQ(EnsureRange(10, 1, -4), 1);
    EXPECT_EQ(EnsureRange(1, 10, 5), 5);
    const Ref<IF1Book> book = CreateF1Book();
    book->SetText(3, 3, u"x"_s);
    EXPECT_TRUE(IsAreaEmpty(*book, {4, 1, 2, 5}));
    EXPECT_TRUE(IsAreaEmpty(*book, {1, 1, 2, 10}));
    EXPECT_FALSE(IsAreaEmpty(*book, {1, 1, 3, 3}));
}

TEST(SheetTools, CopySheetCarriesCellsWidthsBreaksAndName) {
    const Ref<IF1Book> source = CreateF1Book();
    source->SetSheetName(1, u"Отчет"_s);
    source->SetText(1, 1, u"Заголовок"_s);
    source->SetText(3, 2, u"Подпись"_s);
    source->SetFormula(2, 2, u"A1&\"!\""_s);
    source->SetColWidth(2, 3000);
    source->SetSelection(1, 1, 1, 2);
    const Ref<IF1CellFormat> merge = source->CellFormat();
    merge->SetMergeCells(true);
    source->SetCellFormat(merge);
    source->AddRowPageBreak(3); // on the last used row: its column 1 is empty
    source->AddRowPageBreak(6); // below it
    source->SetPrintTitles(u"$1:$1"_s);

    const Ref<IF1Book> dest = CreateF1Book();
    dest->SetText(9, 9, u"старое"_s);
    CopySheet(source, *dest, 1, {}, 1);
    EXPECT_EQ(dest->Text(1, 1), u"Заголовок");
    EXPECT_EQ(dest->Text(3, 2), u"Подпись");
    EXPECT_EQ(dest->Formula(2, 2), u"A1&\"!\"");
    EXPECT_EQ(dest->ColWidth(2), 3000);
    EXPECT_EQ(dest->CellType(9, 9), F1CellType::Empty);
    EXPECT_EQ(dest->SheetName(1), u"Отчет");
    EXPECT_EQ(dest->NextRowPageBreak(1), 3);
    EXPECT_EQ(dest->NextRowPageBreak(4), 6);
    EXPECT_EQ(dest->PrintTitles(), u"$1:$1");
    dest->SetSelection(1, 1, 1, 1);
    EXPECT_EQ(dest->SelEndCol(), 2) << "the merge travels";
    EXPECT_EQ(source->Text(6, 1), u" ") << "the blank carries the trailing break";

    // A break on a row whose first cell holds text leaves the text.
    source->SetText(6, 1, u"Итого"_s);
    source->AddRowPageBreak(7);
    const Ref<IF1Book> again = CreateF1Book();
    CopySheet(source, *again, 1, {}, 1);
    EXPECT_EQ(source->Text(6, 1), u"Итого");
    EXPECT_EQ(again->Text(7, 1), u" ");
}

TEST(SheetTools, CopySheetKeepsOrChangesAClashingName) {
    const Ref<IF1Book> source = CreateF1Book();
    source->SetSheetName(1, u"Лист"_s);
    const Ref<IF1Book> dest = CreateF1Book();
    CopySheet(source, *dest, 1, {.clearDest = false}, 2);
    EXPECT_EQ(dest->SheetCount(), 2);
    EXPECT_EQ(dest->SheetName(2), u"Лист");
    CopySheet(source, *dest, 1, {.clearDest = false}, 2);
    EXPECT_EQ(dest->SheetName(2), u"Лист_1");
    CopySheet(source, *dest, 1, {.clearDest = false, .keepName = true}, 2);
    EXPECT_EQ(dest->SheetName(2), u"Лист");
}

TEST(SheetTools, PageSetupTravelsThroughNamedValues) {
    const Ref<IF1Book> book = CreateF1Book();
    const Ref<IF1PageSetup> setup = book->PageSetup();
    setup->SetLandscape(true);
    setup->SetLeftMargin(1.25);
    setup->SetHeader(u"&CСтраница &P"_s);
    book->SetPageSetup(setup);
    book->SetDefaultFont(u"Times New Roman"_s, 11);
    const Ref<IVariables> values = templates::CreateVariables();
    StorePageSetup(*book, values);
    EXPECT_TRUE(values->Value(PageSetupKey(F1Page::Landscape)).ToBool());
    EXPECT_FALSE(values->Exists(PageSetupKey(F1Page::PrintArea)));
    EXPECT_EQ(values->Value(u"F1DefaultFontSize"_s).ToInt(), 11);

    const Ref<IF1Book> other = CreateF1Book();
    ApplyPageSetup(*other, values);
    EXPECT_TRUE(other->PageSetup()->Landscape());
    EXPECT_DOUBLE_EQ(other->PageSetup()->LeftMargin(), 1.25);
    EXPECT_EQ(other->PageSetup()->Header(), u"&CСтраница &P");
    EXPECT_EQ(other->DefaultFontName(), u"Times New Roman");
    EXPECT_EQ(other->DefaultFontSize(), 11);
}

TEST(SheetTools, StyleMapsOntoTheCellFormat) {
    const Ref<IF1Book> book = CreateF1Book();
    const Ref<IZorStyle> style = CreateTemplateStyle();
    ASSERT_TRUE(style);
    style->SetFontStyle(StyleFont::Bold);
    style->SetBorderStyle(1, 2); // left, thin
    style->SetBorderStyle(4, 5); // bottom, left as it is
    style->SetHorzAlign(F1HAlign::Center);
    book->SetSelection(2, 2, 2, 2);
    Ref<IF1CellFormat> format = book->CellFormat();
    EXPECT_TRUE(ApplyStyleToCellFormat(style, *format, *book));
    book->SetCellFormat(format);
    format = book->CellFormat();
    EXPECT_TRUE(format->FontBold());
    EXPECT_EQ(format->BorderStyle(F1Side::Left), 1);
    EXPECT_EQ(format->BorderStyle(F1Side::Bottom), 0);
    EXPECT_EQ(format->HorizontalAlignment(), F1HAlign::Center);
    EXPECT_FALSE(ApplyStyleToCellFormat(style, *format, *book)) << "nothing left to change";

    style->SetFontStyle(StyleFont::NotGiven);
    EXPECT_FALSE(ApplyStyleToCellFormat(style, *format, *book));
    EXPECT_TRUE(format->FontBold());

    CopyBordersToStyle(style, format);
    EXPECT_EQ(style->BorderStyle(1), 2);
    EXPECT_EQ(style->BorderStyle(4), 1) << "no line reads as code 1";
    EXPECT_EQ(style->FontStyle() & StyleFont::Bold, 0) << "the style was reset first";
}

// ---- The page

/// A one-page template list of spreadsheet pages with three columns.
struct TPageFixture {
    TPageFixture() {
        page = static_cast<TXLSTemplate*>(list.FirstTemplate());
        for (const char16_t* name : {u"Имя", u"Кол", u"Сумма"}) {
            const Ref<IColumnInfoX> column = page->Table()->Add();
            column->SetName(QString::fromUtf16(name));
            column->SetCaption(QString::fromUtf16(name));
        }
        page->TableRowCount = 1;
    }
    TSandbox sandbox;
    templates::TCustomTemplateList list{TXLSTemplate::PageClass()};
    TXLSTemplate* page;
};

TEST(SheetPage, SavedAndReopenedKeepsSheetSettingsAndSetup) {
    TPageFixture one;
    TXLSTemplate& page = *one.page;
    const Ref<IF1Book> book = page.Book();
    book->SetSheetName(1, u"Отчет за год"_s);
    book->SetText(1, 2, u"Отчет за <Период:Начало> по <Период:Конец>"_s);
    book->SetText(4, 2, u"Имя"_s);
    book->SetFormula(5, 4, u"B5*C5"_s);
    book->SetText(8, 2, u"Подпись <Исполнитель>"_s);
    book->SetColWidth(3, 2400);
    book->SetSelection(5, 3, 5, 3);
    book->SetNumberFormat(u"0,00"_s);
    const Ref<IF1PageSetup> setup = book->PageSetup();
    setup->SetLandscape(true);
    book->SetPageSetup(setup);
    page.Row = 5;
    page.TopRow = 4;
    page.BottomRow = 6;
    page.CopyTopRow = 1;
    page.ScalePages = 3;
    page.AutoScale = true;
    page.SubZeroTopRow = 5;
    page.SubZeroBottomRow = 3;
    const QString path = TempPath(u"report.xlc"_s);
    one.list.StoreAll();
    one.list.SaveToFile(path);
    EXPECT_EQ(page.Table()->Item(1)->Width(), 160);
    EXPECT_EQ(page.SubZeroBottomRow, 5);
    const Ref<ITempParamsX> fields = page.Page()->TempParams();
    ASSERT_EQ(fields->Count(), 3);
    EXPECT_EQ(fields->Name(0), u"Период:Начало");
    EXPECT_EQ(fields->Flags(0), RowArea::OutsideCopy | RowArea::AboveTable);
    EXPECT_EQ(fields->Flags(2), RowArea::OutsideCopy | RowArea::BelowTable);

    templates::TCustomTemplateList reopened(TXLSTemplate::PageClass());
    reopened.LoadFromFile(path);
    auto& back = static_cast<TXLSTemplate&>(*reopened.FirstTemplate());
    EXPECT_EQ(back.Book()->SheetName(1), u"Отчет за год");
    EXPECT_EQ(back.Book()->Text(1, 2), book->Text(1, 2));
    EXPECT_EQ(back.Book()->Formula(5, 4), u"B5*C5");
    EXPECT_EQ(back.Book()->ColWidth(3), 2400);
    EXPECT_TRUE(back.Book()->PageSetup()->Landscape());
    EXPECT_EQ(back.Row, 5);
    EXPECT_EQ(back.TopRow, 4);
    EXPECT_EQ(back.ScalePages, 3);
    EXPECT_TRUE(back.AutoOrient == false && back.AutoScale);
    EXPECT_EQ(back.SubZeroBottomRow, 5);
    EXPECT_EQ(back.Table()->Item(1)->TextFormat(), u"0,00");
    EXPECT_EQ(back.RightCol(), 4);
    EXPECT_EQ(back.FirstCopyRow(), 4);
    EXPECT_EQ(back.LastCopyRow(), 6);
}

TEST(SheetPage, DefaultsAndTheTableNeverSlipsOnSave) {
    TPageFixture one;
    TXLSTemplate& page = *one.page;
    page.Page()->Settings()->SetValue(u"Row"_s, u"1"_s);
    page.Load();
    EXPECT_EQ(page.Row, 2) << "a table row at the copy area's first row loads below it";
    EXPECT_EQ(page.BottomRow, 3) << "an empty sheet: one row below the table";
    EXPECT_EQ(page.LeftCol, 2);
    EXPECT_TRUE(page.DeleteLastPageBreak && page.StdBorder && page.PrnFirstHeader);

    // A table set on the copy area's first row: saving lowers the area, not the table.
    page.Row = 3;
    page.TopRow = 3;
    for (int i = 0; i < 3; ++i) {
        page.Store();
        page.Load();
    }
    EXPECT_EQ(page.Row, 3);
    EXPECT_EQ(page.TopRow, 2);
}

TEST(SheetPage, PlaceholdersAndSheetNames) {
    EXPECT_EQ(TextPlaceholders(u"<А> и <Б> и <В"_s), (QStringList{u"А"_s, u"Б"_s}));
    EXPECT_EQ(TextPlaceholders(u"x>y<Имя>"_s), QStringList{u"Имя"_s});
    EXPECT_EQ(TextPlaceholders(u"<> <А> <А>"_s), QStringList{u"А"_s});
    EXPECT_EQ(MakeSheetName(QString(40, u'Ш')), QString(31, u'Ш'));
    EXPECT_EQ(MakeSheetName(u"Отчет/за\\год"_s), u"Отчетзагод");
}

TEST(SheetPage, AQueryPlaceholderIsReplacedAloneInItsText) {
    const QString text = u"Отчет за <Период:Начало=01.01.2026> год"_s;
    const TQueryPlaceholder parts = ParseQueryPlaceholder(text);
    EXPECT_EQ(parts.query, u"Период");
    EXPECT_EQ(parts.field, u"Начало");
    EXPECT_EQ(parts.value, u"01.01.2026");
    EXPECT_EQ(ReplaceQueryPlaceholder(text, parts, u"<Период:Конец>"_s),
              u"Отчет за <Период:Конец> год");
    const TQueryPlaceholder whole = ParseQueryPlaceholder(u"Сумма"_s);
    EXPECT_EQ(whole.field, u"Сумма");
    EXPECT_EQ(ReplaceQueryPlaceholder(u"Сумма"_s, whole, u"<Итоги:Сумма>"_s), u"<Итоги:Сумма>");
    EXPECT_EQ(ParseQueryPlaceholder(u"<А:Б> и <В:Г>"_s).query, u"А");
}

TEST(SheetPage, DamagedContentRaises) {
    TPageFixture one;
    one.page->Page()->SetContent(PageContent::Spreadsheet, "not a book");
    EXPECT_THROW(one.page->Load(), Exception);
}

TEST(SheetPage, APageWithCellsFarOutSavesInStepWithItsCellsNotItsArea) {
    // A package whose second page has a cell near the sheet's far corner.
    TSandbox sandbox;
    templates::TCustomTemplateList list{TXLSTemplate::PageClass()};
    list.LoadFromFile(SourcePath(u"tests/sheet/model/fixtures/far-cells.xlp"_s));
    ASSERT_EQ(list.Count(), 2);
    QElapsedTimer timer;
    timer.start();
    list.SaveToFile(TempPath(u"saved.xlp"_s));
    // Over a second when every place of the copied area was visited.
    EXPECT_LT(timer.elapsed(), 1000);
    templates::TCustomTemplateList again{TXLSTemplate::PageClass()};
    again.LoadFromFile(TempPath(u"saved.xlp"_s));
    ASSERT_EQ(again.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const Ref<IF1Book> book = static_cast<TXLSTemplate&>(*list[i]).Book();
        const Ref<IF1Book> saved = static_cast<TXLSTemplate&>(*again[i]).Book();
        EXPECT_EQ(saved->LastUsedRow(), book->LastUsedRow());
        EXPECT_EQ(saved->LastUsedCol(), book->LastUsedCol());
    }
}

// ---- Remapping

/// A sheet with a title above, a signature below and a table in B5:D5 under captions in row 4.
struct TRemapFixture {
    TRemapFixture() {
        source->SetText(1, 2, u"Заголовок"_s);
        for (int col = 2; col <= 4; ++col) {
            source->SetText(4, col, QString(QChar(u'А' + col)));
            source->SetColWidth(col, 1000 * col);
        }
        source->SetText(5, 2, u"10"_s);
        source->SetText(5, 3, u"20"_s);
        source->SetFormula(5, 4, u"B5*C5"_s);
        source->SetFormula(7, 2, u"SUM(B5:C5)"_s);
        source->SetText(7, 5, u"справа"_s);
    }
    Ref<IF1Book> source = CreateF1Book();
    Ref<IF1Book> dest = CreateF1Book();
    TArea block{2, 4, 4, 6};
};

TEST(SheetRemap, ExchangedColumnsTakeTheirCellsWidthsAndReferences) {
    TRemapFixture f;
    RemapTableColumns({1, 0, 2}, f.block, *f.dest, f.source);
    EXPECT_EQ(f.dest->Text(5, 2), u"20");
    EXPECT_EQ(f.dest->Text(5, 3), u"10");
    EXPECT_EQ(f.dest->Text(4, 2), f.source->Text(4, 3));
    EXPECT_EQ(f.dest->ColWidth(2), 3000);
    EXPECT_EQ(f.dest->Formula(5, 4), u"C5*B5");
    EXPECT_EQ(f.dest->Formula(7, 2), u"SUM(B5:C5)") << "outside the block, row 7 stays";
    EXPECT_EQ(f.dest->Text(1, 2), u"Заголовок");
    EXPECT_EQ(f.dest->Text(7, 5), u"справа");
}

TEST(SheetRemap, DroppedColumnsBecomeRefErrorsAsAWhole) {
    const TArea block{2, 4, 4, 6};
    EXPECT_EQ(FixFormulaReferences({-1, 0, 1}, block, u"B5+$C$5"_s), u"#REF!+$B$5");
    EXPECT_EQ(FixFormulaReferences({0, -1, 1}, block, u"SUM(B5:C5)"_s), u"SUM(#REF!)");
    EXPECT_EQ(FixFormulaReferences({0, 2, 1}, block, u"SUM(B5:C5)+B9"_s), u"SUM(B5:D5)+B9");

    TRemapFixture f;
    f.source->SetFormula(6, 2, u"SUM(B5:C5)"_s);
    RemapTableColumns({0, -1, 1}, f.block, *f.dest, f.source);
    EXPECT_EQ(f.dest->Text(5, 2), u"10");
    EXPECT_EQ(f.dest->Formula(5, 3), u"B5*#REF!");
    EXPECT_EQ(f.dest->Formula(6, 2), u"SUM(#REF!)");
}

TEST(SheetRemap, UnmergeClearsOnlyWhatASplitMergeCovered) {
    const Ref<IF1Book> book = CreateF1Book();
    book->SetText(1, 2, u"Широкий"_s);
    book->SetSelection(1, 2, 1, 3);
    Ref<IF1CellFormat> format = book->CellFormat();
    format->SetMergeCells(true);
    book->SetCellFormat(format);
    book->SetText(2, 3, u"Сосед"_s);
    UnmergeRange({2, 1, 2, 2}, *book);
    book->SetSelection(1, 2, 1, 2);
    EXPECT_EQ(book->SelEndCol(), 2) << "the merge is split";
    EXPECT_EQ(book->Text(2, 3), u"Сосед") << "nothing was split in row 2";
}

} // namespace
} // namespace tessara::sheet
