#include "framework/ActiveXControl.h"

namespace tessara {

QSize TActiveXControl::Extent() {
    return Widget().size();
}

bool TActiveXControl::SetExtent(QSize size) {
    // Inside a container, the container's layout sizes the widget.
    if (Widget().isWindow())
        Widget().resize(size);
    return true;
}

QWidget* TActiveXControl::ActivateInPlace(QWidget& container) {
    Widget().setParent(&container);
    return &Widget();
}

void TActiveXControl::UIActivate() {
    if (m_site)
        m_site->OnUIActivate();
}

void TActiveXControl::UIDeactivate() {
    if (m_site)
        m_site->OnUIDeactivate();
}

void TActiveXControl::CloseObject() {
    Widget().setParent(nullptr);
}

} // namespace tessara
