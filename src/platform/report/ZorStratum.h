#pragma once

#include "platform/api/ReportSheet.h"
#include "platform/com/ComObject.h"
#include "platform/report/Lists.h"

namespace tessara::report {

class TZorStratum final : public TAutoObject<IZorStratum> {
public:
    QString Name() const override { return m_name; }
    void SetName(const QString& value) override { m_name = value; }

    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const override { return static_cast<int>(m_columns.size()); }
    void Resize(int rows, int columns) override;
    void InsertRow(int index) override;
    void InsertColumn(int index) override;
    void DeleteRow(int index) override;
    void DeleteColumn(int index) override;
    void ExchangeRows(int first, int second) override;
    void ExchangeColumns(int first, int second) override;

    QString ColumnName(int column) const override { return ItemAt(m_columns, column); }
    void SetColumnName(int column, const QString& name) override;
    int IndexOfColumn(const QString& name) const override;

    Variant Value(int row, int column) const override;
    void SetValue(int row, int column, const Variant& value) override;
    int CellType(int row, int column) const override;

    void Assign(const Ref<IZorStratum>& source) override;
    void SaveToXML(XmlElement element) const override;
    void LoadFromXML(XmlElement element) override;

private:
    /// A row may be shorter than the matrix is wide; the cells that it lacks are empty.
    using TRow = std::vector<Variant>;

    QString m_name;
    std::vector<QString> m_columns;
    std::vector<TRow> m_rows;
};

} // namespace tessara::report
