#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/com/ComObject.h"
#include "platform/report/Lists.h"

namespace tessara::report {

class TTableList final : public TAutoObject<ITableListX> {
public:
    void Swap(TTableList& other) { m_tables.swap(other.m_tables); }

    int Count() const override { return static_cast<int>(m_tables.size()); }
    Ref<ITableInfoX> Item(int index) const override { return ItemAt(m_tables, index); }
    std::vector<Ref<ITableInfoX>> Items() const override { return m_tables; }
    Ref<ITableInfoX> Add() override;
    void Clear() override { m_tables.clear(); }
    int IndexOf(const QString& name) const override;
    void Assign(const Ref<ITableListX>& source) override;

private:
    std::vector<Ref<ITableInfoX>> m_tables;
};

} // namespace tessara::report
