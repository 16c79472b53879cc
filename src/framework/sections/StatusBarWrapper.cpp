#include "framework/sections/StatusBarWrapper.h"

namespace tessara {

TStatusPanel& TStatusBarWrapper::AddPanel(TStatusPanel panel) {
    return m_panels.emplace_back(std::move(panel));
}

Variant TStatusBarWrapper::ToVariant() const {
    std::vector<Variant> panels;
    panels.reserve(m_panels.size());
    for (const TStatusPanel& panel : m_panels)
        panels.push_back(
            Variant::Array({panel.text, panel.width, static_cast<int>(panel.alignment),
                            static_cast<int>(panel.bevel), static_cast<int>(panel.style)}));
    return Variant::Array(std::move(panels));
}

} // namespace tessara
