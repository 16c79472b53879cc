#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QSplitter;
class QVBoxLayout;

namespace tessara {
class TFormSaver;
class TObjectInspector;
} // namespace tessara

namespace tessara::templates {

/// A settings panel that the window below can carry: "Открепить панель" (tbDocking) above the
/// inspector ioOptions. Hidden at first.
struct TParamsPanel {
    QWidget* panel;
    TObjectInspector* inspector;
};
TParamsPanel MakeParamsPanel(int splitPosition, std::function<void()> onDocking);

/// "Общие настройки": a window in which a page editor can show its settings panel floating.
class TTmplParamsDlg : public QWidget {
public:
    enum Mode { Docked = 0, Floating = 1 };

    /// `onClose` runs whenever the window closes, so that its owner takes its panel back.
    TTmplParamsDlg(QWidget* owner, std::function<void()> onClose);

    int Tag() const { return m_mode; }
    void SetTag(int mode) { m_mode = mode; }
    /// Floating, moves the panel in and shows the window; in any mode the panel becomes visible.
    void ShowPanel(QWidget* panel);

    /// What "Открепить панель" does for a window with one panel: a docked panel floats, its
    /// docked width noted in `dockedWidth`; a floating one is docked again.
    void ToggleFloating(QWidget* panel, int& dockedWidth);
    /// What `onClose` does for such a window: the panel goes back first into `splitter` at
    /// `dockedWidth`, and shows while `params` ("Общие настройки") is ticked, which a floating
    /// window that closes unticks.
    void DockPanel(QSplitter& splitter, QWidget* panel, QAction& params, int dockedWidth);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::function<void()> m_onClose;
    QVBoxLayout* m_layout;
    TFormSaver* m_saver;
    int m_mode = Docked;
    bool m_closing = false;
    /// The window has a size of its own, stored or given.
    bool m_placed = false;
};

} // namespace tessara::templates
