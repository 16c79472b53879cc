#pragma once

#include <QListWidget>

#include <functional>

namespace tessara {

/// The drop-down list of a cell. Enter or a click chooses an item; Space or a click on a tick
/// switches the tick and leaves the list open.
class TPickListPopup : public QListWidget {
public:
    explicit TPickListPopup(QWidget* parent);

    /// Opens under `anchor` (screen coordinates), or above it when there is no room.
    void Open(const QStringList& items, int current, const QRect& anchor);

    /// Runs after the list has closed. Without it a click anywhere on an item switches its tick.
    std::function<void(int index)> OnChoose;
    /// Items have ticks while this is set.
    std::function<bool(int index)> OnIsTicked;
    std::function<void(int index, bool ticked)> OnTick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Place(const QRect& anchor);
    void ShowTicks();
    void SwitchTick(int index);
    void Choose(int index);

    bool m_pressed = false;
};

} // namespace tessara
