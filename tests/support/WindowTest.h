#pragma once

#include "platform/ui/Widgets.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"

class QComboBox;

/// Drives real windows as a user would. A step that a user could not take (no such component, a
/// disabled button) raises, and so ends the test with that reason.
namespace tessara::test {

[[noreturn]] void RaiseNotFound(QStringView name);

/// The component of that object name and class below `root`; a visible one, if there are several.
template <class T = QWidget>
T& Find(const QObject& root, QStringView name) {
    T* found = nullptr;
    for (QObject* object : root.findChildren<QObject*>(name.toString())) {
        T* match = dynamic_cast<T*>(object);
        const auto* widget =
            qobject_cast<QWidget*>(object->isWidgetType() ? object : object->parent());
        if (match && widget && widget->isVisible())
            return *match;
        found = found ? found : match;
    }
    if (!found)
        RaiseNotFound(name);
    return *found;
}

/// Shows the window and gives it the keyboard.
void Activate(QWidget& window);
/// Runs what is waiting: posted events, paints and deferred deletions.
void Settle();
/// Runs the event loop until `condition` holds; answers false after the time-out.
[[nodiscard]] bool WaitFor(const std::function<bool()>& condition, int msecs = 30'000);

/// Triggers the action, or clicks the button or check box, of that name.
void Trigger(const QObject& root, QStringView name);
/// Presses keys such as u"Ctrl+S" or u"Down, Down, Return". Each goes where the keyboard would
/// send it: to an open pop-up, or to the focus inside `widget`, which gets it when it has none.
void Press(QWidget& widget, QStringView keys);
/// Types a text of any script, key by key; LF is Enter.
void Type(QWidget& widget, QStringView text);
/// Selects all and types over it.
void Retype(QWidget& widget, QStringView text);
/// Picks an item of a combo box.
void Choose(QComboBox& box, const QString& item);

/// Positions are the widget's own, or its viewport's in a scroll area.
void Click(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = {},
           Qt::MouseButton button = Qt::LeftButton);
void DoubleClick(QWidget& widget, QPoint at);
void Drag(QWidget& widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {});
void OpenContextMenu(QWidget& widget, QPoint at);

/// The controls that Tab reaches from the first one, in order, until the focus comes round again:
/// each by its object name, or its class below the nearest named parent. A control that never
/// lets the Tab key go ends the list with "(keeps Tab)"; one that is hidden is marked "(hidden)",
/// and a window that opens without a focus starts it with "(no focus)".
QStringList TabOrder(QWidget& window);

/// Saves <name>.png in the folder that TESSARA_PICTURES names; does nothing without it.
void SavePicture(QWidget& widget, const QString& name);

/// The base of tests that show windows.
class WindowTest : public testing::Test {
protected:
    ~WindowTest() override { Settle(); }

    TDialogScript dialogs;
};

} // namespace tessara::test
