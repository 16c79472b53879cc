#pragma once

#include "cells/model/TextLayout.h"
#include "cells/print/Pagination.h"

class QPainter;

namespace tessara::cells {

/// Draws the leaves of a page into `area` (device pixels) as the screen shows them, scaled: lines
/// of text break where they do on screen. What reaches beyond the area is cut. Texts go to
/// `glyphs` when given.
void DrawPrintPage(QPainter& painter, const TPrintPage& page, const QRect& area, double scaleX,
                   double scaleY, TGlyphTarget* glyphs = nullptr);

} // namespace tessara::cells
