#pragma once

#include "platform/data/DataTypes.h"
#include "platform/data/Relation.h"

#include <unordered_map>

namespace tessara {

/// The cached updates of a data set: which records changed, and what they held before.
class TChangeLog {
public:
    explicit TChangeLog(TRelation& relation) : m_relation(relation) {}

    bool IsEmpty() const { return m_changes.empty(); }
    TUpdateStatus Status(TRow row) const;
    /// Where the record's earlier values are: in `row` itself unless they were overwritten.
    TRow OriginalRow(TRow row) const;
    /// The changed records, in the order of their first change.
    std::vector<TRow> Rows() const;

    /// To be called before the record's values are overwritten.
    void Modifying(TRow row);
    /// Unmodified makes the present values the original ones.
    void SetStatus(TRow row, TUpdateStatus status);
    /// Brings the record's earlier values back and forgets its change.
    void Revert(TRow row);
    void Clear() { m_changes.clear(); }

private:
    struct TChange {
        TUpdateStatus status = TUpdateStatus::Modified;
        TRow original = NoRow;
        qint64 sequence = 0;
    };

    TChange& ChangeOf(TRow row);

    TRelation& m_relation;
    std::unordered_map<TRow, TChange> m_changes;
    qint64 m_sequence = 0;
};

} // namespace tessara
