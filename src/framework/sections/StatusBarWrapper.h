#pragma once

#include "platform/api/ProjectManager.h"

#include <QObject>

#include <vector>

namespace tessara {

struct TStatusPanel {
    QString text;
    int width = 50; ///< pixels
    StatusPanel::AlignmentCode alignment = StatusPanel::Left;
    StatusPanel::BevelCode bevel = StatusPanel::Lowered;
    /// An owner-drawn panel is drawn by its section; the host leaves it empty.
    StatusPanel::StyleCode style = StatusPanel::TextStyle;
};

/// The status panels that a section shows in the host's status bar while it is active.
class TStatusBarWrapper : public QObject {
public:
    explicit TStatusBarWrapper(QObject* owner = nullptr) : QObject(owner) {}

    std::vector<TStatusPanel>& Panels() { return m_panels; }
    const std::vector<TStatusPanel>& Panels() const { return m_panels; }
    TStatusPanel& AddPanel(TStatusPanel panel = {});

    /// An array of panels, each an array of StatusPanel::Count; an empty array for none.
    Variant ToVariant() const;

private:
    std::vector<TStatusPanel> m_panels;
};

} // namespace tessara
