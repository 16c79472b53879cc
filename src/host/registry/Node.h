#pragma once

#include "host/registry/ItemObject.h"

namespace tessara::host {

/// An empty path opens the branch itself, as a nameless node above the top level.
class TRegistryNode : public TItemObject<IRegistryNode> {
public:
    using TItemObject::TItemObject;

    void SetName(const QString& name) override;
    bool Delete() override;

    QString Path() const override;
    Ref<IRegistryNode> Parent() const override;
    QStringList ChildNames() const override { return m_item.ChildNames(TItemKind::Node); }
    Ref<IRegistryNode> OpenNode(const QString& path) const override;

    QStringList EntryNames() const override { return m_item.ChildNames(TItemKind::Entry); }
    Ref<IRegistryEntry> Entry(const QString& name) const override;
    Ref<IRegistryEntry> EntryById(int id) const override;
    Ref<IStream> EntryTable() const override;

private:
    void RequirePath() const;
};

} // namespace tessara::host
