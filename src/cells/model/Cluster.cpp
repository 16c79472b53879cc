#include "cells/model/Cluster.h"

namespace tessara::cells {

TCluster& TCluster::ChildCluster(const QString& name) {
    if (TCluster* child = m_childByName.value(name))
        return *child;
    return AddChild(name, std::make_unique<TCluster>());
}

TCluster& TCluster::AddChild(const QString& name, std::unique_ptr<TCluster> child) {
    TCluster& added = *child;
    added.m_parent = this;
    added.m_column = static_cast<int>(m_children.size());
    m_children.push_back({name, std::move(child)});
    if (!m_childByName.contains(name))
        m_childByName.insert(name, &added);
    if (const auto data = std::move(added.m_data))
        added.EnsureDatum() = std::move(*data);
    return added;
}

void TCluster::RenameMember(const QString& oldName, const QString& newName) {
    if (TCluster* member = m_childByName.take(oldName)) {
        m_children[member->m_column].Name = newName;
        m_childByName.insert(newName, member);
    }
    for (const TChild& child : m_children)
        child.Cluster->RenameMember(oldName, newName);
}

TDatum* TCluster::FindDatum() const {
    if (IsTop())
        return m_data.get();
    const TDatum* table = m_parent->FindDatum();
    return table ? table->FindItem(m_parent->m_recNo, m_column) : nullptr;
}

TDatum& TCluster::EnsureDatum() {
    if (!IsTop())
        return m_parent->EnsureDatum().GetOrCreateItem(m_parent->m_recNo, m_column);
    if (!m_data)
        m_data = std::make_unique<TDatum>();
    return *m_data;
}

QString TCluster::GetValue() const {
    const TDatum* datum = FindDatum();
    return datum ? datum->Value : QString();
}

void TCluster::SetValue(const QString& text) {
    EnsureDatum().Value = text;
}

void TCluster::SetRecNo(int index) {
    m_recNo = std::max(0, index);
}

int TCluster::RecordCount() const {
    const TDatum* table = FindDatum();
    return table ? table->RowCount() : 0;
}

int TCluster::Insert() {
    TDatum* table = FindDatum();
    if (!table)
        return -1;
    table->InsertRow(m_recNo);
    return m_recNo;
}

int TCluster::Append() {
    TDatum* table = FindDatum();
    if (!table)
        return -1;
    const int count = table->RowCount();
    table->InsertRow(count);
    return count + 1; // past the end, so that the cell is at Eof
}

int TCluster::Delete() {
    TDatum* table = FindDatum();
    if (!table)
        return -1;
    table->DeleteRow(m_recNo);
    return std::max(0, m_recNo - 1);
}

} // namespace tessara::cells
