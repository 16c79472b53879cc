#pragma once

#include <QAction>

#include <functional>

class QMenu;
class QToolBar;

namespace tessara {

struct TActionInfo {
    QStringView name;     ///< the object name, such as u"miSave"
    QStringView text;     ///< with its "&"
    QStringView icon;     ///< a Breeze name
    QStringView shortcut; ///< u"Ctrl+S", or several: u"F9; Ctrl+R"
    QStringView hint;     ///< the tool tip, when it differs from the text
    bool checkable = false;
};

/// An action that `owner` owns, with a guarded handler. Its shortcut works anywhere in the window
/// when `owner` is a QMainWindow or a QDialog, and else while the focus is inside `owner`, so that
/// several pages of one window can have the same keys.
QAction* MakeAction(QWidget* owner, const TActionInfo& info, std::function<void()> handler);

/// Stands between the actions of a menu or a tool bar.
inline constexpr QAction* Separator = nullptr;

/// Appends the actions to a menu, a menu bar or a tool bar.
void AddActions(QWidget* container, const QList<QAction*>& actions);
/// A menu; its menuAction() puts it into a menu bar or another menu.
QMenu* MakeMenu(QWidget* owner, QStringView name, const QString& title,
                const QList<QAction*>& actions = {});
/// A fixed bar of small buttons, for a main window or a layout.
QToolBar* MakeToolBar(QStringView name, const QList<QAction*>& actions = {});
/// Lets Tab reach the buttons of a bar that holds a dialog's own buttons, such as "Принять": they
/// follow `previous` in the bar's order, each named as its action. Answers the last of them, or
/// `previous` without any.
QWidget* TabThroughButtons(QWidget* previous, QToolBar& bar);

} // namespace tessara
