#include "platform/core/Errors.h"
#include "platform/workbook/Reference.h"
#include "platform/workbook/book/F1Book.h"

namespace tessara::workbook {

QString RangesText(const std::vector<TCellRange>& ranges) {
    QStringList parts;
    for (const TCellRange& range : ranges) {
        TReference reference = TReference::Absolute(range);
        reference.isArea = !range.IsCell() || range.IsWholeRows() || range.IsWholeCols();
        parts << reference.Text();
    }
    return parts.join(u',');
}

std::vector<TCellRange> ParseRanges(QStringView text) {
    std::vector<TCellRange> ranges;
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return ranges;
    for (const QString& part : trimmed.split(u',')) {
        const QString item = part.trimmed();
        qsizetype position = 0;
        const auto reference = TReference::Read(item, position);
        if (!reference || position != item.size() || !reference->sheet.isEmpty())
            throw Exception(u"Неверная ссылка на ячейки: \"%1\""_s.arg(text),
                            HResult::InvalidArgument);
        TReference normal = *reference;
        normal.Normalize();
        ranges.push_back(normal.range);
    }
    return ranges;
}

TCellRange TF1Book::CoverMerges(TCellRange range) const {
    // Whole lines stay as the headers chose them.
    if (range.IsWholeRows() || range.IsWholeCols())
        return range;
    // Growing over one merge may reach another.
    for (bool grown = true; grown;) {
        grown = false;
        for (const TCellRange& merge : Sheet().Merges().In(range)) {
            const TCellRange wider{std::min(range.top, merge.top), std::min(range.left, merge.left),
                                   std::max(range.bottom, merge.bottom),
                                   std::max(range.right, merge.right)};
            if (wider != range) {
                range = wider;
                grown = true;
            }
        }
    }
    return range;
}

void TF1Book::Select(TSelection selection) {
    Change(SelectionChanged, [&] { m_selection = std::move(selection); });
}

TSelection TF1Book::SelectionOf(int row1, int col1, int row2, int col2) const {
    TCellRange range{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2),
                     std::max(col1, col2)};
    if (range.top <= 0)
        range.top = 1, range.bottom = MaxRows;
    if (range.left <= 0)
        range.left = 1, range.right = MaxCols;
    CheckRange(range);
    range = CoverMerges(range);
    return {{range}, range.TopLeft()};
}

void TF1Book::SetSelection(int row1, int col1, int row2, int col2) {
    Select(SelectionOf(row1, col1, row2, col2));
}

void TF1Book::AddSelection(int row1, int col1, int row2, int col2) {
    TSelection added = SelectionOf(row1, col1, row2, col2);
    TSelection selection = m_selection;
    selection.ranges.push_back(added.ranges.front());
    selection.active = added.active;
    Select(std::move(selection));
}

namespace {

/// Whole columns start at row 0, whole rows at column 0.
int StartRow(const TCellRange& range) {
    return range.IsWholeCols() ? 0 : range.top;
}

int StartCol(const TCellRange& range) {
    return range.IsWholeRows() ? 0 : range.left;
}

} // namespace

int TF1Book::SelStartCol() const {
    return StartCol(m_selection.ranges.back());
}

int TF1Book::SelStartRow() const {
    return StartRow(m_selection.ranges.back());
}

int TF1Book::SelEndCol() const {
    return m_selection.ranges.back().right;
}

int TF1Book::SelEndRow() const {
    return m_selection.ranges.back().bottom;
}

void TF1Book::SelectionRange(int index, int& row1, int& col1, int& row2, int& col2) const {
    CheckIndex(index - 1, SelectionCount());
    const TCellRange& range = m_selection.ranges[index - 1];
    row1 = StartRow(range);
    col1 = StartCol(range);
    row2 = range.bottom;
    col2 = range.right;
}

} // namespace tessara::workbook
