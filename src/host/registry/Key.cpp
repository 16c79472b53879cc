#include "host/registry/Key.h"

#include "host/registry/Node.h"
#include "host/registry/Tables.h"

namespace tessara::host {

Ref<IRegistryNode> TRegistryKey::OpenNode(const QString& path) const {
    return MakeRef<TRegistryNode>(m_registry, m_branch.NodeAt(path));
}

Ref<IRegistryNode> TRegistryKey::NodeById(int id) const {
    const std::optional<TItem> item = m_branch.ItemById(id);
    if (!item || item->Kind() != TItemKind::Node ||
        !SameText(item->Names().first(), m_branch.Names().first()))
        return nullptr;
    return MakeRef<TRegistryNode>(m_registry, *item);
}

Ref<IStream> TRegistryKey::NodeTable() const {
    std::vector<TSqlRow> rows;
    for (const TRegistryNodeRow& node : m_branch.NodeRows())
        rows.push_back({node.Id, node.Name, node.ParentId});
    return PackNodeTable(rows);
}

} // namespace tessara::host
