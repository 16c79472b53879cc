#include "platform/workbook/Sheet.h"

#include "platform/core/Errors.h"
#include "platform/workbook/Calculator.h"
#include "platform/workbook/Workbook.h"

#include <cmath>

namespace tessara::workbook {

namespace {

bool HasContents(TCellPos, const TCell& cell) {
    return cell.formula || !IsEmpty(cell.value);
}

void CheckValue(TCellPos pos, const TCellValue& value) {
    if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number))
        throw EConvertError(u"Недопустимое число в ячейке %1"_s.arg(CellName(pos)));
    if (const QString* text = std::get_if<QString>(&value); text && text->size() > MaxTextLength)
        throw EConvertError(
            u"Текст ячейки %1 длиннее %2 символов"_s.arg(CellName(pos)).arg(MaxTextLength));
}

} // namespace

TSheet::TSheet(TWorkbook& book, QString name) : m_book(book), m_name(std::move(name)) {}

CellType TSheet::Type(TCellPos pos) const {
    static constexpr CellType ByAlternative[] = {CellType::Empty, CellType::Number, CellType::Text,
                                                 CellType::Boolean, CellType::Error};
    const TCell* cell = m_cells.Find(pos);
    if (!cell)
        return CellType::Empty;
    return cell->formula ? CellType::Formula : ByAlternative[cell->value.index()];
}

TCellValue TSheet::Value(TCellPos pos) const {
    const TCell* cell = m_cells.Find(pos);
    return cell ? CurrentValue(*this, pos, *cell) : TCellValue();
}

QString TSheet::DisplayText(TCellPos pos) const {
    return m_book.Formats().NumberFormatAt(FormatIndex(pos)).Render(Value(pos));
}

void TSheet::SetValue(TCellPos pos, TCellValue value) {
    CheckValue(pos, value);
    TCell& cell = Obtain(pos);
    cell.value = std::move(value);
    cell.formula.reset();
    if (IsEmpty(cell.value))
        DropIfPlain(pos);
    m_book.Invalidate();
}

QString TSheet::FormulaText(TCellPos pos) const {
    const TCell* cell = m_cells.Find(pos);
    return cell && cell->formula ? cell->formula->Text() : QString();
}

void TSheet::SetFormula(TCellPos pos, QStringView text) {
    TFormula formula = TFormula::Parse(text);
    if (formula.Text() != FormulaText(pos))
        SetFormula(pos, std::move(formula), CellError::NotAvailable);
}

void TSheet::SetFormula(TCellPos pos, TFormula formula, TCellValue result) {
    CheckValue(pos, result);
    TCell& cell = Obtain(pos);
    cell.value = std::move(result);
    cell.formula = std::make_shared<const TFormula>(std::move(formula));
    m_book.Invalidate();
}

int TSheet::FormatIndex(TCellPos pos) const {
    const TCell* cell = m_cells.Find(pos);
    return cell ? cell->format : InheritedFormat(pos);
}

const TCellFormat& TSheet::Format(TCellPos pos) const {
    return m_book.Formats().At(FormatIndex(pos));
}

void TSheet::SetFormatIndex(const TCellRange& range, int format) {
    CheckRange(range);
    CheckIndex(format, m_book.Formats().Count());
    if (range.IsWholeRows() || range.IsWholeCols())
        return SetLineFormats(range, format);
    // A place without a cell that inherits the format already needs nothing, so the work follows
    // the cells and the formatted lines rather than the area: clearing the formats of a wide range
    // of a sparse sheet stays quick.
    for (const TCellPos pos : m_cells.Positions(range))
        SetCellFormat(pos, format);
    std::vector<int> otherCols;
    for (int col = range.left; col <= range.right; ++col) {
        if (m_cols.At(col).format != format)
            otherCols.push_back(col);
    }
    for (int row = range.top; row <= range.bottom; ++row) {
        // A row's own format covers the columns'.
        const int rowFormat = m_rows.At(row).format;
        if (rowFormat == TFormatTable::Default) {
            for (const int col : otherCols)
                SetCellFormat({row, col}, format);
        } else if (rowFormat != format) {
            for (int col = range.left; col <= range.right; ++col)
                SetCellFormat({row, col}, format);
        }
    }
}

void TSheet::SetFormat(const TCellRange& range, const TCellFormat& format) {
    SetFormatIndex(range, m_book.Formats().Add(format));
}

void TSheet::Clear(const TCellRange& range, ClearMode mode) {
    CheckRange(range);
    if (mode != ClearMode::Formats) {
        for (const TCellPos pos : m_cells.Positions(range))
            SetValue(pos, {});
    }
    if (mode != ClearMode::Contents) {
        SetFormatIndex(range, TFormatTable::Default);
        m_merges.Remove(range);
    }
}

void TSheet::InsertRange(const TCellRange& range, Axis axis) {
    const TRangeShift shift(TRangeShift::Kind::Insert, range, axis);
    if (const auto* lost = m_cells.FindIf(shift.Dropped(), shift.Dropped().TopLeft(), HasContents))
        throw Exception(
            u"Вставка невозможна: ячейка %1 выйдет за пределы листа"_s.arg(CellName(lost->first)));
    Apply(shift);
}

void TSheet::DeleteRange(const TCellRange& range, Axis axis) {
    Apply(TRangeShift(TRangeShift::Kind::Delete, range, axis));
}

void TSheet::CopyRange(const TSheet& source, const TCellRange& range, TCellPos target) {
    CheckRange(range);
    CheckRange(TCellRange::Cell(target));
    const int rows = target.row - range.top;
    const int cols = target.col - range.left;
    std::vector<TCellStore::Entry> cells;
    source.m_cells.ForEach(range,
                           [&](TCellPos pos, const TCell& cell) { cells.emplace_back(pos, cell); });
    const std::vector<TCellRange> merges = source.m_merges.In(range);

    const TCellRange area = range.Translated(rows, cols);
    CheckRange(area);
    for (const TCellRange& merge : m_merges.In(area)) {
        if (area.Contains(merge))
            m_merges.Remove(merge);
    }
    Clear(area, ClearMode::Contents);
    SetFormatIndex(area, TFormatTable::Default);
    for (const auto& [from, cell] : cells) {
        TCell& copy = Obtain({from.row + rows, from.col + cols});
        copy.value = cell.value;
        copy.format = m_book.Formats().Add(source.m_book.Formats().At(cell.format));
        if (cell.formula)
            copy.formula = std::make_shared<const TFormula>(cell.formula->Copied(rows, cols));
    }
    for (const TCellRange& merge : merges) {
        if (range.Contains(merge))
            m_merges.Add(merge.Translated(rows, cols));
    }
    m_book.Invalidate();
}

TCell& TSheet::Obtain(TCellPos pos) {
    CheckRange(TCellRange::Cell(pos));
    return m_cells.Obtain(pos, InheritedFormat(pos));
}

void TSheet::DropIfPlain(TCellPos pos) {
    const TCell& cell = *m_cells.Find(pos);
    if (!HasContents(pos, cell) && cell.format == InheritedFormat(pos))
        m_cells.Erase(pos);
}

int TSheet::InheritedFormat(TCellPos pos) const {
    const int rowFormat = m_rows.At(pos.row).format;
    return rowFormat != TFormatTable::Default ? rowFormat : m_cols.At(pos.col).format;
}

void TSheet::SetCellFormat(TCellPos pos, int format) {
    TCell& cell = Obtain(pos);
    cell.format = format;
    if (!HasContents(pos, cell))
        DropIfPlain(pos);
}

/// A row's format covers a column's, so formatted rows get cells where the columns cross them.
void TSheet::SetLineFormats(const TCellRange& range, int format) {
    const auto setLines = [](TLines& lines, int first, int last, int lineFormat) {
        for (int index = first; index <= last; ++index) {
            TLine line = lines.At(index);
            line.format = lineFormat;
            lines.Set(index, line);
        }
    };
    if (range.IsWholeRows())
        setLines(m_rows, range.top, range.bottom,
                 range.IsWholeCols() ? TFormatTable::Default : format);
    if (range.IsWholeCols()) {
        setLines(m_cols, range.left, range.right, format);
        for (const auto& [row, line] : m_rows.Customized()) {
            if (line.format != TFormatTable::Default)
                SetFormatIndex({row, range.left, row, range.right}, format);
        }
    }
    for (const TCellPos pos : m_cells.Positions(range))
        SetCellFormat(pos, format);
}

void TSheet::Apply(const TRangeShift& shift) {
    m_cells.Apply(shift);
    m_merges.Apply(shift);
    m_rows.Apply(shift);
    m_cols.Apply(shift);
    for (std::optional<TCellRange>* range :
         {&m_pageSetup.printArea, &m_pageSetup.titleRows, &m_pageSetup.titleCols}) {
        if (*range)
            *range = shift.Apply(**range);
    }
    m_book.FollowShift(*this, shift);
}

void TSheet::RewriteReferences(const TFormula::ReferenceEdit& edit) {
    m_cells.ForEach(TCellRange::All(), [&](TCellPos pos, const TCell& cell) {
        if (cell.formula)
            Obtain(pos).formula = std::make_shared<const TFormula>(cell.formula->Rewritten(edit));
    });
}

} // namespace tessara::workbook
