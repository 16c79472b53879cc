#include "framework/AxKeyRouter.h"

#include "platform/ui/Guard.h"

namespace tessara {

void TAxKeyRouter::Watch(QPointer<QWidget>& watched, QWidget* widget) {
    if (watched)
        watched->removeEventFilter(this);
    watched = widget;
    if (watched)
        watched->installEventFilter(this);
}

bool TAxKeyRouter::eventFilter(QObject* watched, QEvent* event) {
    const bool pressed = event->type() == QEvent::KeyPress;
    if (m_translating || (!pressed && event->type() != QEvent::ShortcutOverride))
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    const bool consumed = watched == m_focus
                              ? Translate(key)
                              : pressed && m_host.isVisible() && m_host.isEnabled() &&
                                    Offer(&IOleObject::OnMnemonic, key);
    if (consumed)
        key.accept();
    return consumed;
}

bool TAxKeyRouter::Translate(QKeyEvent& key) {
    const bool pressed = key.type() == QEvent::KeyPress;
    const std::optional<TOffer> earlier = std::exchange(m_announced, std::nullopt);
    const bool answered =
        earlier && earlier->key == key.keyCombination() && (pressed || earlier->consumed);
    const QPointer alive(this);
    const bool consumed =
        answered ? earlier->consumed : Offer(&IOleObject::TranslateAccelerator, key);
    if (alive && !pressed)
        m_announced = TOffer{key.keyCombination(), consumed};
    return consumed;
}

// A key may make the control close its form, and this object with it.
bool TAxKeyRouter::Offer(bool (IOleObject::*member)(QKeyEvent&), const QKeyEvent& key) {
    const QPointer alive(this);
    const Ref<IOleObject> control = &m_control;
    QKeyEvent press(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), key.isAutoRepeat());
    bool consumed = true;
    m_translating = true;
    Guard([&] { consumed = std::invoke(member, *control, press); });
    if (alive)
        m_translating = false;
    return consumed || !alive;
}

} // namespace tessara
