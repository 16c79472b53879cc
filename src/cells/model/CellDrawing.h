#pragma once

#include "cells/model/Cell.h"

#include <QBrush>
#include <QPen>

class QPainter;

/// The face of a leaf, for the screen and for paper. Everything is in the document's pixels: on
/// another device, scale the painter, and the lines break as they do on screen.
namespace tessara::cells {

/// Fills rectangles with the painter's pen off and its brush changed only when the colour does:
/// on a PDF page each change of the painter's state costs a restored graphics state, and a run
/// of fills of one colour then holds none. The painter gets its pen and brush back at the end.
class TFills {
public:
    explicit TFills(QPainter& painter);
    ~TFills();
    Q_DISABLE_COPY_MOVE(TFills)

    void Fill(const QRect& rect, const QColor& color);

private:
    QPainter& m_painter;
    QPen m_pen;
    QBrush m_brush;
};

/// Fills the inner rectangle with `color`, and draws the cell's picture over it. The fill goes
/// through `fills` when given.
void DrawCellBackground(QPainter& painter, const TCell& cell, const QRect& edges,
                        const QColor& color, TFills* fills = nullptr);

/// Draws the display text, unless it is hidden, and the double line of otDoubleLine. A valid
/// `color` replaces the colours of the fonts.
void DrawCellText(QPainter& painter, TCell& cell, const QRect& edges, const QColor& color = {});

/// Solid borders are filled through `fills` when given.
void DrawCellBorders(QPainter& painter, const TCell& cell, const QRect& edges,
                     TFills* fills = nullptr);

} // namespace tessara::cells
