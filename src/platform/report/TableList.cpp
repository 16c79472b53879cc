#include "platform/report/TableList.h"

#include "platform/report/TableInfo.h"
#include "platform/report/Values.h"

namespace tessara::report {

Ref<ITableInfoX> TTableList::Add() {
    return m_tables.emplace_back(MakeRef<TTableInfo>());
}

int TTableList::IndexOf(const QString& name) const {
    return IndexWhere(m_tables, [&](const auto& table) { return SameText(table->Name(), name); });
}

void TTableList::Assign(const Ref<ITableListX>& source) {
    std::vector<Ref<ITableInfoX>> copies;
    for (const Ref<ITableInfoX>& table : Own<TTableList>(source).m_tables)
        copies.push_back(table->Clone());
    m_tables = std::move(copies);
}

} // namespace tessara::report
