#include "cells/view/CellPainter.h"

#include "cells/model/CellDrawing.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"
#include "cells/view/HostedControls.h"

#include <QPainter>
#include <QPalette>

namespace tessara::cells {

namespace {

constexpr Qt::GlobalColor BoundaryColor = Qt::lightGray;
constexpr Qt::GlobalColor RowLineColor = Qt::darkGray;

} // namespace

void TCellPainter::PaintBoundaries(TRoot& root) {
    BoundariesPass(root, root.Edges());
    DrawFrame(root.Edges(), QColor(BoundaryColor));
}

void TCellPainter::PaintContents(TRoot& root) {
    ContentPass(root, root.Edges());
    if (StateOf(root) == ssMarked)
        DrawFrame(root.Edges(), QColor(Qt::white));
}

void TCellPainter::PaintChildren(TCell& cell, const QRect& edges, TPass pass) {
    ForEachRow(cell, edges, m_area, [&](const QRect& row) {
        for (const auto& child : ChildrenWithin(cell, row, m_area))
            (this->*pass)(*child, ChildEdges(*child, row));
    });
}

void TCellPainter::BoundariesPass(TCell& cell, const QRect& edges) {
    PaintChildren(cell, edges, &TCellPainter::BoundariesPass);
    DrawRowLines(cell, edges, RowLineColor);
    DrawLeadingLine(cell, edges, BoundaryColor);
}

void TCellPainter::ContentPass(TCell& cell, const QRect& edges) {
    const TSelectionState state = StateOf(cell);
    if (!cell.IsLeaf()) {
        PaintRestOfCluster(cell, edges);
        PaintChildren(cell, edges, &TCellPainter::ContentPass);
        if (state == ssHighlighted || state == ssFocused)
            DrawRowLines(cell, edges, state == ssHighlighted ? Qt::white : RowLineColor);
    } else if (!THostedControls::Covers(cell)) {
        PaintContent(cell, edges, state);
    }
    if (state == ssMarked)
        DrawLeadingLine(cell, edges, Qt::white);
    else if (cell.IsLeaf())
        DrawCellBorders(m_painter, cell, edges);
}

void TCellPainter::PaintContent(TCell& leaf, const QRect& edges, TSelectionState state) {
    QColor background = leaf.Color();
    QColor text;
    if (state == ssHighlighted) {
        background = m_palette.color(QPalette::Active, QPalette::Highlight);
        text = m_palette.color(QPalette::Active, QPalette::HighlightedText);
    } else if (state == ssMarked) {
        background = Qt::black;
        text = Qt::white;
    }
    DrawCellBackground(m_painter, leaf, edges, background);
    if (state != ssEditing)
        DrawCellText(m_painter, leaf, edges, text);
    if (state == ssFocused) {
        const QRect frame = ContentRect(leaf, edges).adjusted(1, 1, -1, -1);
        DrawFrame(frame, QColor(Qt::white)); // under the dots, for dark cells
        DrawFrame(frame, QPen(Qt::black, 1, Qt::DotLine));
    }
}

void TCellPainter::PaintRestOfCluster(const TCell& cell, const QRect& edges) {
    if (cell.ClusterKind() == ckNone || cell.Data().RowSize <= 0)
        return;
    const int rows = VisibleRows(cell) * cell.Data().RowSize;
    const bool down = cell.ClusterKind() == ckDown;
    const QRect rest = InnerRect(edges).adjusted(down ? 0 : rows, down ? rows : 0, 0, 0);
    if (rest.isValid())
        m_painter.fillRect(rest, cell.Color());
}

void TCellPainter::DrawLeadingLine(const TCell& cell, const QRect& edges, const QColor& color) {
    if (!cell.PrevSibling())
        return;
    const QPoint end = cell.StackedVertically() ? edges.topRight() : edges.bottomLeft();
    m_painter.fillRect(QRect(edges.topLeft(), end), color);
}

void TCellPainter::DrawRowLines(TCell& cell, const QRect& edges, const QColor& color) {
    if (cell.ClusterKind() == ckNone)
        return;
    ForEachRow(cell, edges, m_area, [&](const QRect& row) {
        const QPoint start = cell.ClusterKind() == ckDown ? row.bottomLeft() : row.topRight();
        m_painter.fillRect(QRect(start, row.bottomRight()), color);
    });
}

void TCellPainter::DrawFrame(const QRect& edges, const QPen& pen) {
    // Cut to the area, since a frame can be millions of pixels long.
    const QRect frame = edges & m_area.adjusted(-1, -1, 1, 1);
    if (!edges.isValid() || !frame.isValid())
        return;
    m_painter.setPen(pen);
    m_painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

TSelectionState TCellPainter::StateOf(const TCell& cell) const {
    const TSelectionState state = cell.SelectionState();
    if (state != ssMarked && !IsCurrentRow(cell))
        return ssNone;
    return state == ssFocused && m_highlight ? ssHighlighted : state;
}

} // namespace tessara::cells
