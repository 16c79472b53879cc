#pragma once

#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class QVBoxLayout;

namespace tessara::templates {

/// The borderless list of page windows that Ctrl+Tab shows: the frontmost first, the active one
/// pressed. It lives as long as the program and is only shown and hidden.
class TSelectDocDlg : public QWidget {
public:
    explicit TSelectDocDlg(QWidget* owner);

    /// Lists the windows, front to back, and selects the one behind the active one.
    void ShowSwitcher(const QList<QMdiSubWindow*>& windows, const QMdiSubWindow* active);
    void SelectNext();
    /// Brings the window of the selected button to the front.
    void ActivateSelected();
    int Selected() const { return m_selected; }
    /// The caption of a button: the last part of a path, cut or padded to 60 characters.
    static QString ButtonCaption(const QString& windowTitle);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ToolButtonClick(int index);

    QVBoxLayout* m_list;
    QList<QToolButton*> m_buttons;
    QList<QMdiSubWindow*> m_windows;
    int m_selected = 0;
};

/// Watches the keys of the whole program for Ctrl+Tab over the page windows of `area`: with two
/// or more, Tab under Ctrl steps through them and letting Ctrl go brings the chosen one to the
/// front. `beforeActivate` runs first, to close floating windows that belong to the old page.
class TPageSwitcher : public QObject {
public:
    TPageSwitcher(QMdiArea& area, std::function<void()> beforeActivate = {});
    ~TPageSwitcher() override;

    TSelectDocDlg& Switcher() { return *m_dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea& m_area;
    std::function<void()> m_beforeActivate;
    TSelectDocDlg* m_dialog;
};

} // namespace tessara::templates
