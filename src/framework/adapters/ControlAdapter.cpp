#include "framework/adapters/ControlAdapter.h"

#include "framework/model/qvTypInfo.h"
#include "platform/com/Members.h"
#include "platform/core/Encoding.h"
#include "platform/grid/ControlClass.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tessara {
namespace {

// The window messages that mean something here.
constexpr int WmClose = 0x0010;
constexpr int WmKeyDown = 0x0100;
constexpr int WmKeyUp = 0x0101;
constexpr int WmChar = 0x0102;
constexpr int WmLButtonDown = 0x0201;
constexpr int WmLButtonUp = 0x0202;
constexpr int WmLButtonDblClk = 0x0203;
constexpr int BmClick = 0x00F5;

/// The Qt key of a virtual-key code.
int KeyOfVirtualKey(int code) {
    static const QHash<int, int> keys = {
        {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},     {13, Qt::Key_Return},   {27, Qt::Key_Escape},
        {32, Qt::Key_Space},    {33, Qt::Key_PageUp}, {34, Qt::Key_PageDown}, {35, Qt::Key_End},
        {36, Qt::Key_Home},     {37, Qt::Key_Left},   {38, Qt::Key_Up},       {39, Qt::Key_Right},
        {40, Qt::Key_Down},     {45, Qt::Key_Insert}, {46, Qt::Key_Delete},
    };
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code;
    if (code >= 112 && code <= 123)
        return Qt::Key_F1 + code - 112;
    return keys.value(code, Qt::Key_unknown);
}

Qt::MouseButton ButtonOfOrdinal(int ordinal) {
    return ordinal == 1 ? Qt::RightButton : ordinal == 2 ? Qt::MiddleButton : Qt::LeftButton;
}

void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint point,
               Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, point, widget.mapToGlobal(point), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      modifiers);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

int MouseButtonOrdinal(Qt::MouseButton button) {
    return button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0;
}

int ShiftBits(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::AltModifier ? 2 : 0) |
           (modifiers & Qt::ControlModifier ? 4 : 0) | (buttons & Qt::LeftButton ? 8 : 0) |
           (buttons & Qt::RightButton ? 16 : 0) | (buttons & Qt::MiddleButton ? 32 : 0);
}

/// Lets the control handle its mouse events first, and then tells the sink.
class TControlAdapter::TWatcher : public QObject {
public:
    explicit TWatcher(TControlAdapter& adapter) : m_adapter(adapter) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // The sink may disconnect, and so remove this watcher, or release the adapter.
            TControlAdapter& adapter = m_adapter;
            const Ref<IDispatch> keepAlive = adapter.Self();
            watched->event(event);
            adapter.Notify(*event);
            return true;
        }
        default:
            return false;
        }
    }

private:
    TControlAdapter& m_adapter;
};

TControlAdapter::TControlAdapter()
    : m_events(AddConnectionPoint(IControlEvents::Members(), SinkCount::Single,
                                  [this](const Ref<IDispatch>&, bool on) { Connected(on); })) {}

TControlAdapter::~TControlAdapter() {
    Connected(false);
}

bool TControlAdapter::ClassIs(const QString& className) {
    const auto* widget = qobject_cast<const QWidget*>(Wrapped());
    if (widget && (SameText(className, u"TControl") || SameText(className, u"TWinControl")))
        return true;
    if (widget && SameText(className, u"TForm") && widget->isWindow())
        return true;
    return TComponentAdapter::ClassIs(className);
}

void TControlAdapter::Connected(bool connected) {
    auto* widget = qobject_cast<QWidget*>(Wrapped());
    if (!connected || !widget) {
        QObject::disconnect(m_clicked);
        if (m_watcher && widget)
            widget->removeEventFilter(m_watcher.get());
        // It may be filtering an event right now.
        if (m_watcher)
            m_watcher.release()->deleteLater();
        return;
    }
    m_watcher = std::make_unique<TWatcher>(*this);
    widget->installEventFilter(m_watcher.get());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        m_clicked = QObject::connect(button, &QAbstractButton::clicked, m_watcher.get(),
                                     [this] { m_events.Fire(&IControlEvents::OnClick, Self()); });
    }
}

void TControlAdapter::Notify(QEvent& event) {
    const auto& mouse = static_cast<QMouseEvent&>(event);
    const QPoint point = mouse.position().toPoint();
    const Ref<IDispatch> self = Self();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        m_events.Fire(&IControlEvents::OnMouseDown, self, MouseButtonOrdinal(mouse.button()),
                      ShiftBits(mouse.modifiers(), mouse.buttons()), point.x(), point.y());
        break;
    case QEvent::MouseButtonRelease:
        if (mouse.button() == Qt::LeftButton && !qobject_cast<QAbstractButton*>(Wrapped()) &&
            Wrapped() && Control().rect().contains(point))
            m_events.Fire(&IControlEvents::OnClick, self);
        break;
    case QEvent::MouseButtonDblClick:
        m_events.Fire(&IControlEvents::OnDblClick, self);
        break;
    default:
        break;
    }
}

Ref<IVCLObject> TControlAdapter::ParentControl() {
    QWidget& control = Control();
    if (const Ref<IVCLObject> parent = As<IVCLObject>(Parent()))
        return parent;
    return AdapterAs<IVCLObject>(control.parentWidget());
}

void TControlAdapter::SetParentControl(const Ref<IUnknown>& parent) {
    QWidget& control = Control();
    if (parent)
        CheckAdapterClass(parent.Get(), u"TWinControl"_s);
    auto* widget = parent ? qobject_cast<QWidget*>(As<IVCLObject>(parent)->Wrapped()) : nullptr;
    SetParent(parent);
    const bool shown = !control.isHidden();
    control.setParent(widget);
    control.setVisible(shown);
}

int TControlAdapter::ShowModal() {
    auto* dialog = qobject_cast<QDialog*>(&Control());
    return dialog ? dialog->exec() : 0;
}

void TControlAdapter::Click() {
    QWidget& control = Control();
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        return button->click();
    const QPoint centre = control.rect().center();
    SendMouse(control, QEvent::MouseButtonPress, Qt::LeftButton, centre);
    SendMouse(control, QEvent::MouseButtonRelease, Qt::LeftButton, centre);
}

void TControlAdapter::DblClick() {
    QWidget& control = Control();
    SendMouse(control, QEvent::MouseButtonDblClick, Qt::LeftButton, control.rect().center());
}

void TControlAdapter::MouseDown(int button, int shift, int x, int y) {
    const Qt::KeyboardModifiers modifiers = (shift & 1 ? Qt::ShiftModifier : Qt::NoModifier) |
                                            (shift & 2 ? Qt::AltModifier : Qt::NoModifier) |
                                            (shift & 4 ? Qt::ControlModifier : Qt::NoModifier);
    SendMouse(Control(), QEvent::MouseButtonPress, ButtonOfOrdinal(button), {x, y}, modifiers);
}

int TControlAdapter::Perform(int message, int wParam, int lParam) {
    QWidget& control = Control();
    const QPoint point(qint16(lParam & 0xFFFF), qint16(quint32(lParam) >> 16));
    switch (message) {
    case WmClose:
        control.close();
        break;
    case WmKeyDown:
    case WmKeyUp: {
        QKeyEvent key(message == WmKeyDown ? QEvent::KeyPress : QEvent::KeyRelease,
                      KeyOfVirtualKey(wParam), Qt::NoModifier);
        QApplication::sendEvent(&control, &key);
        break;
    }
    case WmChar: {
        const QString text = FromWin1251(QByteArray(1, char(wParam)));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(&control, &key);
        break;
    }
    case WmLButtonDown:
    case WmLButtonUp:
        SendMouse(control,
                  message == WmLButtonDown ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                  Qt::LeftButton, point);
        break;
    case WmLButtonDblClk:
        SendMouse(control, QEvent::MouseButtonDblClick, Qt::LeftButton, point);
        break;
    case BmClick:
        Click();
        break;
    default:
        break;
    }
    return 0;
}

Variant TControlAdapter::Align() {
    return ControlAlign(Control());
}

void TControlAdapter::SetAlign(const Variant& align) {
    SetControlProperty(u"Align"_s, align);
}

Variant TControlAdapter::Anchors() {
    return ControlAnchors(Control());
}

void TControlAdapter::SetAnchors(const Variant& anchors) {
    SetControlProperty(u"Anchors"_s, anchors);
}

void TControlAdapter::SetControlProperty(const QString& name, const Variant& value) {
    SetPropFromVariant(&Control(), &tessara::ControlProperty(name), value);
}

bool TControlAdapter::ShowHint() {
    return ControlShowHint(Control());
}

void TControlAdapter::SetShowHint(bool show) {
    SetControlShowHint(Control(), show);
}

QString TControlAdapter::Hint() {
    return ControlHint(Control());
}

void TControlAdapter::SetHint(const QString& hint) {
    SetControlHint(Control(), hint);
}

QString TControlAdapter::Text() {
    QWidget& control = Control();
    if (const auto* edit = qobject_cast<QLineEdit*>(&control))
        return edit->text();
    if (const auto* button = qobject_cast<QAbstractButton*>(&control))
        return button->text();
    if (const auto* label = qobject_cast<QLabel*>(&control))
        return label->text();
    if (const auto* box = qobject_cast<QComboBox*>(&control))
        return box->currentText();
    if (const auto* text = qobject_cast<QPlainTextEdit*>(&control))
        return text->toPlainText();
    if (const auto* text = qobject_cast<QTextEdit*>(&control))
        return text->toPlainText();
    if (const auto* group = qobject_cast<QGroupBox*>(&control))
        return group->title();
    return control.windowTitle();
}

void TControlAdapter::SetText(const QString& text) {
    QWidget& control = Control();
    if (text == Text())
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* box = qobject_cast<QComboBox*>(&control))
        box->isEditable() ? box->setEditText(text) : box->setCurrentText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(&control))
        rich->setPlainText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&control))
        group->setTitle(text);
    else
        control.setWindowTitle(text);
}

const TInterfaceInfo& IControl::Members() {
    using I = IControl;
    static const auto table = MemberTable<I>({
        Property(101, u"ParentControl", &I::ParentControl, &I::SetParentControl),
        Method(102, u"Show", &I::Show),
        Method(103, u"ShowModal", &I::ShowModal),
        Method(104, u"Click", &I::Click),
        Method(105, u"DblClick", &I::DblClick),
        Method(106, u"MouseDown", &I::MouseDown, u"Button, Shift, X, Y"),
        Method(107, u"Perform", &I::Perform, u"Msg, WParam, LParam"),
        Property(108, u"Enabled", &I::Enabled, &I::SetEnabled),
        Method(109, u"Invalidate", &I::Invalidate),
        Property(110, u"Align", &I::Align, &I::SetAlign),
        Property(111, u"Anchors", &I::Anchors, &I::SetAnchors),
        Property(112, u"ShowHint", &I::ShowHint, &I::SetShowHint),
        Property(113, u"Visible", &I::Visible, &I::SetVisible),
        Property(114, u"Left", &I::Left, &I::SetLeft),
        Property(115, u"Top", &I::Top, &I::SetTop),
        Property(116, u"Width", &I::Width, &I::SetWidth),
        Property(117, u"Height", &I::Height, &I::SetHeight),
        Property(118, u"Hint", &I::Hint, &I::SetHint),
        Property(119, u"Text", &I::Text, &I::SetText),
    });
    return table;
}

const TInterfaceInfo& IControlEvents::Members() {
    using I = IControlEvents;
    static const auto table = MemberTable<I>({
        Method(1, u"OnClick", &I::OnClick, u"Sender"),
        Method(2, u"OnDblClick", &I::OnDblClick, u"Sender"),
        Method(3, u"OnMouseDown", &I::OnMouseDown, u"Sender, Button, Shift, X, Y"),
    });
    return table;
}

} // namespace tessara
