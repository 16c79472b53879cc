#include "sheet/model/TableMaster.h"

#include "platform/api/ReportColumns.h"
#include "platform/core/Errors.h"
#include "sheet/model/F1Tools.h"

namespace tessara::sheet {
namespace {

constexpr int Keep = F1LineKeep;
constexpr int KeepColor = F1ColorKeep;
constexpr int Black = 0;
constexpr int Thin = 1;
constexpr int Thick = 2;
constexpr int CaptionFontSize = 8;
/// A header cell of that alignment is laid out by hand and keeps its text.
constexpr int HandMadeAlignment = F1HAlign::CenterAcross;

/// One call of the book's border member: styles, then colours.
struct TBorders {
    int outline, left, right, top, bottom;
    int outlineColor, leftColor, rightColor, topColor, bottomColor;

    void ApplyTo(IF1Book& book) const {
        book.SetBorders(outline, left, right, top, bottom, 0, outlineColor, leftColor, rightColor,
                        topColor, bottomColor);
    }
};

/// By BorderKind.
constexpr TBorders KindBorders[] = {
    {Keep, Keep, Keep, Keep, Thin, Black, KeepColor, KeepColor, KeepColor, Black},
    {Keep, Keep, Keep, Thin, Keep, Black, KeepColor, KeepColor, Black, KeepColor},
    {Keep, Thin, Keep, Keep, Keep, Black, Black, KeepColor, KeepColor, KeepColor},
    {Keep, Keep, Thin, Keep, Keep, Black, KeepColor, Black, KeepColor, KeepColor},
    {0, 0, 0, 0, 0, KeepColor, KeepColor, KeepColor, KeepColor, KeepColor},
    {Thin, Thin, Thin, Thin, Thin, Black, Black, Black, Black, Black},
    {Thin, Keep, Keep, Keep, Keep, Black, KeepColor, KeepColor, KeepColor, KeepColor},
    {Thick, Keep, Keep, Keep, Keep, Black, KeepColor, KeepColor, KeepColor, KeepColor},
};

constexpr TBorders ThinGrid{Keep, Thin, Thin, Thin, Thin, KeepColor, Black, Black, Black, Black};
constexpr TBorders ThinTopAndBottom{Keep,      Keep,      Keep,      Thin,  Thin,
                                    KeepColor, KeepColor, KeepColor, Black, Black};

void Select(IF1Book& book, int row1, int col1, int row2, int col2) {
    book.SetSelection(row1, col1, row2, col2);
}

void SelectCell(IF1Book& book, int row, int col) {
    book.SetSelection(row, col, row, col);
}

/// The format of the selection, changed by `edit` and put back.
template <class Edit>
void EditFormat(IF1Book& book, Edit edit) {
    const Ref<IF1CellFormat> format = book.CellFormat();
    edit(*format);
    book.SetCellFormat(format);
}

/// The page's table as the table master sees it.
class TTableLayout {
public:
    TTableLayout(IF1Book& book, TXLSTemplate& page, const TColumnSet& set,
                 const TStyleLookup& styles)
        : m_book(book), m_set(set), m_styles(styles), m_columns(page.Table()->Items()),
          m_first(page.FirstCopyRow()), m_last(page.LastCopyRow()), m_header(page.CopyTopRow),
          m_below(page.CopyBottomRow), m_left(page.LeftCol), m_right(page.RightCol()) {}

    void Run() {
        if (m_header > 0)
            for (int col = m_left; col <= m_right; ++col)
                CaptionColumn(col);
        for (int col = m_left; col <= m_right; ++col)
            if (InSet(col))
                FormatDataRows(col);
        if (m_below > 0)
            FormatRowsBelow();
        BoxRange(m_book, m_first, m_left, m_last, m_right);
    }

private:
    bool InSet(int col) const { return col >= 1 && col < int(m_set.size()) && m_set.test(col); }

    Ref<IColumnInfoX> Column(int col) const {
        const int index = col - m_left;
        return index >= 0 && index < int(m_columns.size()) ? m_columns[index] : nullptr;
    }

    /// Frames the merges and hand-made cells of the column's header, and captions the column when
    /// its header is empty and its own.
    void CaptionColumn(int col) {
        const Ref<IColumnInfoX> column = Column(col);
        bool qualifies = column && InSet(col);
        const int lastHeaderRow = m_first + m_header - 1;
        for (int row = m_first; row <= lastHeaderRow; ++row) {
            SelectCell(m_book, row, col);
            int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
            m_book.SelectionRange(1, row1, col1, row2, col2);
            bool ownCell = true;
            if (row1 != row2 || col1 != col2) {
                BoxRange(m_book, row1, col1, row2, col2);
                ownCell = col1 == col2;
            } else if (m_book.CellFormat()->HorizontalAlignment() == HandMadeAlignment) {
                BoxRange(m_book, row, col, row, col);
                ownCell = false;
            }
            if (!ownCell || !m_book.Text(row, col).trimmed().isEmpty())
                qualifies = false;
        }
        if (!qualifies)
            return;
        BoxRange(m_book, m_first, col, lastHeaderRow, col);
        SelectCell(m_book, m_first, col);
        EditFormat(m_book, [](IF1CellFormat& format) {
            format.SetFontSize(CaptionFontSize);
            format.SetFontBold(true);
            format.SetWordWrap(true);
            format.SetHorizontalAlignment(F1HAlign::Center);
            format.SetVerticalAlignment(F1VAlign::Center);
        });
        m_book.SetText(m_first, col, column->Caption());
        if (!column->Hidden())
            m_book.FitRowHeights(m_first, col, m_first, col, false);
    }

    void FormatDataRows(int col) {
        const int top = m_first + m_header;
        const int bottom = m_last - m_below;
        if (top > bottom)
            return;
        Select(m_book, top, col, bottom, col);
        EditFormat(m_book, [](IF1CellFormat& format) { format.SetFontSize(CaptionFontSize); });
        ThinGrid.ApplyTo(m_book);
    }

    static bool HasTotal(const IColumnInfoX& column) {
        const int kind = column.Kind();
        return kind == ColumnKind::Formula || kind == ColumnKind::Result ||
               kind == ColumnKind::CrossResult || kind == ColumnKind::Script;
    }

    void FormatRowsBelow() {
        const int top = m_last - m_below + 1;
        Select(m_book, top, m_left, m_last, m_right);
        ThinTopAndBottom.ApplyTo(m_book);
        for (int col = m_left; col <= m_right; ++col) {
            const Ref<IColumnInfoX> column = Column(col);
            if (!column || !InSet(col) || !HasTotal(*column))
                continue;
            const Ref<IZorStyle> style =
                column->Style().isEmpty() || !m_styles ? nullptr : m_styles(column->Style());
            for (int row = top; row <= m_last; ++row)
                FormatTotal(row, col, style);
        }
    }

    void FormatTotal(int row, int col, const Ref<IZorStyle>& style) {
        SelectCell(m_book, row, col);
        EditFormat(m_book, [&](IF1CellFormat& format) {
            format.SetFontSize(CaptionFontSize);
            format.SetFontBold(true);
            if (style)
                ApplyStyleToCellFormat(style, format, m_book);
        });
        if (m_book.Text(row, col).trimmed().isEmpty())
            m_book.SetActiveNumber(0);
        ThinGrid.ApplyTo(m_book);
    }

    IF1Book& m_book;
    const TColumnSet& m_set;
    const TStyleLookup& m_styles;
    const std::vector<Ref<IColumnInfoX>> m_columns;
    const int m_first;
    const int m_last;
    const int m_header;
    const int m_below;
    const int m_left;
    const int m_right;
};

void NumberColumns(IF1Book& book, TXLSTemplate& page) {
    if (page.Row <= 1)
        return;
    if (page.CopyTopRow < 2)
        throw Exception(u"Количество сдвигаемых строк над таблицей должно быть более 1"_s);
    const auto columns = page.Table()->Items();
    const int row = page.Row - 1;
    int number = 1;
    for (int col = page.LeftCol; col <= page.RightCol(); ++col) {
        SelectCell(book, row, col);
        EditFormat(book, [](IF1CellFormat& format) {
            format.SetFontSize(CaptionFontSize);
            format.SetHorizontalAlignment(F1HAlign::Center);
            format.SetVerticalAlignment(F1VAlign::Center);
        });
        BoxRange(book, row, col, row, col);
        const int index = col - page.LeftCol;
        if (index < int(columns.size()) && !columns[index]->Hidden())
            book.SetText(row, col, QString::number(number++));
    }
}

} // namespace

void SetBordersOfRange(IF1Book& book, int row1, int col1, int row2, int col2, int kind) {
    if (row1 < 1 || kind < 0 || kind >= int(std::size(KindBorders)))
        return;
    Select(book, row1, col1, std::max(row1, row2), col2);
    KindBorders[kind].ApplyTo(book);
}

void BoxRange(IF1Book& book, int row1, int col1, int row2, int col2) {
    if (row1 < 1)
        return;
    row2 = std::max(row1, row2);
    Select(book, row1, col1, row2, col2);
    TBorders{Thick, Keep, Keep, Keep, Keep, Black, Black, Black, Black, Black}.ApplyTo(book);
    Select(book, row1, col2 + 1, row2, col2 + 1);
    TBorders{Keep, Thick, Keep, Keep, Keep, Black, Black, KeepColor, KeepColor, KeepColor}.ApplyTo(
        book);
    if (col1 > 1) {
        Select(book, row1, col1 - 1, row2, col1 - 1);
        TBorders{Keep, Keep, Thick, Keep, Keep, Black, KeepColor, Black, KeepColor, KeepColor}
            .ApplyTo(book);
    }
    Select(book, row2 + 1, col1, row2 + 1, col2);
    TBorders{Keep, Keep, Keep, Thick, Keep, Black, KeepColor, KeepColor, Black, KeepColor}.ApplyTo(
        book);
    if (row1 > 1) {
        Select(book, row1 - 1, col1, row1 - 1, col2);
        TBorders{Keep, Keep, Keep, Keep, Thick, Black, KeepColor, KeepColor, KeepColor, Black}
            .ApplyTo(book);
    }
}

TColumnSet TableMasterColumns(const IF1Book& book, int mode) {
    TColumnSet set;
    if (mode == TableMasterMode::WholeTable) {
        set.set();
        set.reset(0);
    } else if (mode == TableMasterMode::SelectedColumns) {
        for (int i = 1; i <= book.SelectionCount(); ++i) {
            int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
            book.SelectionRange(i, row1, col1, row2, col2);
            if (row1 == row2 && col1 == col2)
                continue;
            for (int col = std::max(col1, 1); col <= std::min(col2, int(set.size()) - 1); ++col)
                set.set(col);
        }
    }
    return set;
}

void RunTableMaster(IF1Book& book, TXLSTemplate& page, int mode, const TColumnSet& columns,
                    const TStyleLookup& styles) {
    if (mode == TableMasterMode::NumberColumns)
        NumberColumns(book, page);
    else if (mode == TableMasterMode::WholeTable || mode == TableMasterMode::SelectedColumns)
        TTableLayout(book, page, columns, styles).Run();
}

std::vector<int> VisibleTableColumns(const IF1Book& book, TXLSTemplate& page) {
    std::vector<int> visible;
    const int end = page.LeftCol + page.Table()->Count();
    for (int col = page.LeftCol; col < end; ++col)
        if (!book.ColHidden(col))
            visible.push_back(col);
    return visible;
}

namespace {

/// The rows kept: those above the rows that move with the table, and those below them.
struct TTitleRows {
    int above = 0;
    int belowFirst = 0;
    int belowCount = 0;
};

TTitleRows TitleRows(const IF1Book& book, TXLSTemplate& page) {
    const int first = page.LastCopyRow() + 1;
    return {page.FirstCopyRow() - 1, first, std::max(book.LastUsedRow() - first + 1, 0)};
}

void CopyTitles(const TTitleRows& rows, IF1Book& dest, const Ref<IF1Book>& source, int destCol,
                int sourceCol) {
    CopyBookArea({1, sourceCol}, {1, destCol}, rows.above, false, dest, source, 1);
    CopyBookArea({rows.belowFirst, sourceCol}, {rows.belowFirst, destCol}, rows.belowCount, false,
                 dest, source, 1);
}

} // namespace

void BackupTitles(const Ref<IF1Book>& book, TXLSTemplate& page, IF1Book& scratch) {
    const TTitleRows rows = TitleRows(*book, page);
    const std::vector<int> visible = VisibleTableColumns(*book, page);
    for (int n = 0; n < int(visible.size()); ++n)
        CopyTitles(rows, scratch, book, page.LeftCol + n, visible[n]);
}

void RestoreTitles(IF1Book& book, TXLSTemplate& page, const Ref<IF1Book>& scratch) {
    const TTitleRows rows = TitleRows(book, page);
    const std::vector<int> visible = VisibleTableColumns(book, page);
    for (int n = 0; n < int(visible.size()); ++n)
        CopyTitles(rows, book, scratch, visible[n], page.LeftCol + n);
}

} // namespace tessara::sheet
