#pragma once

#include "host/registry/Item.h"

namespace tessara::host {

class TRegistryKey : public Implements<TSafeInterfacedObject, IRegistryKey> {
public:
    TRegistryKey(Ref<IUnknown> registry, TItem branch)
        : m_registry(std::move(registry)), m_branch(std::move(branch)) {}

    Ref<IRegistryNode> OpenNode(const QString& path) const override;
    Ref<IRegistryNode> NodeById(int id) const override;
    QStringList TopNames() const override { return m_branch.ChildNames(TItemKind::Node); }
    Ref<IStream> NodeTable() const override;
    std::vector<TRegistryNodeRow> NodeRows() const override { return m_branch.NodeRows(); }
    void Refresh() override { m_branch.Find(); }

private:
    /// Keeps the plug-in loaded while the key is in use.
    Ref<IUnknown> m_registry;
    TItem m_branch;
};

} // namespace tessara::host
