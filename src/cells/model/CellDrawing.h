#pragma once

#include "cells/model/Cell.h"

class QPainter;

/// The face of a leaf, for the screen and for paper. Everything is in the document's pixels: on
/// another device, scale the painter, and the lines break as they do on screen.
namespace tessara::cells {

/// Fills the inner rectangle with `color`, and draws the cell's picture over it.
void DrawCellBackground(QPainter& painter, const TCell& cell, const QRect& edges,
                        const QColor& color);

/// Draws the display text, unless it is hidden, and the double line of otDoubleLine. A valid
/// `color` replaces the colours of the fonts.
void DrawCellText(QPainter& painter, TCell& cell, const QRect& edges, const QColor& color = {});

void DrawCellBorders(QPainter& painter, const TCell& cell, const QRect& edges);

} // namespace tessara::cells
