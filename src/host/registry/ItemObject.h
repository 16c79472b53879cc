#pragma once

#include "host/registry/Item.h"

namespace tessara::host {

/// Implements the IRegistryItem part of `Interface`.
template <class Interface>
class TItemObject : public Implements<TSafeInterfacedObject, Interface> {
public:
    TItemObject(Ref<IUnknown> registry, TItem item)
        : m_registry(std::move(registry)), m_item(std::move(item)) {}

    bool Exists() const override { return m_item.Find() != 0; }
    int Id() override { return m_item.Ensure(); }
    QString Name() const override { return m_item.Names().last(); }
    void SetName(const QString& name) override { m_item.Rename(name); }
    std::optional<TRegistryAudit> Audit() const override { return m_item.Audit(); }
    bool Delete() override { return m_item.Delete(); }

protected:
    /// Keeps the plug-in loaded while the object is in use.
    Ref<IUnknown> m_registry;
    TItem m_item;
};

} // namespace tessara::host
