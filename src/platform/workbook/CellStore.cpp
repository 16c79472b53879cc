#include "platform/workbook/CellStore.h"

namespace tessara::workbook {

const TCell* TCellStore::Find(TCellPos pos) const {
    const auto found = m_cells.find(pos);
    return found == m_cells.end() ? nullptr : &found->second;
}

std::optional<TCellRange> TCellStore::UsedRange() const {
    if (m_cells.empty())
        return std::nullopt;
    return TCellRange{m_cells.begin()->first.row, m_cellsInColumn.begin()->first,
                      m_cells.rbegin()->first.row, m_cellsInColumn.rbegin()->first};
}

int TCellStore::LastCol(int row) const {
    auto entry = m_cells.upper_bound({row, MaxCols});
    return entry != m_cells.begin() && (--entry)->first.row == row ? entry->first.col : 0;
}

std::vector<TCellPos> TCellStore::Positions(const TCellRange& range) const {
    std::vector<TCellPos> positions;
    ForEach(range, [&](TCellPos pos, const TCell&) { positions.push_back(pos); });
    return positions;
}

TCell& TCellStore::Obtain(TCellPos pos, int format) {
    const size_t count = m_cells.size();
    TCell& cell = m_cells.try_emplace(m_cells.end(), pos)->second;
    if (m_cells.size() > count) {
        cell.format = format;
        CountInColumn(pos.col, 1);
    }
    return cell;
}

void TCellStore::Erase(TCellPos pos) {
    if (m_cells.erase(pos) > 0)
        CountInColumn(pos.col, -1);
}

void TCellStore::Apply(const TRangeShift& shift) {
    std::vector<decltype(m_cells)::node_type> nodes;
    for (const TCellPos pos : Positions(shift.Affected())) {
        nodes.push_back(m_cells.extract(pos));
        CountInColumn(pos.col, -1);
    }
    for (auto& node : nodes) {
        if (const auto moved = shift.Apply(TCellRange::Cell(node.key()))) {
            node.key() = moved->TopLeft();
            m_cells.insert(m_cells.end(), std::move(node));
            CountInColumn(moved->left, 1);
        }
    }
}

void TCellStore::CountInColumn(int col, int change) {
    if ((m_cellsInColumn[col] += change) == 0)
        m_cellsInColumn.erase(col);
}

} // namespace tessara::workbook
