#include "host/registry/Node.h"

#include "host/registry/Tables.h"
#include "host/registry/Value.h"

namespace tessara::host {

void TRegistryNode::SetName(const QString& name) {
    RequirePath();
    TItemObject::SetName(name);
}

bool TRegistryNode::Delete() {
    RequirePath();
    return TItemObject::Delete();
}

QString TRegistryNode::Path() const {
    return m_item.Names().mid(1).join(u'\\');
}

Ref<IRegistryNode> TRegistryNode::Parent() const {
    if (m_item.Kind() != TItemKind::Node || m_item.Parent().Kind() != TItemKind::Node)
        return nullptr;
    return MakeRef<TRegistryNode>(m_registry, m_item.Parent());
}

Ref<IRegistryNode> TRegistryNode::OpenNode(const QString& path) const {
    return MakeRef<TRegistryNode>(m_registry, m_item.NodeAt(path));
}

Ref<IRegistryEntry> TRegistryNode::Entry(const QString& name) const {
    return MakeRef<TRegistryEntry>(m_registry, m_item.Child(TItemKind::Entry, name));
}

Ref<IRegistryEntry> TRegistryNode::EntryById(int id) const {
    const std::optional<TItem> item = m_item.ItemById(id);
    if (!item || item->Kind() != TItemKind::Entry || item->Parent().Find() != m_item.Find())
        return nullptr;
    return MakeRef<TRegistryEntry>(m_registry, *item);
}

Ref<IStream> TRegistryNode::EntryTable() const {
    return PackEntryTable(m_item.EntryRows());
}

void TRegistryNode::RequirePath() const {
    if (m_item.Kind() != TItemKind::Node)
        throw Exception(u"Не задан путь к узлу реестра"_s, HResult::InvalidArgument);
}

} // namespace tessara::host
