#pragma once

#include "platform/workbook/CellValue.h"
#include "platform/workbook/RangeShift.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tessara::workbook {

class TFormula;

/// Asks the processor to bring every cache line that the bytes lie on into its cache; changes
/// nothing. A block that does not start on a line also reaches into the line after its last one.
inline void FetchBytes(const void* data, size_t bytes) {
    constexpr uintptr_t Line = 64;
    const auto start = reinterpret_cast<uintptr_t>(data);
    for (uintptr_t line = start & ~(Line - 1); line < start + bytes; line += Line)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

struct TCell {
    /// With a formula, its last result; TSheet::Value gives the current one.
    mutable TCellValue value;
    std::shared_ptr<const TFormula> formula;
    int format = 0;
    /// The book's revision for which the result was calculated.
    mutable quint64 calculatedAt = 0;
};

/// The cells of a sheet that hold a value, a formula or a format. A cell is found through its row
/// without a search, and the cells of a row lie side by side, so that a long chain of formulas
/// stays fast. Adding or removing a cell may move the others of its row.
class TCellStore {
public:
    using Entry = std::pair<TCellPos, TCell>;

    const TCell* Find(TCellPos pos) const;

    /// The smallest range around all cells; nothing for an empty sheet.
    std::optional<TCellRange> UsedRange() const;

    /// 0 for an empty row.
    int LastCol(int row) const;

    /// The first cell of the range, row by row from `from`, that the predicate accepts.
    template <class Predicate>
    const Entry* FindIf(const TCellRange& range, TCellPos from, Predicate accepts) const {
        const int first = std::max(from.row, range.top);
        const int last = std::min(range.bottom, static_cast<int>(m_rows.size()));
        const auto search = [&](int row) -> const Entry* {
            const Row& cells = m_rows[row - 1];
            const int left = row == from.row ? std::max(from.col, range.left) : range.left;
            for (auto entry = LowerBound(cells, left);
                 entry != cells.end() && entry->first.col <= range.right; ++entry) {
                if (accepts(entry->first, entry->second))
                    return &*entry;
            }
            return nullptr;
        };
        // A few rows are looked at directly; many, through the rows that have cells.
        if (last - first < DirectRows) {
            for (int row = first; row <= last; ++row) {
                if (const Entry* found = search(row))
                    return found;
            }
            return nullptr;
        }
        for (auto row = m_rowsInUse.lower_bound(first); row != m_rowsInUse.end() && *row <= last;
             ++row) {
            if (const Entry* found = search(*row))
                return found;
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

    /// Asks the processor to bring the cells of the row into its cache; changes nothing.
    void FetchRow(int row) const {
        if (row < 1 || row > static_cast<int>(m_rows.size()))
            return;
        const Row& cells = m_rows[row - 1];
        FetchBytes(cells.data(), std::min<size_t>(cells.size() * sizeof(Entry), 1024));
    }

    /// Asks the processor to bring in the first cells of the row; changes nothing.
    void FetchRowStart(int row) const {
        if (row >= 1 && row <= static_cast<int>(m_rows.size()) && !m_rows[row - 1].empty())
            __builtin_prefetch(m_rows[row - 1].data());
    }

    /// Asks the processor to bring in the cell where it lies when its row has no gaps before it;
    /// changes nothing. The start of the row is read for that.
    void FetchCell(TCellPos pos) const {
        if (pos.row < 1 || pos.row > static_cast<int>(m_rows.size()))
            return;
        const Row& cells = m_rows[pos.row - 1];
        if (cells.empty())
            return;
        const auto guess = static_cast<size_t>(pos.col - cells.front().first.col);
        if (guess < cells.size())
            FetchBytes(&cells[guess], sizeof(Entry));
    }

    /// The cell, created with `format` when there is none.
    TCell& Obtain(TCellPos pos, int format);
    void Erase(TCellPos pos);
    void Apply(const TRangeShift& shift);

private:
    /// The cells of one row in the order of their columns.
    using Row = std::vector<Entry>;
    static constexpr int DirectRows = 64;

    /// Rows are mostly filled without gaps, so the column is first looked for where it would be
    /// then: a long chain of formulas then touches little memory.
    static Row::const_iterator LowerBound(const Row& row, int col) {
        if (!row.empty()) {
            const auto guess = static_cast<size_t>(col - row.front().first.col);
            if (guess < row.size() && row[guess].first.col == col)
                return row.begin() + static_cast<ptrdiff_t>(guess);
        }
        return std::lower_bound(row.begin(), row.end(), col,
                                [](const Entry& entry, int key) { return entry.first.col < key; });
    }
    Row& RowToFill(int row);
    TCell& Insert(Entry cell);
    void Counted(TCellPos pos, int change);

    /// Row r at r - 1, up to the last row that ever had a cell.
    std::vector<Row> m_rows;
    std::set<int> m_rowsInUse;
    std::map<int, int> m_cellsInColumn;
};

} // namespace tessara::workbook
