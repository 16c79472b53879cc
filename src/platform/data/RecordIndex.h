#pragma once

#include "platform/data/Relation.h"

namespace tessara {

struct TKeySegment {
    const TStoreColumn* column = nullptr;
    bool descending = false;

    friend bool operator==(const TKeySegment&, const TKeySegment&) = default;
};
using TKeySegments = std::vector<TKeySegment>;

/// Values for the leading segments of a key.
using TKey = std::vector<TCell>;

/// The records whose key lies from `low` to `high`. An empty key is no limit.
struct TKeyRange {
    TKeySegments segments;
    TKey low;
    TKey high;

    /// Negative when the record comes before the key, 0 when it has the key's values.
    int Compare(TRow row, const TKey& key) const;
    bool Contains(TRow row) const { return Compare(row, low) >= 0 && Compare(row, high) <= 0; }
};

/// All records of a relation in the order of some columns. Records that rank the same keep the
/// order of the relation, and so do all records when there is no column.
class TRecordIndex {
public:
    explicit TRecordIndex(const TRelation& relation) : m_relation(&relation) {}

    const TRowList& Rows() const { return m_rows; }
    const TKeySegments& Segments() const { return m_segments; }

    void Sort(TKeySegments segments);
    /// Takes a record that is new in the relation.
    void Add(TRow row);
    /// Takes note of a record's new values, and with `move` puts it where they belong.
    void Update(TRow row, bool move);
    void Remove(TRow row) { m_rows.Remove(row); }

    /// The positions that may hold records of the range, the second one past the end. They are all
    /// positions unless the index begins with the range's segments.
    std::pair<int, int> Bounds(const TKeyRange& range) const;

private:
    bool Precedes(TRow a, TRow b) const;
    bool IsInPlace(TRow row) const;

    const TRelation* m_relation;
    TKeySegments m_segments;
    TRowList m_rows;
    bool m_sorted = true; ///< False once a record was left out of its place.
};

} // namespace tessara
