#include "platform/data/RecordIndex.h"

#include <algorithm>

namespace tessara {

int TKeyRange::Compare(TRow row, const TKey& key) const {
    for (size_t i = 0; i < std::min(key.size(), segments.size()); ++i)
        if (const int order = segments[i].column->Compare(row, key[i]))
            return segments[i].descending ? -order : order;
    return 0;
}

void TRecordIndex::Sort(TKeySegments segments) {
    m_segments = std::move(segments);
    std::vector<TRow> rows = m_relation->Records().ToVector();
    for (auto segment = m_segments.rbegin(); segment != m_segments.rend(); ++segment)
        segment->column->StableSort(rows, segment->descending);
    m_rows.Assign(rows);
    m_sorted = true;
}

void TRecordIndex::Add(TRow row) {
    const TRowList& records = m_relation->Records();
    const int count = m_rows.Count();
    if (m_segments.empty())
        m_rows.Insert(records.At(count) == row ? count : records.IndexOf(row), row);
    else if (!m_sorted || count == 0 || Precedes(m_rows.At(count - 1), row))
        m_rows.Append(row);
    else
        m_rows.Insert(m_rows.PartitionPoint([&](TRow other) { return Precedes(other, row); }), row);
}

void TRecordIndex::Update(TRow row, bool move) {
    if (m_segments.empty() || !m_sorted || IsInPlace(row))
        return;
    m_sorted = move;
    if (move) {
        m_rows.Remove(row);
        Add(row);
    }
}

std::pair<int, int> TRecordIndex::Bounds(const TKeyRange& range) const {
    if (!m_sorted || std::ranges::mismatch(range.segments, m_segments).in1 != range.segments.end())
        return {0, m_rows.Count()};
    const int first =
        m_rows.PartitionPoint([&](TRow row) { return range.Compare(row, range.low) < 0; });
    const int end =
        m_rows.PartitionPoint([&](TRow row) { return range.Compare(row, range.high) <= 0; });
    return {first, std::max(first, end)};
}

bool TRecordIndex::Precedes(TRow a, TRow b) const {
    for (const auto& [column, descending] : m_segments)
        if (const int order = column->Compare(a, column->Get(b)))
            return descending ? order > 0 : order < 0;
    return m_relation->Records().IndexOf(a) < m_relation->Records().IndexOf(b);
}

bool TRecordIndex::IsInPlace(TRow row) const {
    const int position = m_rows.IndexOf(row);
    return (position == 0 || Precedes(m_rows.At(position - 1), row)) &&
           (position + 1 == m_rows.Count() || Precedes(row, m_rows.At(position + 1)));
}

} // namespace tessara
