#include "platform/workbook/Merges.h"

namespace tessara::workbook {

std::optional<TCellRange> TMerges::At(TCellPos pos) const {
    const std::vector<TCellRange> found = In(TCellRange::Cell(pos));
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<TCellRange> TMerges::In(const TCellRange& range) const {
    std::vector<TCellRange> found;
    for (auto column = m_columns.lower_bound(range.left);
         column != m_columns.end() && column->first <= range.right; ++column) {
        const auto& [col, merges] = *column;
        for (auto merge = merges.lower_bound(range.top);
             merge != merges.end() && merge->second.top <= range.bottom; ++merge) {
            if (col == std::max(merge->second.left, range.left))
                found.push_back(merge->second);
        }
    }
    return found;
}

void TMerges::Add(const TCellRange& range) {
    CheckRange(range);
    Remove(range);
    if (range.IsCell())
        return;
    for (int col = range.left; col <= range.right; ++col)
        m_columns[col].emplace(range.bottom, range);
}

void TMerges::Remove(const TCellRange& range) {
    for (const TCellRange& merge : In(range)) {
        for (int col = merge.left; col <= merge.right; ++col)
            m_columns[col].erase(merge.bottom);
    }
}

void TMerges::Apply(const TRangeShift& shift) {
    const std::vector<TCellRange> affected = In(shift.Affected());
    Remove(shift.Affected());
    for (const TCellRange& merge : affected) {
        if (const auto moved = shift.Apply(merge); moved && !shift.Tears(merge))
            Add(*moved);
    }
}

} // namespace tessara::workbook
