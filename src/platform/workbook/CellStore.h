#pragma once

#include "platform/workbook/CellValue.h"
#include "platform/workbook/RangeShift.h"

#include <map>
#include <memory>

namespace tessara::workbook {

class TFormula;

struct TCell {
    /// With a formula, its last result; TSheet::Value gives the current one.
    mutable TCellValue value;
    std::shared_ptr<const TFormula> formula;
    int format = 0;
    /// The book's revision for which the result was calculated.
    mutable quint64 calculatedAt = 0;
};

/// The cells of a sheet that hold a value, a formula or a format.
class TCellStore {
public:
    using Entry = std::pair<const TCellPos, TCell>;

    const TCell* Find(TCellPos pos) const;

    /// The smallest range around all cells; nothing for an empty sheet.
    std::optional<TCellRange> UsedRange() const;

    /// 0 for an empty row.
    int LastCol(int row) const;

    /// The first cell of the range, row by row from `from`, that the predicate accepts.
    template <class Predicate>
    const Entry* FindIf(const TCellRange& range, TCellPos from, Predicate accepts) const {
        auto entry = m_cells.lower_bound(from);
        while (entry != m_cells.end() && entry->first.row <= range.bottom) {
            const auto [row, col] = entry->first;
            if (col < range.left || col > range.right)
                entry = m_cells.lower_bound({col < range.left ? row : row + 1, range.left});
            else if (accepts(entry->first, entry->second))
                return &*entry;
            else
                ++entry;
        }
        return nullptr;
    }

    /// Calls `visit(pos, cell)` for the cells of the range, row by row.
    template <class Visitor>
    void ForEach(const TCellRange& range, Visitor visit) const {
        FindIf(range, range.TopLeft(), [&](TCellPos pos, const TCell& cell) {
            visit(pos, cell);
            return false;
        });
    }

    std::vector<TCellPos> Positions(const TCellRange& range) const;

    /// The cell, created with `format` when there is none.
    TCell& Obtain(TCellPos pos, int format);
    void Erase(TCellPos pos);
    void Apply(const TRangeShift& shift);

private:
    void CountInColumn(int col, int change);

    std::map<TCellPos, TCell> m_cells;
    std::map<int, int> m_cellsInColumn;
};

} // namespace tessara::workbook
