#include "cells/view/CellMouse.h"

#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"
#include "cells/view/CellControl.h"

#include <QMouseEvent>

namespace tessara::cells {

namespace {

Qt::CursorShape CursorFor(Qt::Edges edges) {
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return edges ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

} // namespace

void TCellMouse::MouseDown(const QMouseEvent& event) {
    const QPoint point = DocumentPoint(event);
    m_sizingCell = BoundaryUnder(point);
    m_sizingEdges = m_sizingCell ? Qt::Edges() : DocumentEdgesUnder(point);
    m_savedBounds = m_control.Root().Edges();
    if (m_sizingCell)
        TakeHitRow(*m_sizingCell);
    if (IsDragging())
        m_control.viewport()->update();
    else
        Click(point, event.modifiers().testFlag(Qt::ShiftModifier));
}

void TCellMouse::MouseMove(const QMouseEvent& event) {
    const QPoint point = DocumentPoint(event);
    if (!event.buttons().testFlag(Qt::LeftButton)) {
        MouseUp(); // the release may have gone to a message box
        UpdateCursor(point);
    } else if (m_sizingCell) {
        DragBoundary(point);
    } else if (m_sizingEdges) {
        DragDocumentEdges(point);
    } else if (event.modifiers().testFlag(Qt::ShiftModifier)) {
        MarkAt(point);
    }
}

void TCellMouse::MouseUp() {
    if (!IsDragging())
        return;
    m_sizingEdges = {};
    if (TCell* cell = std::exchange(m_sizingCell, nullptr))
        SyncRecordPosition(*cell);
    m_control.Layout();
    m_control.viewport()->update();
}

bool TCellMouse::CancelResize() {
    if (!m_sizingEdges)
        return false;
    m_control.Root().SetBounds(m_savedBounds);
    MouseUp();
    return true;
}

void TCellMouse::CellLeaving(const TCell& cell) {
    if (m_sizingCell && cell.Contains(*m_sizingCell))
        m_sizingCell = nullptr;
}

QPoint TCellMouse::DocumentPoint(const QMouseEvent& event) const {
    return event.position().toPoint() + m_control.ScrollOrigin();
}

TCell* TCellMouse::BoundaryUnder(QPoint point) const {
    TRoot& root = m_control.Root();
    const bool sizes = m_control.Options.testFlag(rpCellSizing) && root.Edges().contains(point);
    return sizes ? BoundaryAt(root, point) : nullptr;
}

Qt::Edges TCellMouse::DocumentEdgesUnder(QPoint point) const {
    const QRect bounds = m_control.Root().Edges();
    const QMargins reach(GripDistance, GripDistance, GripDistance, GripDistance);
    Qt::Edges edges;
    if (!m_control.Options.testFlag(rpSizing) || !(bounds + reach).contains(point))
        return edges;
    edges.setFlag(Qt::LeftEdge, point.x() <= bounds.left() + GripDistance);
    edges.setFlag(Qt::TopEdge, point.y() <= bounds.top() + GripDistance);
    edges.setFlag(Qt::RightEdge, point.x() >= bounds.right() - GripDistance);
    edges.setFlag(Qt::BottomEdge, point.y() >= bounds.bottom() - GripDistance);
    return edges;
}

void TCellMouse::UpdateCursor(QPoint point) {
    Qt::CursorShape shape = CursorFor(DocumentEdgesUnder(point));
    if (const TCell* cell = BoundaryUnder(point))
        shape = cell->StackedVertically() ? Qt::SplitVCursor : Qt::SplitHCursor;
    m_control.viewport()->setCursor(shape);
}

void TCellMouse::Click(QPoint point, bool marking) {
    TCell* cell = CellAt(m_control.Root(), point);
    const bool again = cell == &m_control.SelectedCell() && IsFocusSettled(*cell);
    if (again && !marking)
        m_control.StartEdit();
    else
        m_control.SelectCellAt(cell, marking ? TSelectMode::Toggle : TSelectMode::Single);
}

void TCellMouse::DragBoundary(QPoint point) {
    TCell& cell = *m_sizingCell;
    TCellDocument& document = m_control.Document();
    if (document.Selection().Marked().ResizeMarked(cell, point) || MoveBoundary(cell, point))
        Fire(m_control.OnCellSizing, cell);
    document.SetModified(true);
}

void TCellMouse::DragDocumentEdges(QPoint point) {
    QRect bounds = m_control.Root().Edges();
    if (m_sizingEdges.testFlag(Qt::LeftEdge))
        bounds.setLeft(point.x());
    if (m_sizingEdges.testFlag(Qt::TopEdge))
        bounds.setTop(point.y());
    if (m_sizingEdges.testFlag(Qt::RightEdge))
        bounds.setRight(point.x());
    if (m_sizingEdges.testFlag(Qt::BottomEdge))
        bounds.setBottom(point.y());
    m_control.Root().SetBounds(bounds);
}

void TCellMouse::MarkAt(QPoint point) {
    if (TCell* cell = CellAt(m_control.Root(), point)) {
        m_control.Document().Selection().Marked().Mark(*cell);
        m_control.viewport()->update();
    }
}

} // namespace tessara::cells
