#include "sheet/model/TableMaster.h"
#include "platform/api/ReportColumns.h"
#include "platform/core/Errors.h"
#include "sheet/model/F1Tools.h"
#include "support/Sandbox.h"

namespace tessara::sheet {
namespace {

using namespace tessara::test;

constexpr int Red = 0x0000FF;

/// The line styles of a cell's left, right, top and bottom.
std::array<int, 4> Sides(IF1Book& book, int row, int col) {
    book.SetSelection(row, col, row, col);
    const Ref<IF1CellFormat> format = book.CellFormat();
    return {format->BorderStyle(F1Side::Left), format->BorderStyle(F1Side::Right),
            format->BorderStyle(F1Side::Top), format->BorderStyle(F1Side::Bottom)};
}

Ref<IF1CellFormat> FormatOf(IF1Book& book, int row, int col) {
    book.SetSelection(row, col, row, col);
    return book.CellFormat();
}

void Merge(IF1Book& book, int row1, int col1, int row2, int col2) {
    book.SetSelection(row1, col1, row2, col2);
    const Ref<IF1CellFormat> format = book.CellFormat();
    format->SetMergeCells(true);
    book.SetCellFormat(format);
}

TEST(SheetBorders, EachKindDrawsItsLinesOnTheRange) {
    using Lines = std::array<int, 4>; // left, right, top, bottom
    struct TCase {
        int kind;
        Lines topLeft;
        Lines bottomRight;
    };
    // On B2:C3; the outline styles reach only the edges, the sides every cell.
    const TCase cases[] = {
        {BorderKind::Bottom, {0, 0, 0, 1}, {0, 0, 0, 1}},
        {BorderKind::Top, {0, 0, 1, 0}, {0, 0, 1, 0}},
        {BorderKind::Left, {1, 0, 0, 0}, {1, 0, 0, 0}},
        {BorderKind::Right, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {BorderKind::All, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {BorderKind::Outside, {1, 0, 1, 0}, {0, 1, 0, 1}},
        {BorderKind::ThickOutside, {2, 0, 2, 0}, {0, 2, 0, 2}},
        {8, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    TSandbox sandbox;
    for (const TCase& test : cases) {
        const Ref<IF1Book> book = CreateF1Book();
        SetBordersOfRange(*book, 2, 2, 3, 3, test.kind);
        EXPECT_EQ(Sides(*book, 2, 2), test.topLeft) << "kind " << test.kind;
        EXPECT_EQ(Sides(*book, 3, 3), test.bottomRight) << "kind " << test.kind;
    }
}

TEST(SheetBorders, NoBorderKeepsColoursAndAWholeColumnGetsNone) {
    TSandbox sandbox;
    const Ref<IF1Book> book = CreateF1Book();
    book->SetSelection(2, 2, 2, 2);
    book->SetBorders(1, 1, 1, 1, 1, 0, Red, Red, Red, Red, Red);
    SetBordersOfRange(*book, 2, 2, 2, 2, BorderKind::None);
    const Ref<IF1CellFormat> format = FormatOf(*book, 2, 2);
    EXPECT_EQ(format->BorderStyle(F1Side::Bottom), 0);
    EXPECT_EQ(format->BorderColor(F1Side::Bottom), Red);

    // A selection of whole columns starts in row 0.
    SetBordersOfRange(*book, 0, 4, 0, 4, BorderKind::All);
    EXPECT_EQ(Sides(*book, 5, 4), (std::array{0, 0, 0, 0}));
}

TEST(SheetBorders, ABoxShowsThickFromBothSidesOfEachEdge) {
    TSandbox sandbox;
    const Ref<IF1Book> book = CreateF1Book();
    BoxRange(*book, 2, 2, 3, 3);
    EXPECT_EQ(Sides(*book, 2, 2), (std::array{2, 0, 2, 0}));
    EXPECT_EQ(Sides(*book, 3, 3), (std::array{0, 2, 0, 2}));
    EXPECT_EQ(Sides(*book, 2, 1)[1], 2) << "the cell on the left";
    EXPECT_EQ(Sides(*book, 3, 4)[0], 2) << "the cell on the right";
    EXPECT_EQ(Sides(*book, 1, 3)[3], 2) << "the cell above";
    EXPECT_EQ(Sides(*book, 4, 2)[2], 2) << "the cell below";
    EXPECT_EQ(Sides(*book, 1, 1), (std::array{0, 0, 0, 0})) << "the corner stays";
}

/// A page with four columns from B, two header rows (3 and 4), the table in row 5 and a total
/// row 6.
struct TMasterFixture {
    TMasterFixture() {
        page = static_cast<TXLSTemplate*>(list.FirstTemplate());
        struct TColumn {
            const char16_t* name;
            int kind;
        };
        for (const TColumn& item :
             {TColumn{u"Имя", ColumnKind::Standard}, TColumn{u"Счет", ColumnKind::Standard},
              TColumn{u"Сумма", ColumnKind::Result}, TColumn{u"НДС", ColumnKind::Formula}}) {
            const Ref<IColumnInfoX> column = page->Table()->Add();
            column->SetName(QString::fromUtf16(item.name));
            column->SetCaption(QString::fromUtf16(item.name));
            column->SetKind(item.kind);
        }
        page->Row = 5;
        page->LeftCol = 2;
        page->CopyTopRow = 2;
        page->CopyBottomRow = 1;
        page->TableRowCount = 1;
        book = page->Book();
    }
    Ref<IColumnInfoX> Column(int index) const { return page->Table()->Item(index); }

    void Run(int mode) {
        RunTableMaster(*book, *page, mode, TableMasterColumns(*book, mode), styles);
    }

    TSandbox sandbox;
    templates::TCustomTemplateList list{TXLSTemplate::PageClass()};
    TXLSTemplate* page;
    Ref<IF1Book> book;
    TStyleLookup styles;
};

TEST(TableMaster, TheWholeTableCaptionsOnlyEmptyHeadersOfItsOwnAndFramesAll) {
    TMasterFixture one;
    IF1Book& book = *one.book;
    book.SetText(3, 3, u"Свой заголовок"_s);
    Merge(book, 4, 4, 4, 5); // one header cell over two columns
    book.SetText(6, 5, u"=E5"_s);
    const Ref<IZorStyle> money = CreateTemplateStyle();
    money->SetFontColor(Red);
    one.Column(2)->SetStyle(u"Деньги"_s);
    one.styles = [&](const QString& name) { return name == u"Деньги" ? money : nullptr; };

    one.Run(TableMasterMode::WholeTable);

    EXPECT_EQ(book.Text(3, 2), u"Имя");
    const Ref<IF1CellFormat> caption = FormatOf(book, 3, 2);
    EXPECT_TRUE(caption->FontBold());
    EXPECT_TRUE(caption->WordWrap());
    EXPECT_EQ(caption->FontSize(), 8);
    EXPECT_EQ(caption->HorizontalAlignment(), F1HAlign::Center);
    EXPECT_EQ(caption->VerticalAlignment(), F1VAlign::Center);
    EXPECT_EQ(book.Text(3, 3), u"Свой заголовок") << "a header with text keeps it";
    EXPECT_EQ(book.Text(3, 4), QString()) << "the merge disqualifies both its columns";
    EXPECT_EQ(book.Text(3, 5), QString());
    EXPECT_EQ(Sides(book, 4, 4)[2], 2) << "the merge is boxed";
    EXPECT_EQ(Sides(book, 4, 3)[0], 2) << "the captioned column's box shows beside it";

    // Data rows: thin lines and size 8.
    EXPECT_EQ(Sides(book, 5, 3), (std::array{1, 1, 1, 1}));
    EXPECT_EQ(FormatOf(book, 5, 3)->FontSize(), 8);

    // Totals of result and formula columns: bold, 0 when empty, with the column's style.
    EXPECT_EQ(book.CellType(6, 4), F1CellType::Number);
    EXPECT_EQ(book.Number(6, 4), 0.0);
    EXPECT_TRUE(FormatOf(book, 6, 4)->FontBold());
    EXPECT_EQ(FormatOf(book, 6, 4)->FontColor(), Red);
    EXPECT_EQ(book.Text(6, 5), u"=E5") << "a total with text keeps it";
    EXPECT_EQ(book.CellType(6, 2), F1CellType::Empty) << "a standard column has no total";
    EXPECT_FALSE(FormatOf(book, 6, 2)->FontBold());

    // The whole table is framed thick.
    EXPECT_EQ(Sides(book, 3, 2)[2], 2);
    EXPECT_EQ(Sides(book, 6, 5)[1], 2);
    EXPECT_EQ(Sides(book, 6, 5)[3], 2);
}

TEST(TableMaster, SelectedColumnsFormatOnlyThoseOfRangesOfMoreThanOneCell) {
    TMasterFixture one;
    IF1Book& book = *one.book;
    book.SetSelection(5, 2, 5, 2);
    book.AddSelection(5, 4, 6, 4);
    one.Run(TableMasterMode::SelectedColumns);
    EXPECT_EQ(book.Text(3, 4), u"Сумма");
    EXPECT_EQ(book.Text(3, 2), QString()) << "a single cell chooses no column";
    EXPECT_EQ(Sides(book, 5, 2), (std::array{2, 0, 0, 0})) << "only the table's frame";

    // With single cells only, no column is captioned, yet the table is framed.
    TMasterFixture two;
    two.book->SetSelection(5, 3, 5, 3);
    two.Run(TableMasterMode::SelectedColumns);
    EXPECT_EQ(two.book->Text(3, 3), QString());
    EXPECT_EQ(Sides(*two.book, 3, 3)[2], 2);
    EXPECT_EQ(Sides(*two.book, 6, 3)[2], 1) << "the rows below get their top line";
}

TEST(TableMaster, NumberingCountsTheVisibleColumnsAndNeedsTwoRowsAbove) {
    TMasterFixture one;
    one.page->CopyTopRow = 1;
    one.book->SetModified(false);
    EXPECT_THROW(
        {
            try {
                one.Run(TableMasterMode::NumberColumns);
            } catch (const Exception& error) {
                EXPECT_EQ(error.Message(),
                          u"Количество сдвигаемых строк над таблицей должно быть более 1");
                throw;
            }
        },
        Exception);
    EXPECT_FALSE(one.book->Modified()) << "nothing changed";

    one.page->CopyTopRow = 2;
    one.Column(1)->SetHidden(true);
    one.Run(TableMasterMode::NumberColumns);
    EXPECT_EQ(one.book->Text(4, 2), u"1");
    EXPECT_EQ(one.book->Text(4, 3), QString());
    EXPECT_EQ(one.book->Text(4, 4), u"2");
    EXPECT_EQ(one.book->Text(4, 5), u"3");
    EXPECT_EQ(Sides(*one.book, 4, 3), (std::array{2, 2, 2, 2})) << "a hidden column is framed";
    EXPECT_EQ(FormatOf(*one.book, 4, 4)->HorizontalAlignment(), F1HAlign::Center);
}

TEST(TableTitles, RestoredTitlesFollowTheVisibleColumnsAndTheRowsThatMoveStay) {
    TMasterFixture one;
    IF1Book& book = *one.book;
    one.page->CopyTopRow = 1; // the rows moving with the table: 4 to 6
    for (int col = 2; col <= 5; ++col) {
        book.SetText(1, col, u"Т%1"_s.arg(col));
        book.SetText(4, col, u"Кап%1"_s.arg(col));
        book.SetText(6, col, u"Итог%1"_s.arg(col));
        book.SetText(8, col, u"Подпись%1"_s.arg(col)); // the last used row
    }
    const Ref<IF1Book> scratch = CreateF1Book();
    BackupTitles(one.book, *one.page, *scratch);
    book.SetColHidden(3, true);
    RestoreTitles(book, *one.page, scratch);

    EXPECT_EQ(book.Text(1, 2), u"Т2");
    EXPECT_EQ(book.Text(1, 4), u"Т3") << "the second title on the second visible column";
    EXPECT_EQ(book.Text(1, 5), u"Т4");
    EXPECT_EQ(book.Text(1, 3), u"Т3") << "a hidden column is left as it is";
    EXPECT_EQ(book.Text(8, 4), u"Подпись3") << "the last signature row follows too";
    EXPECT_EQ(book.Text(4, 4), u"Кап4") << "captions stay on their columns";
    EXPECT_EQ(book.Text(6, 4), u"Итог4") << "totals stay on their columns";
}

} // namespace
} // namespace tessara::sheet
