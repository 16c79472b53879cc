#pragma once

#include "platform/grid/CellPainter.h"

namespace tessara {

class TCoolGrid;
class TGridColumn;

/// Paints the column titles and the record indicator of a grid.
class TTitlePainter {
public:
    TTitlePainter(TCoolGrid& grid, QPainter& painter);

    /// An empty title with its edges.
    void Face(const QRect& rect, const QColor& color = {});
    /// The title of a column in the rectangle of its section, with the parts of the titles over it.
    void Title(const QRect& section, const TGridColumn& column);
    void Indicator(const QRect& rect, int row);

private:
    void Caption(const QRect& rect, const TGridColumn& column);
    QRect Marks(QRect rect, const TGridColumn& column);
    void CursorMark(const QRect& rect, int row);

    TCoolGrid& m_grid;
    QPainter& m_painter;
    const QPalette m_palette;
    TCellPainter m_cells;
};

QFont TitleFont(const TCoolGrid& grid);
/// The height that the titles need for their levels and fixed row.
int SmallestTitleSize(const TCoolGrid& grid);
/// The part of a section that holds the column's own caption.
QRect CaptionRect(const QRect& section, const TGridColumn& column);
/// The button that folds the sub-columns; empty when there are none.
QRect FoldButtonRect(const QRect& section, const TGridColumn& column);
/// The filter button; empty when the title has none.
QRect FilterButtonRect(const QRect& section, const TGridColumn& column);

} // namespace tessara
