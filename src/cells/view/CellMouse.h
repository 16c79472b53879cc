#pragma once

#include "cells/model/Cell.h"

class QMouseEvent;

namespace tessara::cells {

class TCellControl;

/// What the left button does in a control: selecting, marking, and dragging the borders of cells
/// and the edges of the document.
class TCellMouse {
public:
    explicit TCellMouse(TCellControl& control) : m_control(control) {}

    void MouseDown(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void MouseUp();

    bool IsDragging() const { return m_sizingCell || m_sizingEdges; }

    /// Ends a drag of the document's edges and puts them back. False when there is none.
    bool CancelResize();

    void CellLeaving(const TCell& cell);

private:
    QPoint DocumentPoint(const QMouseEvent& event) const;
    TCell* BoundaryUnder(QPoint point) const;
    Qt::Edges DocumentEdgesUnder(QPoint point) const;
    void UpdateCursor(QPoint point);
    void Click(QPoint point, bool marking);
    void DragBoundary(QPoint point);
    void DragDocumentEdges(QPoint point);
    void MarkAt(QPoint point);

    TCellControl& m_control;
    TCell* m_sizingCell = nullptr;
    Qt::Edges m_sizingEdges;
    QRect m_savedBounds;
};

} // namespace tessara::cells
