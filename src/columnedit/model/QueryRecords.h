#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/data/StaticSet.h"

#include <QStringList>

/// The working copy of a page's queries: one record of `ssQueries` for each query and one of
/// `ssQueriesCols` for each of their columns, and how a record is read from and written back to
/// the page.
namespace tessara::columnedit {

/// Items of the query's `Type` field: parameters (0) or data (1).
const QStringList& QueryTypeItems();
/// Items of the query column's `Calc` field.
const QStringList& QueryCalcItems();

class TQueryRecords {
public:
    /// The size of the names of queries and of their columns.
    static constexpr int NameSize = 100;

    TQueryRecords();

    TStaticSet& Queries() { return m_queries; }
    TStaticSet& Columns() { return m_columns; }
    TField& Q(const QString& name) const { return m_queries.FieldByName(name); }
    TField& C(const QString& name) const { return m_columns.FieldByName(name); }

    /// Whether the current query is one of data.
    bool IsDataQuery() const;

    /// Fills the current query record from a query of the page, but for its columns.
    void ReadQuery(const Ref<ITableInfoX>& query) const;
    /// Writes the current query record into a query of the page, but for its columns.
    void WriteQuery(const Ref<ITableInfoX>& query) const;
    /// Fills the current column record from a column; the column is put right where its group or
    /// offset is out of range.
    void ReadColumn(const Ref<IColumnInfoX>& column) const;
    void WriteColumn(const Ref<IColumnInfoX>& column) const;
    /// Empties the settings of the current column record that its type decides.
    void ClearColumnProps() const;

private:
    TStaticSet m_queries;
    TStaticSet m_columns;
};

} // namespace tessara::columnedit
