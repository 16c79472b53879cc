#pragma once

#include "platform/data/StoreColumn.h"

namespace tessara {

/// Names one record of a data set for as long as the record exists, whatever the order and the
/// filter. A data set never gives the same bookmark to two records.
using TBookmark = int;
inline constexpr TBookmark NoBookmark = 0;

/// The record store of a data set: a column for each field, and the records in the order in which
/// they were entered. Rows that are not listed in Records() serve as buffers.
class TRelation {
public:
    /// Holds the record being edited.
    static constexpr TRow EditRow = 0;
    /// Stands for the current record of an empty data set.
    static constexpr TRow BlankRow = 1;

    TStoreColumn& AddColumn(TStorageKind kind);
    void RemoveColumn(const TStoreColumn& column);

    TRowList& Records() { return m_records; }
    const TRowList& Records() const { return m_records; }

    /// A row of nulls that was never used before.
    TRow NewRow() { return m_nextRow++; }
    void CopyRow(TRow from, TRow to);
    void ClearRow(TRow row);
    /// Drops every row and keeps the columns.
    void Clear();

    TBookmark BookmarkOf(TRow row) const {
        return row < FirstRow ? NoBookmark : row + m_rowsBefore;
    }
    /// NoRow for a bookmark from before the last Clear.
    TRow RowOf(TBookmark bookmark) const;

private:
    static constexpr TRow FirstRow = 2;

    std::vector<std::unique_ptr<TStoreColumn>> m_columns;
    TRowList m_records;
    TRow m_nextRow = FirstRow;
    int m_rowsBefore = 0; ///< Rows used up before the last Clear.
};

} // namespace tessara
