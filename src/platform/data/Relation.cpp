#include "platform/data/Relation.h"

namespace tessara {

TStoreColumn& TRelation::AddColumn(TStorageKind kind) {
    return *m_columns.emplace_back(TStoreColumn::Create(kind));
}

void TRelation::RemoveColumn(const TStoreColumn& column) {
    std::erase_if(m_columns, [&](const auto& own) { return own.get() == &column; });
}

void TRelation::CopyRow(TRow from, TRow to) {
    for (const auto& column : m_columns)
        column->Set(to, column->Get(from));
}

void TRelation::ClearRow(TRow row) {
    for (const auto& column : m_columns)
        column->Set(row, {});
}

void TRelation::Clear() {
    for (const auto& column : m_columns)
        column->Clear();
    m_records = {};
    m_rowsBefore += m_nextRow - FirstRow;
    m_nextRow = FirstRow;
}

TRow TRelation::RowOf(TBookmark bookmark) const {
    return bookmark >= FirstRow + m_rowsBefore ? bookmark - m_rowsBefore : NoRow;
}

} // namespace tessara
