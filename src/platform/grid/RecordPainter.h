#pragma once

#include "platform/grid/CellPainter.h"

namespace tessara {

class TCoolGrid;
class TGridColumn;

/// The row with the cursor: the current record, or the blank row of an empty table.
int CursorRow(const TCoolGrid& grid);
/// Whether the record is drawn as one cell.
bool IsMergedRecord(const TCoolGrid& grid, int row);
/// How a cell looks, before the tint of the current and the selected rows.
TCellLook CellLook(const TCoolGrid& grid, int row, const TGridColumn& column);

/// Paints records on the view port of a grid.
class TRecordPainter {
public:
    /// `columns` are the positions, among the shown columns, of those on the screen.
    TRecordPainter(TCoolGrid& grid, QPainter& painter, const QList<int>& columns);

    void Paint(int row);

private:
    void PaintRecord(int row);
    void PaintBlank(int row);
    void PaintCell(const QRect& rect, const TCellLook& look, bool current);

    TCoolGrid& m_grid;
    QPainter& m_painter;
    const QList<int>& m_columns;
    const QPalette m_palette;
    const QColor m_lineColor;
    TCellPainter m_cells;
};

} // namespace tessara
