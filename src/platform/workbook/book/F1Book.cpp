#include "platform/workbook/book/F1Book.h"

#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/workbook/XlsFile.h"
#include "platform/workbook/xls/BookReader.h"
#include "platform/workbook/xls/BookWriter.h"

#include <cmath>

#include <atomic>

namespace tessara::workbook {

namespace {

/// The first free name is never one that a caller copies in: see ClearBook.
const QString ClearedSheetName = u"~Лист~"_s;

int TwipsOfPoints(int points) {
    return std::abs(points) * TwipsPerPoint;
}

} // namespace

TF1Book& BookOf(const Ref<IF1Book>& book) {
    auto* found = book ? dynamic_cast<TF1Book*>(book.Get()) : nullptr;
    if (!found)
        throw Exception(u"Книга не задана"_s, HResult::InvalidArgument);
    return *found;
}

quint64 TF1Book::NextRevision() {
    static std::atomic<quint64> last{0};
    return ++last;
}

TF1Book::TF1Book() : m_events(AddConnectionPoint(IF1BookEvents::Members(), SinkCount::Many)) {}

void TF1Book::NeedsWindow() {
    throw Exception(u"Книга не может показать окно"_s, HResult::NotImplemented);
}

void TF1Book::Flush() {
    const unsigned kinds = std::exchange(m_pending, 0);
    if (kinds == 0)
        return;
    if (kinds & (ContentsChanged | FormatsChanged | LayoutChanged))
        m_modified = true;
    Fire(OnViewChange, kinds);
    if (kinds & SelectionChanged)
        m_events.FireById(F1BookEvent::SelChange, {});
    if (kinds & ContentsChanged)
        m_events.FireById(F1BookEvent::Change, {});
    if (kinds & (FormatsChanged | LayoutChanged))
        m_events.FireById(F1BookEvent::FormatChange, {});
}

void TF1Book::SetRepaintEnabled(bool on) {
    m_repaint = on;
    if (on)
        Fire(OnViewChange, LayoutChanged);
}

// Sheets

void TF1Book::SetSheetCount(int count) {
    if (count < 1 || count > 255)
        throw Exception(u"Недопустимое число листов: %1"_s.arg(count), HResult::InvalidArgument);
    Change(LayoutChanged, [&] {
        while (m_book->SheetCount() < count)
            m_book->AddSheet();
        while (m_book->SheetCount() > count) {
            m_pageAttributes.erase(&m_book->Sheet(m_book->SheetCount()));
            m_book->DeleteSheet(m_book->SheetCount());
        }
        m_activeSheet = std::min(m_activeSheet, count);
    });
}

void TF1Book::SetActiveSheet(int sheet) {
    CheckIndex(sheet - 1, SheetCount());
    if (sheet == m_activeSheet)
        return;
    Change(SelectionChanged | LayoutChanged, [&] {
        m_activeSheet = sheet;
        m_selection = {};
    });
}

QString TF1Book::SheetName(int sheet) const {
    CheckIndex(sheet - 1, SheetCount());
    return m_book->Sheet(sheet).Name();
}

void TF1Book::SetSheetName(int sheet, const QString& name) {
    CheckIndex(sheet - 1, SheetCount());
    if (m_book->Sheet(sheet).Name() == name)
        return;
    Change(LayoutChanged, [&] { m_book->RenameSheet(sheet, name); });
}

void TF1Book::ClearBook() {
    auto book = std::make_unique<TWorkbook>();
    const TCellFont font = m_book->Formats().At(TFormatTable::Default).font;
    book->Formats().SetDefaultFont(font.name, font.height);
    book->RenameSheet(1, ClearedSheetName);
    ReplaceBook(std::move(book));
    m_pageAttributes.clear();
}

void TF1Book::ReplaceBook(std::unique_ptr<TWorkbook> book) {
    Change(SelectionChanged | ContentsChanged | FormatsChanged | LayoutChanged, [&] {
        m_book = std::move(book);
        m_activeSheet = 1;
        m_selection = {};
        m_pageAttributes.clear();
    });
}

// Cells

QString TF1Book::Formula(int row, int col) const {
    return Sheet().FormulaText({row, col});
}

void TF1Book::SetFormula(int row, int col, const QString& formula) {
    Change(ContentsChanged, [&] {
        if (formula.trimmed().isEmpty())
            Sheet().SetValue({row, col}, {});
        else
            Sheet().SetFormula({row, col}, formula);
    });
    KeepRowsFitted(row, row);
}

QString TF1Book::Text(int row, int col) const {
    const TCellPos pos{row, col};
    return Sheet().Type(pos) == workbook::CellType::Empty ? QString()
                                                          : ValueText(Sheet().Value(pos));
}

void TF1Book::SetText(int row, int col, const QString& text) {
    TCellValue value;
    if (const auto number = TryStrToFloat(text.trimmed()))
        value = *number;
    else if (!text.isEmpty())
        value = text;
    Change(ContentsChanged, [&] { Sheet().SetValue({row, col}, std::move(value)); });
    KeepRowsFitted(row, row);
}

void TF1Book::SetActiveNumber(double value) {
    Change(ContentsChanged, [&] { Sheet().SetValue(m_selection.active, value); });
}

int TF1Book::CellType(int row, int col) const {
    const TCellPos pos{row, col};
    const workbook::CellType type = Sheet().Type(pos);
    if (type == workbook::CellType::Empty)
        return F1CellType::Empty;
    const int formula = type == workbook::CellType::Formula ? F1CellType::Formula : 0;
    const TCellValue value = Sheet().Value(pos);
    const int kind = std::holds_alternative<double>(value)      ? F1CellType::Number
                     : std::holds_alternative<QString>(value)   ? F1CellType::Text
                     : std::holds_alternative<bool>(value)      ? F1CellType::Boolean
                     : std::holds_alternative<CellError>(value) ? F1CellType::Error
                                                                : F1CellType::Empty;
    return formula | kind;
}

double TF1Book::Number(int row, int col) const {
    const TCellValue value = Sheet().Value({row, col});
    if (const double* number = std::get_if<double>(&value))
        return *number;
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    return 0;
}

QString TF1Book::FormattedText(int row, int col) const {
    return Sheet().DisplayText({row, col});
}

int TF1Book::FirstUsedCol() const {
    const auto used = Sheet().Cells().UsedRange();
    return used ? used->left : 0;
}

int TF1Book::FirstUsedRow() const {
    const auto used = Sheet().Cells().UsedRange();
    return used ? used->top : 0;
}

int TF1Book::LastUsedCol() const {
    const auto used = Sheet().Cells().UsedRange();
    return used ? used->right : 0;
}

int TF1Book::LastUsedRow() const {
    const auto used = Sheet().Cells().UsedRange();
    return used ? used->bottom : 0;
}

int TF1Book::LastColOfRow(int row) const {
    return Sheet().Cells().LastCol(row);
}

namespace {

/// A range of the members' form: 0 on both ends of rows or columns stands for all of them.
TCellRange MemberRange(int row1, int col1, int row2, int col2) {
    TCellRange range{row1, col1, row2, col2};
    if (row1 <= 0 && row2 <= 0)
        range.top = 1, range.bottom = MaxRows;
    if (col1 <= 0 && col2 <= 0)
        range.left = 1, range.right = MaxCols;
    CheckRange(range);
    return range;
}

Axis AxisOf(const TCellRange& range, int shift) {
    if (range.IsWholeRows())
        return Axis::Rows;
    if (range.IsWholeCols())
        return Axis::Cols;
    if (shift == F1Shift::Vertical)
        return Axis::Rows;
    if (shift == F1Shift::Horizontal)
        return Axis::Cols;
    throw Exception(u"Неизвестный способ сдвига ячеек: %1"_s.arg(shift), HResult::InvalidArgument);
}

/// Puts the page breaks back where they stood before cells moved.
class TKeptBreaks {
public:
    explicit TKeptBreaks(TSheet& sheet)
        : m_sheet(sheet), m_rows(sheet.Rows().PageBreaks()), m_cols(sheet.Cols().PageBreaks()) {}
    void Restore() {
        Put(m_sheet.Rows(), m_rows);
        Put(m_sheet.Cols(), m_cols);
    }

private:
    static void Put(TLines& lines, const std::set<int>& breaks) {
        for (const int line : std::set<int>(lines.PageBreaks()))
            lines.SetPageBreak(line, false);
        for (const int line : breaks)
            lines.SetPageBreak(line, true);
    }
    TSheet& m_sheet;
    std::set<int> m_rows;
    std::set<int> m_cols;
};

} // namespace

void TF1Book::ClearRange(int row1, int col1, int row2, int col2, int mode) {
    const TCellRange range = MemberRange(row1, col1, row2, col2);
    const ClearMode clear = mode == F1Clear::All       ? ClearMode::All
                            : mode == F1Clear::Formats ? ClearMode::Formats
                            : mode == F1Clear::Contents
                                ? ClearMode::Contents
                                : throw Exception(u"Неизвестный способ очистки: %1"_s.arg(mode),
                                                  HResult::InvalidArgument);
    const unsigned kinds = (clear != ClearMode::Formats ? ContentsChanged : 0) |
                           (clear != ClearMode::Contents ? FormatsChanged : 0);
    Change(kinds, [&] { Sheet().Clear(range, clear); });
}

void TF1Book::InsertRange(int row1, int col1, int row2, int col2, int shift) {
    const TCellRange range = MemberRange(row1, col1, row2, col2);
    const Axis axis = AxisOf(range, shift);
    Change(ContentsChanged | FormatsChanged | LayoutChanged, [&] {
        TKeptBreaks breaks(Sheet());
        Sheet().InsertRange(range, axis);
        breaks.Restore();
    });
}

void TF1Book::DeleteRange(int row1, int col1, int row2, int col2, int shift) {
    const TCellRange range = MemberRange(row1, col1, row2, col2);
    const Axis axis = AxisOf(range, shift);
    Change(ContentsChanged | FormatsChanged | LayoutChanged, [&] {
        TKeptBreaks breaks(Sheet());
        Sheet().DeleteRange(range, axis);
        breaks.Restore();
        m_selection.active = {std::min(m_selection.active.row, MaxRows),
                              std::min(m_selection.active.col, MaxCols)};
    });
}

void TF1Book::CopyRange(int row1, int col1, int, int, const Ref<IF1Book>& source, int sourceRow1,
                        int sourceCol1, int sourceRow2, int sourceCol2) {
    const TF1Book& from = BookOf(source);
    const TCellRange range = MemberRange(sourceRow1, sourceCol1, sourceRow2, sourceCol2);
    const TCellPos target{std::max(row1, 1), std::max(col1, 1)};
    CheckRange(range.Translated(target.row - range.top, target.col - range.left));
    Change(ContentsChanged | FormatsChanged,
           [&] { Sheet().CopyRange(from.Sheet(), range, target); });
}

// Lines

int TF1Book::DigitWidth() const {
    const int twips = m_book->Formats().At(TFormatTable::Default).font.height;
    // The digits of the sans-serif faces are 0.556 of the size wide.
    return std::max(1, static_cast<int>(std::lround(twips / 20.0 * 96 / 72 * 0.556)));
}

int TF1Book::ColWidth(int col) const {
    CheckIndex(col - 1, MaxCols);
    return static_cast<int>(std::lround(Sheet().Cols().Size(col) * DigitWidth() * 15 / 256.0));
}

void TF1Book::SetColWidth(int col, int twips) {
    CheckIndex(col - 1, MaxCols);
    const int units =
        static_cast<int>(std::lround(std::max(twips, 0) * 256.0 / (DigitWidth() * 15)));
    if (units == Sheet().Cols().Size(col) && !ColHidden(col))
        return;
    Change(LayoutChanged, [&] { Sheet().Cols().SetSize(col, units); });
}

int TF1Book::RowHeight(int row) const {
    CheckIndex(row - 1, MaxRows);
    return Sheet().Rows().Size(row);
}

void TF1Book::SetRowHeight(int row, int twips) {
    CheckIndex(row - 1, MaxRows);
    if (twips == Sheet().Rows().Size(row) && !RowHidden(row))
        return;
    Change(LayoutChanged, [&] {
        TLine line = Sheet().Rows().At(row);
        line.fitted = false;
        Sheet().Rows().Set(row, line);
        Sheet().Rows().SetSize(row, std::max(twips, 0));
    });
}

bool TF1Book::ColHidden(int col) const {
    return Sheet().Cols().At(col).hidden;
}

void TF1Book::SetColHidden(int col, bool hidden) {
    CheckIndex(col - 1, MaxCols);
    if (ColHidden(col) != hidden)
        Change(LayoutChanged, [&] { Sheet().Cols().SetHidden(col, hidden); });
}

bool TF1Book::RowHidden(int row) const {
    return Sheet().Rows().At(row).hidden;
}

void TF1Book::SetRowHidden(int row, bool hidden) {
    CheckIndex(row - 1, MaxRows);
    if (RowHidden(row) != hidden)
        Change(LayoutChanged, [&] { Sheet().Rows().SetHidden(row, hidden); });
}

namespace {

/// Without the fonts: a line of the cell's font and, wrapped, as many as its width needs.
int EstimatedRowHeight(const TSheet& sheet, int row, int digitWidth) {
    int height = sheet.Rows().DefaultSize();
    const int lastCol = sheet.Cells().LastCol(row);
    sheet.Cells().ForEach({row, 1, row, std::max(lastCol, 1)}, [&](TCellPos pos, const TCell&) {
        const TCellFormat& format = sheet.Format(pos);
        const int lineTwips = format.font.height * 6 / 5;
        int lines = 1;
        if (format.wrap) {
            const double charPixels = format.font.height / 20.0 * 96 / 72 * 0.5;
            const double textPixels = sheet.DisplayText(pos).size() * charPixels;
            const double colPixels =
                std::max(1.0, sheet.Cols().Size(pos.col) * digitWidth / 256.0 - 4);
            lines = std::max(1, static_cast<int>(std::ceil(textPixels / colPixels)));
        }
        height = std::max(height, lines * lineTwips + 30);
    });
    return height;
}

} // namespace

void TF1Book::FitRow(int row) {
    const int height =
        MeasureRow ? MeasureRow(Sheet(), row) : EstimatedRowHeight(Sheet(), row, DigitWidth());
    TLine line = Sheet().Rows().At(row);
    line.size = height;
    line.fitted = true;
    Sheet().Rows().Set(row, line);
}

void TF1Book::FitRowHeights(int row1, int col1, int row2, int col2, bool fitColumns) {
    const TCellRange range = MemberRange(row1, col1, row2, col2);
    Change(LayoutChanged, [&] {
        if (fitColumns) {
            for (int col = range.left; col <= range.right; ++col) {
                int widest = 0;
                Sheet().Cells().ForEach(
                    {range.top, col, range.bottom, col}, [&](TCellPos pos, const TCell&) {
                        widest = std::max<int>(widest, Sheet().DisplayText(pos).size());
                    });
                if (widest > 0 && !Sheet().Format({range.top, col}).wrap)
                    Sheet().Cols().SetSize(col, std::min(255, widest + 1) * 256);
            }
        }
        const int last = std::min(range.bottom, std::max(LastUsedRow(), range.top));
        for (int row = range.top; row <= last; ++row)
            FitRow(row);
    });
}

void TF1Book::SetSelectionAutoFit(bool on) {
    Change(LayoutChanged, [&] {
        for (const TCellRange& range : m_selection.ranges) {
            const int last = std::min(range.bottom, std::max(LastUsedRow(), range.top));
            for (int row = range.top; row <= last; ++row) {
                if (on) {
                    FitRow(row);
                } else {
                    TLine line = Sheet().Rows().At(row);
                    line.fitted = false;
                    Sheet().Rows().Set(row, line);
                }
            }
        }
    });
}

void TF1Book::KeepRowsFitted(int row1, int row2) {
    for (int row = row1; row <= row2; ++row) {
        if (Sheet().Rows().At(row).fitted)
            Change(LayoutChanged, [&] { FitRow(row); });
    }
}

void TF1Book::Recalc() {
    // Results are calculated when they are asked for; a repaint asks for them all.
    Announce(ContentsChanged);
}

// Page breaks

void TF1Book::AddColPageBreak(int col) {
    CheckIndex(col - 1, MaxCols);
    Change(FormatsChanged, [&] { Sheet().Cols().SetPageBreak(col, true); });
}

void TF1Book::AddRowPageBreak(int row) {
    CheckIndex(row - 1, MaxRows);
    Change(FormatsChanged, [&] { Sheet().Rows().SetPageBreak(row, true); });
}

void TF1Book::RemoveRowPageBreak(int row) {
    if (Sheet().Rows().PageBreaks().contains(row))
        Change(FormatsChanged, [&] { Sheet().Rows().SetPageBreak(row, false); });
}

namespace {

int NextBreak(const std::set<int>& breaks, int index) {
    const auto found = breaks.lower_bound(index);
    return found == breaks.end() ? 0 : *found;
}

} // namespace

int TF1Book::NextColPageBreak(int col) const {
    return NextBreak(Sheet().Cols().PageBreaks(), col);
}

int TF1Book::NextRowPageBreak(int row) const {
    return NextBreak(Sheet().Rows().PageBreaks(), row);
}

// Fonts

QString TF1Book::DefaultFontName() const {
    return m_book->Formats().At(TFormatTable::Default).font.name;
}

void TF1Book::SetDefaultFontName(const QString& name) {
    SetDefaultFont(name, DefaultFontSize());
}

int TF1Book::DefaultFontSize() const {
    return m_book->Formats().At(TFormatTable::Default).font.height / TwipsPerPoint;
}

void TF1Book::SetDefaultFontSize(int size) {
    SetDefaultFont(DefaultFontName(), size);
}

void TF1Book::SetDefaultFont(const QString& name, int size) {
    if (name.trimmed().isEmpty() || size == 0 || std::abs(size) > 409)
        throw Exception(u"Недопустимый шрифт: \"%1\", %2"_s.arg(name).arg(size),
                        HResult::InvalidArgument);
    if (name == DefaultFontName() && std::abs(size) == DefaultFontSize())
        return;
    Change(FormatsChanged | LayoutChanged,
           [&] { m_book->Formats().SetDefaultFont(name, TwipsOfPoints(size)); });
}

// Files and streams

int TF1Book::ReadFile(const QString& fileName) {
    ReplaceBook(LoadXlsFile(fileName));
    MarkReadPageAttributes();
    return 1;
}

void TF1Book::WriteFile(const QString& fileName) {
    SaveXlsFile(*m_book, fileName);
}

QByteArray TF1Book::SaveToBytes() const {
    if (m_book->SheetCount() == 1)
        return xls::WriteBook(*m_book);
    // The other sheets are dropped from a copy, which keeps the names and formats of the book.
    auto copy = xls::ReadBook(xls::WriteBook(*m_book));
    for (int sheet = copy->SheetCount(); sheet >= 1; --sheet) {
        if (sheet != m_activeSheet)
            copy->DeleteSheet(sheet);
    }
    return xls::WriteBook(*copy);
}

void TF1Book::LoadFromBytes(const QByteArray& records) {
    ReplaceBook(xls::ReadBook(records));
    MarkReadPageAttributes();
}

// Windows: the control that shows the book supplies them.

int TF1Book::DrawPage(QPainter&, int) {
    NeedsWindow();
}

void TF1Book::FormatCellsDialog(int) {
    NeedsWindow();
}

void TF1Book::BorderDialog() {
    NeedsWindow();
}

void TF1Book::PageSetupDialog(int) {
    NeedsWindow();
}

void TF1Book::PreviewDialog() {
    NeedsWindow();
}

void TF1Book::PasteClipboard() {
    NeedsWindow();
}

} // namespace tessara::workbook
