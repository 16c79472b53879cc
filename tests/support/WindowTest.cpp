#include "support/WindowTest.h"

#include "platform/core/Files.h"

namespace tessara::test {
namespace {

QWidget* KeyTarget(QWidget& widget) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (!widget.isActiveWindow())
        Activate(*widget.window());
    const auto holdsFocus = [&] {
        return widget.hasFocus() || widget.isAncestorOf(QApplication::focusWidget());
    };
    if (!holdsFocus())
        widget.setFocus();
    return holdsFocus() ? QApplication::focusWidget() : &widget;
}

void SendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const QPointer target(KeyTarget(widget));
    const auto code = static_cast<Qt::Key>(key);
    QTest::simulateEvent(target, true, code, modifiers, text, false);
    if (target)
        QTest::simulateEvent(target, false, code, modifiers, text, false);
    Settle();
}

QString TextOf(QKeyCombination keys) {
    if (keys.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    static const QHash<int, QString> controls{{Qt::Key_Return, "\r"},
                                              {Qt::Key_Enter, "\r"},
                                              {Qt::Key_Tab, "\t"},
                                              {Qt::Key_Backspace, "\b"}};
    if (keys.key() > 0xFFFF)
        return controls.value(keys.key());
    const QChar character(static_cast<int>(keys.key()));
    return keys.keyboardModifiers() & Qt::ShiftModifier ? character : character.toLower();
}

QWidget* MouseTarget(QWidget& widget) {
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    return area ? area->viewport() : &widget;
}

void SendMouse(const QPointer<QWidget>& target, QEvent::Type type, QPoint at,
               Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
    if (!target)
        return;
    QMouseEvent event(type, at, target->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
    Settle();
}

} // namespace

void RaiseNotFound(QStringView name) {
    throw std::logic_error("no component " + name.toUtf8().toStdString() + " of that class");
}

void Activate(QWidget& window) {
    if (!window.isVisible())
        window.show();
    window.activateWindow();
    Settle();
    QApplication::setActiveWindow(&window);
}

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool WaitFor(const std::function<bool()>& condition, int msecs) {
    return QTest::qWaitFor(condition, msecs);
}

void Trigger(const QObject& root, QStringView name) {
    const bool isAction = root.findChild<QAction*>(name.toString());
    QAction* action = isAction ? &Find<QAction>(root, name) : nullptr;
    QAbstractButton* button = isAction ? nullptr : &Find<QAbstractButton>(root, name);
    if (action) {
        // Menus bring their items up to date as they open.
        for (QObject* holder : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(holder))
                Q_EMIT menu->aboutToShow();
        }
        action = &Find<QAction>(root, name);
    }
    if (action ? !action->isEnabled() : !button->isEnabled() || button->isHidden())
        throw std::logic_error(name.toUtf8().toStdString() + " is disabled or hidden");
    action ? action->trigger() : button->click();
    Settle();
}

void Press(QWidget& widget, QStringView keys) {
    const QPointer alive(&widget);
    for (const QStringView name : keys.split(u", ")) {
        const QKeyCombination combination = QKeySequence(name.toString())[0];
        if (!alive || combination.key() == Qt::Key_unknown)
            throw std::logic_error("cannot press " + name.toUtf8().toStdString());
        SendKey(widget, combination.key(), combination.keyboardModifiers(), TextOf(combination));
    }
}

void Type(QWidget& widget, QStringView text) {
    for (const QChar character : text) {
        if (character == u'\n' || character == u'\t')
            Press(widget, character == u'\n' ? u"Return" : u"Tab");
        else
            SendKey(widget, character.toUpper().unicode(), {}, character);
    }
}

void Retype(QWidget& widget, QStringView text) {
    Press(widget, text.isEmpty() ? u"Ctrl+A, Del" : u"Ctrl+A");
    Type(widget, text);
}

void Choose(QComboBox& box, const QString& item) {
    const int index = box.findText(item);
    if (index < 0 || !box.isEnabled())
        throw std::logic_error("the list does not offer " + item.toStdString());
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
    Q_EMIT box.textActivated(item);
}

void Click(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    const QPointer target(MouseTarget(widget));
    SendMouse(target, QEvent::MouseButtonPress, at, button, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, at, button, modifiers);
}

void DoubleClick(QWidget& widget, QPoint at) {
    const QPointer target(MouseTarget(widget));
    Click(widget, at);
    SendMouse(target, QEvent::MouseButtonDblClick, at);
    SendMouse(target, QEvent::MouseButtonRelease, at);
}

void Drag(QWidget& widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    const QPointer target(MouseTarget(widget));
    SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseMove, to, Qt::LeftButton, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
}

void OpenContextMenu(QWidget& widget, QPoint at) {
    QWidget* target = MouseTarget(widget);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    Settle();
}

namespace {

QString FocusName(const QWidget& widget) {
    if (!widget.objectName().isEmpty())
        return widget.objectName();
    QString path = QString::fromLatin1(widget.metaObject()->className());
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->objectName().isEmpty())
            return parent->objectName() + u'/' + path;
    }
    return path;
}

} // namespace

QStringList TabOrder(QWidget& window) {
    Activate(window);
    QStringList order;
    QWidget* first = QApplication::focusWidget();
    if (!first || !window.isAncestorOf(first)) {
        order << u"(no focus)"_s;
        QTest::keyClick(&window, Qt::Key_Tab);
        Settle();
        first = QApplication::focusWidget();
    }
    for (QWidget* at = first; at && order.size() < 100;) {
        order << FocusName(*at) + (at->isVisible() ? QString() : u" (hidden)"_s);
        // A grid goes from cell to cell first, and leaves after its last.
        QWidget* next = at;
        for (int press = 0; next == at && press < 500; ++press) {
            QTest::keyClick(at, Qt::Key_Tab);
            Settle();
            next = QApplication::focusWidget();
        }
        if (next == at) {
            order << u"(keeps Tab)"_s;
            break;
        }
        if (next == first)
            break;
        at = next;
    }
    return order;
}

void SavePicture(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("TESSARA_PICTURES");
    if (folder.isEmpty())
        return;
    Settle();
    ForceDirectories(folder);
    EXPECT_TRUE(widget.grab().save(u"%1/%2.png"_s.arg(folder, name)));
}

} // namespace tessara::test
