#include "platform/report/ColumnList.h"

#include "platform/core/Errors.h"

namespace tessara::report {

const Ref<TColumnInfo>& TColumnList::Append(Ref<TColumnInfo> column) {
    column->m_list = this;
    for (TIndex& index : m_indexes)
        index.Add(column->m_data.*index.key, column.Get());
    return m_columns.emplace_back(std::move(column));
}

void TColumnList::Delete(int position) {
    const Ref column = At(position);
    for (TIndex& index : m_indexes)
        index.columns.remove(FoldCase(column->m_data.*index.key), column.Get());
    column->m_list = nullptr;
    m_columns.removeAt(position);
    m_numbered = std::min(m_numbered, position);
}

void TColumnList::Exchange(int first, int second) {
    CheckIndex(first, Count());
    CheckIndex(second, Count());
    m_columns.swapItemsAt(first, second);
    m_numbered = std::min({m_numbered, first, second});
}

void TColumnList::Clear() {
    for (const Ref<TColumnInfo>& column : std::as_const(m_columns))
        column->m_list = nullptr;
    m_indexes.clear();
    m_numbered = 0;
    m_columns.clear();
}

void TColumnList::Take(TColumnList& source) {
    const QList<Ref<TColumnInfo>> columns = source.m_columns;
    source.Clear();
    Clear();
    for (const Ref<TColumnInfo>& column : columns)
        Append(column);
}

std::vector<int> TColumnList::FindAll(TColumnKey key, const QString& text) const {
    for (; m_numbered < Count(); ++m_numbered)
        m_columns[m_numbered]->m_position = m_numbered;
    std::vector<int> positions;
    auto [found, end] = IndexFor(key).columns.equal_range(FoldCase(text));
    for (; found != end; ++found)
        positions.push_back(found.value()->m_position);
    return positions;
}

int TColumnList::FindFirst(TColumnKey key, const QString& text) const {
    const std::vector<int> positions = FindAll(key, text);
    return positions.empty() ? -1 : std::ranges::min(positions);
}

void TColumnList::Rekey(TColumnInfo& column, TColumnKey key, const QString& text) {
    const auto index = std::ranges::find(m_indexes, key, &TIndex::key);
    if (index == m_indexes.end())
        return;
    index->columns.remove(FoldCase(column.m_data.*key), &column);
    index->Add(text, &column);
}

const TColumnList::TIndex& TColumnList::IndexFor(TColumnKey key) const {
    if (const auto found = std::ranges::find(m_indexes, key, &TIndex::key);
        found != m_indexes.end())
        return *found;
    TIndex& index = m_indexes.emplace_back(TIndex{key});
    for (const Ref<TColumnInfo>& column : m_columns)
        index.Add(column->m_data.*key, column.Get());
    return index;
}

void TColumnList::TIndex::Add(const QString& text, TColumnInfo* column) {
    if (!text.isEmpty())
        columns.insert(FoldCase(text), column);
}

} // namespace tessara::report
