#pragma once

#include "platform/com/OleControl.h"

#include <QKeyCombination>
#include <QPointer>
#include <QWidget>

namespace tessara {

/// Offers a hosted control the keys pressed inside it, ahead of widgets and shortcuts, and, as
/// mnemonics, the keys that reach its form unused.
class TAxKeyRouter : public QObject {
public:
    TAxKeyRouter(QWidget& host, IOleObject& control) : m_host(host), m_control(control) {}

    void SetForm(QWidget& form) { Watch(m_form, &form); }
    /// The control's widget that has the focus, if any.
    void SetFocus(QWidget* focus) { Watch(m_focus, focus); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TOffer {
        QKeyCombination key;
        bool consumed;
    };

    void Watch(QPointer<QWidget>& watched, QWidget* widget);
    bool Translate(QKeyEvent& key);
    bool Offer(bool (IOleObject::*member)(QKeyEvent&), const QKeyEvent& key);

    QWidget& m_host;
    IOleObject& m_control;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_focus;
    /// Qt announces a key before it looks for shortcuts and delivers it after. The key is offered
    /// at the first step, and the answer kept for the second.
    std::optional<TOffer> m_announced;
    bool m_translating = false;
};

} // namespace tessara
