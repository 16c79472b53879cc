#pragma once

#include <QString>

namespace tessara {

/// What the programs ask of the X server of the user's session (the display that DISPLAY
/// names): the keyboard group and the window manager's active window. Without an X display,
/// each routine does nothing and says so by its result.

/// The XKB layout name ("us", "ru") of a Windows-style keyboard layout identifier of eight
/// hexadecimal digits ("00000419"), by its language; empty for a language without one here.
QString XkbLayoutOfIdentifier(QStringView identifier);
/// The identifier of an XKB layout name, "00000409" for "us"; empty for a layout without one.
QString IdentifierOfXkbLayout(QStringView layout);

/// The layouts of the server's keyboard configuration, one for each group, in group order;
/// empty without an X display.
QStringList XkbLayouts();
/// The layout of the group the keys type in; empty without an X display.
QString ActiveXkbLayout();
/// Locks the group of `layout` when the configuration has one; false, changing nothing,
/// otherwise.
bool LockXkbLayout(QStringView layout);
/// Locks the group of the layout that a Windows-style identifier names, as `LockXkbLayout`.
bool LockKeyboardLayout(QStringView identifier);
/// The Windows-style identifier of the active group's layout; empty when there is none.
QString ActiveKeyboardLayout();

/// The window that the window manager marks active (`_NET_ACTIVE_WINDOW` of the root window);
/// 0 without one.
quint64 ActiveDesktopWindow();
/// Asks the window manager to activate `window` and bring it to the front; false without an X
/// display or a window.
bool ActivateDesktopWindow(quint64 window);

} // namespace tessara
