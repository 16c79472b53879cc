#pragma once

#include "framework/AxControlEx.h"
#include "platform/com/ComObject.h"

namespace tessara {

/// A TAxControl as its control sees it. The control may hold it after the host has gone.
class TAxSite : public Implements<TDispatchObject, IOleClientSite, IPropertyNotifySink> {
public:
    explicit TAxSite(TAxControl& host) : m_host(&host) {}

    void* QueryInterface(const Guid& iid) override;
    /// Reads the ambient properties.
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) override;
    void OnUIActivate() override { SetUIActive(true); }
    void OnUIDeactivate() override { SetUIActive(false); }
    void OnChanged(DispId property) override;

private:
    void SetUIActive(bool active);
    int HostColor(QPalette::ColorRole role) const;

    QPointer<TAxControl> m_host;
};

} // namespace tessara
