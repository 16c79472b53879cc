#include "platform/ui/NativeHost.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tessara {
namespace {

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void SetInputFocus(quint32 window) {
    xcb_connection_t* connection = Connection();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

} // namespace

TNativeHost::~TNativeHost() {
    if (m_gaveFocus)
        qApp->removeEventFilter(this);
}

TNativeHost::TNativeHost(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    // The other program paints the window; Qt must not paint over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

bool TNativeHost::CanEmbed() {
    return QGuiApplication::platformName() == u"xcb" && Connection() != nullptr &&
           qgetenv("XDG_SESSION_TYPE") != "wayland";
}

quint32 TNativeHost::WindowId() {
    return static_cast<quint32>(winId());
}

QList<quint32> TNativeHost::ForeignChildren() const {
    QList<quint32> children;
    xcb_connection_t* connection = Connection();
    if (!connection || !testAttribute(Qt::WA_WState_Created))
        return children;
    const xcb_query_tree_cookie_t cookie =
        xcb_query_tree(connection, static_cast<xcb_window_t>(internalWinId()));
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, cookie, nullptr), &std::free);
    if (!tree)
        return children;
    const xcb_window_t* windows = xcb_query_tree_children(tree.get());
    for (int index = 0; index < xcb_query_tree_children_length(tree.get()); ++index)
        children.append(windows[index]);
    return children;
}

bool TNativeHost::FocusForeignChild() {
    const QList<quint32> children = ForeignChildren();
    if (children.isEmpty())
        return false;
    SetInputFocus(children.first());
    if (!m_gaveFocus)
        qApp->installEventFilter(this);
    m_gaveFocus = true;
    return true;
}

void TNativeHost::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    FocusForeignChild();
}

bool TNativeHost::eventFilter(QObject* watched, QEvent* event) {
    // The window manager takes no notice of a focus that moves within one of its windows, so a
    // click on one of our widgets must take the focus back from the foreign window itself.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && m_gaveFocus) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != this && widget->window() == window() && window()->internalWinId()) {
            m_gaveFocus = false;
            qApp->removeEventFilter(this);
            SetInputFocus(static_cast<quint32>(window()->internalWinId()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessara
