#include "framework/AxSite.h"

namespace tessara {
namespace {

constexpr int RussianLocaleId = 0x0419;

} // namespace

void* TAxSite::QueryInterface(const Guid& iid) {
    if (void* own = Implements::QueryInterface(iid))
        return own;
    return m_host && m_host->ContainerObject() ? m_host->ContainerObject()->QueryInterface(iid)
                                               : nullptr;
}

Variant TAxSite::Invoke(DispId id, InvokeKind kind, std::span<Variant>) {
    if (!m_host || (kind != InvokeKind::Get && kind != InvokeKind::MethodOrGet))
        RaiseMemberNotFound();
    switch (id) {
    case ambient::BackColor:
        return HostColor(QPalette::Window);
    case ambient::ForeColor:
        return HostColor(QPalette::WindowText);
    case ambient::DisplayName:
    case ambient::Font:
        return {};
    case ambient::LocaleId:
        return RussianLocaleId;
    case ambient::MessageReflect:
    case ambient::UserMode:
    case ambient::SupportsMnemonics:
    case ambient::AutoClip:
        return true;
    case ambient::UIDead:
    case ambient::ShowGrabHandles:
    case ambient::ShowHatching:
        return false;
    default:
        RaiseMemberNotFound();
    }
}

void TAxSite::OnChanged(DispId property) {
    if (m_host)
        m_host->ControlPropertyChanged(property);
}

void TAxSite::SetUIActive(bool active) {
    if (m_host)
        m_host->SetUIActive(active);
}

int TAxSite::HostColor(QPalette::ColorRole role) const {
    if (role == QPalette::Window && m_host->Color())
        return *m_host->Color();
    const QColor color = m_host->palette().color(role);
    return color.blue() << 16 | color.green() << 8 | color.red();
}

} // namespace tessara
