#include "platform/grid/PickListPopup.h"

#include "platform/ui/Guard.h"

#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

namespace tessara {
namespace {

constexpr int MostVisibleItems = 16;
constexpr int TickWidth = 22;
constexpr int SpareWidth = 8;
constexpr int ItemPadding = 6;

} // namespace

TPickListPopup::TPickListPopup(QWidget* parent) : QListWidget(parent) {
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_NoMouseReplay);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMouseTracking(true);
}

void TPickListPopup::Open(const QStringList& items, int current, const QRect& anchor) {
    clear();
    addItems(items);
    for (int i = 0; i < count(); ++i) {
        item(i)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item(i)->setSizeHint({0, fontMetrics().height() + ItemPadding});
    }
    ShowTicks();
    Place(anchor);
    m_pressed = false;
    show();
    setCurrentRow(std::max(current, 0));
    setFocus(Qt::PopupFocusReason);
}

void TPickListPopup::Place(const QRect& anchor) {
    const QRect desktop = parentWidget()->screen()->availableGeometry();
    int textWidth = 0;
    for (int i = 0; i < count(); ++i)
        textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(item(i)->text()));
    const int wanted = textWidth + SpareWidth + TickWidth + verticalScrollBar()->sizeHint().width();
    const int width = std::min(std::max(anchor.width(), wanted), desktop.width());
    const int height = std::min(count(), MostVisibleItems) * sizeHintForRow(0) + 2 * frameWidth();
    const int x = std::max(desktop.left(), std::min(anchor.left(), desktop.right() + 1 - width));
    const bool fitsBelow = anchor.bottom() + height <= desktop.bottom();
    setGeometry(x, fitsBelow ? anchor.bottom() + 1 : std::max(desktop.top(), anchor.top() - height),
                width, height);
}

void TPickListPopup::ShowTicks() {
    for (int i = 0; OnIsTicked && i < count(); ++i)
        item(i)->setCheckState(OnIsTicked(i) ? Qt::Checked : Qt::Unchecked);
}

void TPickListPopup::SwitchTick(int index) {
    Guard([&] {
        OnTick(index, item(index)->checkState() != Qt::Checked);
        ShowTicks(); // One tick may change others.
    });
}

void TPickListPopup::Choose(int index) {
    hide();
    if (const auto choose = OnChoose; choose && index >= 0)
        Guard([&] { choose(index); });
}

void TPickListPopup::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool altArrow =
        event->modifiers().testFlag(Qt::AltModifier) && (key == Qt::Key_Up || key == Qt::Key_Down);
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
        Choose(currentRow());
    else if (key == Qt::Key_Escape || key == Qt::Key_F4 || altArrow)
        hide();
    else if (key == Qt::Key_Space && OnIsTicked && currentRow() >= 0)
        SwitchTick(currentRow());
    else
        QListWidget::keyPressEvent(event);
    event->accept();
}

void TPickListPopup::mousePressEvent(QMouseEvent* event) {
    m_pressed = rect().contains(event->pos());
    if (m_pressed)
        mouseMoveEvent(event);
    else
        hide();
}

void TPickListPopup::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TPickListPopup::mouseMoveEvent(QMouseEvent* event) {
    if (const QModelIndex index = indexAt(event->pos()); index.isValid())
        setCurrentIndex(index);
}

void TPickListPopup::mouseReleaseEvent(QMouseEvent* event) {
    const int index = indexAt(event->pos()).row();
    if (!std::exchange(m_pressed, false) || index < 0)
        return;
    if (OnIsTicked && (!OnChoose || event->pos().x() < TickWidth))
        SwitchTick(index);
    else
        Choose(index);
}

} // namespace tessara
