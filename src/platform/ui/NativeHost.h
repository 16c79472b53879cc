#pragma once

#include <QWidget>

namespace tessara {

/// A native child window in which a program of another process shows a window of its own. That
/// program takes the X window of this widget as its parent, so it can be had on an X11 desktop
/// only (`CanEmbed`).
class TNativeHost : public QWidget {
public:
    explicit TNativeHost(QWidget* parent = nullptr);
    ~TNativeHost() override;

    /// Whether a window of another program can be shown inside ours: the program runs on an X11
    /// desktop, not in a Wayland session.
    static bool CanEmbed();
    /// The X window that the other program is to take as its parent; made on first use.
    quint32 WindowId();
    /// The windows that other programs have put into this one.
    QList<quint32> ForeignChildren() const;
    /// Hands the keyboard focus to the first of them; false when there is none. A click on any
    /// other widget of our window takes it back.
    bool FocusForeignChild();

protected:
    /// The focus that Qt gives this widget goes on to the foreign window.
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether the X focus was handed to a foreign window and not taken back since.
    bool m_gaveFocus = false;
};

} // namespace tessara
