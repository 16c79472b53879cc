#pragma once

#include "platform/report/ColumnList.h"

namespace tessara::report {

struct TTableData {
    QString name;
    int flags = 0;
    QString filter;
    QString preFilter;
    QString sortBeforeGroup;
    QString script;
    QString resultScript;
    int tableRowCount = 0;
    int options = 0;
    bool multiRow = false;
};

class TTableInfo final : public TAutoObject<ITableInfoX> {
public:
    /// Takes over the content of a loaded or copied set, without a chance to fail.
    void Take(TTableInfo& source);
    TTableData& Data() { return m_data; }
    const TTableData& Data() const { return m_data; }
    TColumnList& Columns() { return m_columns; }
    const TColumnList& Columns() const { return m_columns; }

    Ref<IVariables> Properties() const override { return m_properties; }
    int Count() const override { return m_columns.Count(); }
    Ref<IColumnInfoX> Item(int index) const override { return m_columns.At(index); }
    std::vector<Ref<IColumnInfoX>> Items() const override;
    Ref<IColumnInfoX> Add() override { return m_columns.Append(MakeRef<TColumnInfo>()); }
    void Delete(int index) override { m_columns.Delete(index); }
    void Exchange(int first, int second) override { m_columns.Exchange(first, second); }
    void DeleteAll() override { m_columns.Clear(); }
    void Clear() override { Take(*MakeRef<TTableInfo>()); }

    int IndexOf(const QString& name) const override;
    int IndexOfField(const QString& fieldName) const override;
    int IndexOfReference(const QString& reference) const override;

    QString Name() const override { return m_data.name; }
    void SetName(const QString& value) override { m_data.name = value; }
    int Flags() const override { return m_data.flags; }
    void SetFlags(int value) override { m_data.flags = value; }
    QString Filter() const override { return m_data.filter; }
    void SetFilter(const QString& value) override { m_data.filter = value; }
    QString PreFilter() const override { return m_data.preFilter; }
    void SetPreFilter(const QString& value) override { m_data.preFilter = value; }
    QString SortBeforeGroup() const override { return m_data.sortBeforeGroup; }
    void SetSortBeforeGroup(const QString& value) override { m_data.sortBeforeGroup = value; }
    QString Script() const override { return m_data.script; }
    void SetScript(const QString& value) override { m_data.script = value; }
    QString ResultScript() const override { return m_data.resultScript; }
    void SetResultScript(const QString& value) override { m_data.resultScript = value; }
    int TableRowCount() const override { return m_data.tableRowCount; }
    void SetTableRowCount(int value) override { m_data.tableRowCount = value; }
    int Options() const override { return m_data.options; }
    void SetOptions(int value) override { m_data.options = value; }
    bool MultiRow() const override { return m_data.multiRow; }
    void SetMultiRow(bool value) override { m_data.multiRow = value; }
    Ref<IZorStyle> Style() const override { return m_style; }
    void SetStyle(const Ref<IZorStyle>& value) override { m_style = value; }

    QString Algorithms() const override;
    void ComputeReferences() override;
    void RequiredOutput(const Ref<IVariables>& columns) const override;

    void Assign(const Ref<ITableInfoX>& source) override;
    Ref<ITableInfoX> Clone() const override;
    void SaveToXML(XmlElement element) const override { SaveOverrides(element, {}); }
    void LoadFromXML(XmlElement element) override { LoadOverrides(element, {}); }
    void SaveOverrides(XmlElement element, const Ref<ITableInfoX>& base) const override;
    void LoadOverrides(XmlElement element, const Ref<ITableInfoX>& base) override;

private:
    TTableData m_data;
    TColumnList m_columns;
    Ref<TVariables> m_properties = MakeRef<TVariables>();
    Ref<IZorStyle> m_style;
};

} // namespace tessara::report
