#include "cells/view/CellControl.h"

#include "cells/model/CellLayout.h"
#include "cells/model/GlobalContainer.h"
#include "cells/view/CellPainter.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace tessara::cells {

namespace {

constexpr int ScrollIncrement = 8;
constexpr int PixelsPerWheelNotch = 2 * ScrollIncrement;

/// Scrolls as little as shows the stretch, or at least its start.
void Reveal(QScrollBar& bar, int first, int last, int room) {
    bar.setValue(std::min(first, std::max(bar.value(), last - room + 1)));
}

bool TypesCharacter(const QKeyEvent& key) {
    if (key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        return false;
    return key.key() == Qt::Key_Backspace || (!key.text().isEmpty() && key.text()[0].isPrint());
}

} // namespace

TCellControl::TCellControl(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(ScrollIncrement);
        bar->setTracking(false);
    }
    m_document.SetView(this);
}

TCellControl::~TCellControl() {
    m_document.SetView(nullptr);
    // The editors and hosted controls report to members, which would be gone before them.
    qDeleteAll(viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TCellControl::SelectCellAt(TCell* cell, TSelectMode mode) {
    if (!cell)
        return;
    TCell* target = cell->LinkKind() == lkJump ? m_document.FindCell(cell->Link()) : nullptr;
    if (target && target != &CurrentCell()) {
        m_document.Selection().Select(target, mode);
        StartEdit();
    } else if (!cell->HasOutLine(olNoSelect)) {
        m_document.Selection().Select(cell, mode);
    }
}

QPoint TCellControl::ScrollOrigin() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect TCellControl::VisibleArea() const {
    return {ScrollOrigin(), viewport()->size()};
}

void TCellControl::ScrollInView(const TCell& cell) {
    UpdateScrollBars();
    const QRect edges = cell.Edges();
    Reveal(*horizontalScrollBar(), edges.left(), edges.right(), viewport()->width());
    Reveal(*verticalScrollBar(), edges.top(), edges.bottom(), viewport()->height());
}

void TCellControl::FlashBoundaries() {
    m_boundariesFlashed = true;
    viewport()->update();
}

void TCellControl::Layout() {
    if (m_document.IsUpdating())
        return;
    if (FitAutoHeights(Root(), VisibleArea()))
        viewport()->update();
    UpdateScrollBars();
    m_hosted.Place();
    m_editing.Place();
}

void TCellControl::UpdateScrollBars() {
    const auto update = [this](QScrollBar& bar, int range, int room) {
        // A range that shrank under a drag would move the document under the pointer.
        bar.setRange(0, std::max(range - room, m_mouse.IsDragging() ? bar.value() : 0));
        bar.setPageStep(room);
    };
    update(*horizontalScrollBar(), Root().Edges().right() + 1, viewport()->width());
    update(*verticalScrollBar(), Root().Edges().bottom() + 1, viewport()->height());
}

void TCellControl::DocumentChanged() {
    m_boundariesFlashed = false;
    // Such requests are merged, and served before the repaint.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    viewport()->update();
}

void TCellControl::CellLeaving(const TCell& cell) {
    if (m_editing.EditingCell() && cell.Contains(*m_editing.EditingCell()))
        EndEdit(false);
    m_hosted.FreeWithin(cell);
    m_mouse.CellLeaving(cell);
}

void TCellControl::CellSelected(TCell& cell) {
    if (isVisible())
        ScrollInView(cell);
    DocumentChanged();
}

void TCellControl::ShowEditValue(const TCell& cell, const QString& value) {
    m_editing.ShowEditValue(cell, value);
}

bool TCellControl::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        event->setAccepted(TCellKeyboard::Takes(key) || TypesCharacter(key));
        return true;
    }
    if (event->type() == QEvent::LayoutRequest)
        Layout();
    return QAbstractScrollArea::event(event);
}

void TCellControl::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    painter.translate(-ScrollOrigin());
    const bool highlight = Options.testFlag(rpLeaveFocus) && !hasFocus();
    TCellPainter cells(painter, event->rect().translated(ScrollOrigin()), palette(), highlight);
    if (ShowBoundaries() || m_boundariesFlashed || m_mouse.IsDragging())
        cells.PaintBoundaries(Root());
    cells.PaintContents(Root());
}

void TCellControl::resizeEvent(QResizeEvent*) {
    Layout();
}

void TCellControl::scrollContentsBy(int, int) {
    Layout();
    viewport()->update();
}

void TCellControl::wheelEvent(QWheelEvent* event) {
    const QPoint pixels = event->angleDelta() * PixelsPerWheelNotch /
                          static_cast<qreal>(QWheelEvent::DefaultDeltasPerStep);
    const QPoint origin = ScrollOrigin() - pixels;
    horizontalScrollBar()->setValue(origin.x());
    verticalScrollBar()->setValue(origin.y());
}

void TCellControl::mousePressEvent(QMouseEvent* event) {
    Guard([&] {
        Fire(OnMouseDown, *event);
        // The field that lost the focus to this press commits its text; when that failed with a
        // message, the press belongs to the message rather than to a cell.
        if (ErrorShownDuringPress())
            return;
        if (event->button() != Qt::LeftButton)
            return;
        setFocus(Qt::MouseFocusReason);
        m_mouse.MouseDown(*event);
    });
}

void TCellControl::mouseMoveEvent(QMouseEvent* event) {
    Guard([&] { m_mouse.MouseMove(*event); });
}

void TCellControl::mouseReleaseEvent(QMouseEvent* event) {
    Guard([&] {
        if (event->button() == Qt::LeftButton)
            m_mouse.MouseUp();
        Fire(OnMouseUp, *event);
    });
}

void TCellControl::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        if (TCellKeyboard::Takes(*event))
            return m_keyboard.KeyDown(*event);
        event->ignore();
        Fire(OnKeyDown, *event);
        if (event->isAccepted() || !TypesCharacter(*event))
            return;
        event->accept();
        m_editing.StartWithKey(*event);
    });
}

void TCellControl::focusInEvent(QFocusEvent*) {
    m_document.ActivateNames();
    m_editing.FocusEditor();
    viewport()->update();
}

void TCellControl::focusOutEvent(QFocusEvent*) {
    viewport()->update();
}

} // namespace tessara::cells
