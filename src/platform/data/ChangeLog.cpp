#include "platform/data/ChangeLog.h"

#include <algorithm>

namespace tessara {

TUpdateStatus TChangeLog::Status(TRow row) const {
    const auto found = m_changes.find(row);
    return found == m_changes.end() ? TUpdateStatus::Unmodified : found->second.status;
}

TRow TChangeLog::OriginalRow(TRow row) const {
    const auto found = m_changes.find(row);
    return found == m_changes.end() || found->second.original == NoRow ? row
                                                                       : found->second.original;
}

std::vector<TRow> TChangeLog::Rows() const {
    std::vector<TRow> rows;
    for (const auto& [row, change] : m_changes)
        rows.push_back(row);
    std::ranges::sort(rows, {}, [this](TRow row) { return m_changes.at(row).sequence; });
    return rows;
}

void TChangeLog::Modifying(TRow row) {
    TChange& change = ChangeOf(row);
    if (change.status != TUpdateStatus::Inserted && change.original == NoRow) {
        change.original = m_relation.NewRow();
        m_relation.CopyRow(row, change.original);
    }
}

void TChangeLog::SetStatus(TRow row, TUpdateStatus status) {
    if (status != TUpdateStatus::Unmodified) {
        ChangeOf(row).status = status;
        return;
    }
    if (const TRow original = OriginalRow(row); original != row)
        m_relation.ClearRow(original);
    m_changes.erase(row);
}

void TChangeLog::Revert(TRow row) {
    if (const TRow original = OriginalRow(row); original != row)
        m_relation.CopyRow(original, row);
    SetStatus(row, TUpdateStatus::Unmodified);
}

TChangeLog::TChange& TChangeLog::ChangeOf(TRow row) {
    return m_changes.try_emplace(row, TChange{.sequence = ++m_sequence}).first->second;
}

} // namespace tessara
