#pragma once

#include "cells/model/Root.h"

class QPainter;
class QPalette;
class QPen;

namespace tessara::cells {

/// Paints the cells that meet an area of a document, with the marks of the selection.
/// The painter's coordinates are the document's.
class TCellPainter {
public:
    /// With `highlight` the selected cell is filled rather than framed.
    TCellPainter(QPainter& painter, const QRect& area, const QPalette& palette, bool highlight)
        : m_painter(painter), m_area(area), m_palette(palette), m_highlight(highlight) {}

    /// The lines between all cells. Contents painted afterwards put their borders over them.
    void PaintBoundaries(TRoot& root);
    void PaintContents(TRoot& root);

private:
    using TPass = void (TCellPainter::*)(TCell&, const QRect& edges);

    void PaintChildren(TCell& cell, const QRect& edges, TPass pass);
    void BoundariesPass(TCell& cell, const QRect& edges);
    void ContentPass(TCell& cell, const QRect& edges);
    void PaintContent(TCell& leaf, const QRect& edges, TSelectionState state);
    void PaintRestOfCluster(const TCell& cell, const QRect& edges);
    void DrawLeadingLine(const TCell& cell, const QRect& edges, const QColor& color);
    void DrawRowLines(TCell& cell, const QRect& edges, const QColor& color);
    void DrawFrame(const QRect& edges, const QPen& pen);
    TSelectionState StateOf(const TCell& cell) const;

    QPainter& m_painter;
    QRect m_area;
    const QPalette& m_palette;
    bool m_highlight;
};

} // namespace tessara::cells
