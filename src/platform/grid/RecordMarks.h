#pragma once

#include "platform/data/Relation.h"

#include <QHash>

#include <functional>

namespace tessara {

class TCoolGrid;

/// Is called with the data set on a record; false ends the walk.
using TRecordVisitor = std::function<bool()>;

/// Records of a grid that the user has selected or bookmarked, in the order of marking.
/// Deleted and filtered-out records do not count.
class TRecordMarks {
public:
    TRecordMarks(TCoolGrid& grid, std::function<void()> changed)
        : m_grid(grid), m_changed(std::move(changed)) {}

    bool Contains(TBookmark record) const { return m_order.contains(record); }
    bool ContainsCurrent() const;
    bool IsEmpty() const;
    int Count() const;
    QList<TBookmark> Items() const;
    /// The positions of the records, from 0, in the order of marking.
    QList<int> Rows() const;

    void Set(TBookmark record, bool marked);
    void SetCurrent(bool marked);
    /// Replaces the marks.
    void SelectRange(const QList<TBookmark>& records);
    /// Replaces the marks with the records from one position to another, in that order.
    void SelectRows(int from, int to);
    void SelectAll();
    void Clear() { SelectRange({}); }

    /// Moves the data set to each record and finally back. After an error it stays on that record.
    void ForEach(const TRecordVisitor& visit) const;

private:
    bool IsShown(TBookmark record) const;

    TCoolGrid& m_grid;
    std::function<void()> m_changed;
    QHash<TBookmark, qint64> m_order;
    qint64 m_nextOrder = 0;
};

} // namespace tessara
