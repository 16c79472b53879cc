#include "platform/workbook/CellStore.h"

namespace tessara::workbook {

const TCell* TCellStore::Find(TCellPos pos) const {
    if (pos.row < 1 || pos.row > static_cast<int>(m_rows.size()))
        return nullptr;
    const Row& row = m_rows[pos.row - 1];
    const auto found = LowerBound(row, pos.col);
    return found != row.end() && found->first.col == pos.col ? &found->second : nullptr;
}

std::optional<TCellRange> TCellStore::UsedRange() const {
    if (m_rowsInUse.empty())
        return std::nullopt;
    return TCellRange{*m_rowsInUse.begin(), m_cellsInColumn.begin()->first, *m_rowsInUse.rbegin(),
                      m_cellsInColumn.rbegin()->first};
}

int TCellStore::LastCol(int row) const {
    if (row < 1 || row > static_cast<int>(m_rows.size()) || m_rows[row - 1].empty())
        return 0;
    return m_rows[row - 1].back().first.col;
}

std::vector<TCellPos> TCellStore::Positions(const TCellRange& range) const {
    std::vector<TCellPos> positions;
    ForEach(range, [&](TCellPos pos, const TCell&) { positions.push_back(pos); });
    return positions;
}

TCell& TCellStore::Obtain(TCellPos pos, int format) {
    if (const TCell* cell = Find(pos))
        return const_cast<TCell&>(*cell);
    TCell cell;
    cell.format = format;
    return Insert({pos, std::move(cell)});
}

void TCellStore::Erase(TCellPos pos) {
    if (!Find(pos))
        return;
    Row& row = m_rows[pos.row - 1];
    row.erase(LowerBound(row, pos.col));
    Counted(pos, -1);
}

void TCellStore::Apply(const TRangeShift& shift) {
    std::vector<Entry> cells;
    for (const TCellPos pos : Positions(shift.Affected())) {
        Row& row = m_rows[pos.row - 1];
        const auto entry = row.begin() + (LowerBound(row, pos.col) - row.cbegin());
        cells.push_back(std::move(*entry));
        row.erase(entry);
        Counted(pos, -1);
    }
    for (Entry& cell : cells) {
        if (const auto moved = shift.Apply(TCellRange::Cell(cell.first)))
            Insert({moved->TopLeft(), std::move(cell.second)});
    }
}

TCellStore::Row& TCellStore::RowToFill(int row) {
    if (row > static_cast<int>(m_rows.size()))
        m_rows.resize(row);
    return m_rows[row - 1];
}

TCell& TCellStore::Insert(Entry cell) {
    const TCellPos pos = cell.first;
    Row& row = RowToFill(pos.row);
    const auto place = row.begin() + (LowerBound(row, pos.col) - row.cbegin());
    TCell& inserted = row.insert(place, std::move(cell))->second;
    Counted(pos, 1);
    return inserted;
}

void TCellStore::Counted(TCellPos pos, int change) {
    if ((m_cellsInColumn[pos.col] += change) == 0)
        m_cellsInColumn.erase(pos.col);
    const size_t cellsInRow = m_rows[pos.row - 1].size();
    if (cellsInRow == 0)
        m_rowsInUse.erase(pos.row);
    else if (cellsInRow == 1 && change > 0)
        m_rowsInUse.insert(pos.row);
}

} // namespace tessara::workbook
