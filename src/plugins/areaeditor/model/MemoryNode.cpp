#include "plugins/areaeditor/model/MemoryNode.h"

#include "plugins/areaeditor/model/Names.h"

namespace tessara::areaeditor {

void TMemoryNode::Load(IRegistryKey& branch, const QString& path) {
    m_entries.clear();
    m_children.clear();
    const Ref<IRegistryNode> node = branch.OpenNode(path);
    for (const QString& name : node->EntryNames()) {
        const Ref<IRegistryEntry> entry = node->Entry(name);
        m_entries.push_back({name, entry->DataType(), entry->Data()});
    }
    for (const QString& name : node->ChildNames()) {
        auto& child = m_children.emplace_back(std::make_unique<TMemoryNode>(name));
        child->Load(branch, path + u'\\' + name);
    }
}

TMemoryEntry* TMemoryNode::FindEntry(QStringView name) {
    for (TMemoryEntry& entry : m_entries) {
        if (SameLatinText(entry.Name, name))
            return &entry;
    }
    return nullptr;
}

void TMemoryNode::Save(IRegistryKey& branch, const QString& path) const {
    const Ref<IRegistryNode> node = branch.OpenNode(path);
    node->Id();
    for (const TMemoryEntry& entry : m_entries)
        node->Entry(entry.Name)->SetData(entry.Data, entry.Type);
    for (const auto& child : m_children)
        child->Save(branch, path + u'\\' + child->Name());
}

} // namespace tessara::areaeditor
