#pragma once

#include "platform/grid/GridTypes.h"

#include <QPointer>
#include <QStringList>

namespace tessara {

class TCoolGrid;
class TGridColumn;

/// How the user has sorted, grouped and filtered a grid through its titles.
class TGridOrder {
public:
    explicit TGridOrder(TCoolGrid& grid) : m_grid(grid) {}

    TSortDirection Direction(const TGridColumn& column) const;
    /// Sorts by the column alone, or after the columns already sorted by.
    void SortBy(TGridColumn& column, TSortDirection direction, bool keepOthers = false);
    /// The index field names that the sorted columns stand for.
    QString SortFields() const;
    /// Asks for the present order once more.
    void ResortColumns();
    /// "name=direction" for each sorted column; the name is the field's, else the component's.
    QStringList SortList() const;
    void SetSortList(const QStringList& list);

    /// Field names, outermost group first.
    const QStringList& GroupedColumns() const { return m_grouped; }
    /// Always raises the grid's `OnGroupByColumns`, which does the grouping.
    void SetGroupedColumns(const QStringList& fieldNames);

    /// Whether the column's title and field allow a filter.
    bool CanFilter(const TGridColumn& column) const;
    /// The filter expression that the titles' filters stand for; empty when there are none.
    QString FilterExpression() const;
    /// Filters the records by the titles' filters.
    void UpdateColumnFilter();
    void ClearColumnFilters();
    /// The different values that the records show in a column, as texts for its title's filter.
    QStringList FilterValues(const TGridColumn& column) const;

private:
    struct TSortKey {
        QPointer<TGridColumn> column;
        TSortDirection direction;
    };

    void FilterDataSet(const QString& expression);

    TCoolGrid& m_grid;
    QList<TSortKey> m_keys;
    QStringList m_grouped;
    QString m_ownerFilter; ///< The data set's filter text before the titles were added to it.
    bool m_ownerFiltered = false;
    QString m_appliedFilter;
};

} // namespace tessara
