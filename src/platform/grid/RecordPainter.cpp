#include "platform/grid/RecordPainter.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridView.h"

#include <QPainter>

namespace tessara {
namespace {

/// The font and colours of the record being read.
TDrawInfo RecordStyle(const TCoolGrid& grid) {
    TCellLook style;
    style.font = grid.font();
    if (grid.DataSet()->UpdateStatus() == TUpdateStatus::Deleted) {
        style.font.setStrikeOut(true);
        style.textColor = grid.palette().color(QPalette::Disabled, QPalette::Text);
    }
    DescribeSafely(style, [&] { Fire(grid.OnDrawRecord, style); });
    return style;
}

bool IsCursorCell(const TCoolGrid& grid, int row, const TGridColumn& column) {
    return row == CursorRow(grid) && &column == grid.SelectedColumn() && grid.isEnabled();
}

TCellLook DescribeCell(const TGridColumn& column, const TDrawInfo& style, bool cursor) {
    TCellLook look;
    static_cast<TDrawInfo&>(look) = style;
    DescribeSafely(look, [&] {
        column.Describe(look);
        look.showButtons = cursor && !column.Grid().ReadOnly() && column.CellEditable();
        look.buttonWidth = column.Grid().Dimensions().buttonSize;
    });
    return look;
}

TCellLook BlankCell(const TGridColumn& column, bool cursor) {
    TCellLook look;
    look.font = column.Grid().font();
    look.style = column.EditStyle().setFlag(ebsCheck, false);
    look.showButtons =
        cursor && !column.Grid().ReadOnly() && column.Grid().Options().testFlag(goInsert);
    look.buttonWidth = column.Grid().Dimensions().buttonSize;
    return look;
}

} // namespace

int CursorRow(const TCoolGrid& grid) {
    return std::max(grid.Records().CurrentRow(), 0);
}

bool IsMergedRecord(const TCoolGrid& grid, int row) {
    bool merged = false;
    TCellLook unused;
    if (grid.OnMergeRecord && !grid.PlaneView())
        DescribeSafely(unused,
                       [&] { grid.Records().Read(row, [&] { merged = grid.OnMergeRecord(); }); });
    return merged;
}

TCellLook CellLook(const TCoolGrid& grid, int row, const TGridColumn& column) {
    const bool cursor = IsCursorCell(grid, row, column);
    TCellLook look = BlankCell(column, cursor);
    grid.Records().Read(row, [&] { look = DescribeCell(column, RecordStyle(grid), cursor); });
    return look;
}

TRecordPainter::TRecordPainter(TCoolGrid& grid, QPainter& painter, const QList<int>& columns)
    : m_grid(grid), m_painter(painter), m_columns(columns), m_palette(grid.palette()),
      m_lineColor(LineColor(m_palette)), m_cells(painter, m_palette) {}

void TRecordPainter::Paint(int row) {
    if (row < m_grid.Records().Count())
        PaintRecord(row);
    else if (row == 0)
        PaintBlank(row);
}

void TRecordPainter::PaintRecord(int row) {
    const bool current = row == CursorRow(m_grid) && m_grid.isEnabled();
    const bool selected = m_grid.Selection().Contains(m_grid.Records().BookmarkAt(row));
    const bool merged = IsMergedRecord(m_grid, row);
    const TGridColumn* cursorColumn = current ? m_grid.SelectedColumn() : nullptr;
    m_grid.Records().Read(row, [&] {
        const TDrawInfo style = RecordStyle(m_grid);
        for (const int index : merged ? QList{0} : m_columns) {
            const TGridColumn* column = m_grid.Columns().Shown()[index];
            TCellLook look = DescribeCell(*column, style, column == cursorColumn);
            look.color = RowColor(look.color, m_palette, current && !m_grid.PlaneView(), selected);
            const QRect rect = m_grid.View().SectionsRect(row, merged ? m_columns.first() : index,
                                                          merged ? m_columns.last() : index);
            PaintCell(rect, look, merged ? current : column == cursorColumn);
        }
    });
}

void TRecordPainter::PaintBlank(int row) {
    for (const int index : m_columns) {
        const TGridColumn& column = *m_grid.Columns().Shown()[index];
        const bool cursor = IsCursorCell(m_grid, row, column) && m_grid.Focused();
        PaintCell(m_grid.View().SectionsRect(row, index, index), BlankCell(column, cursor), cursor);
    }
}

void TRecordPainter::PaintCell(const QRect& rect, const TCellLook& look, bool current) {
    if (m_grid.Options() & goLines) {
        m_painter.fillRect(rect.right() + 1, rect.top(), 1, rect.height(), m_lineColor);
        m_painter.fillRect(rect.left(), rect.bottom() + 1, rect.width() + 1, 1, m_lineColor);
    } else if (look.color.isValid()) {
        m_painter.fillRect(rect.adjusted(0, 0, 1, 1), look.color);
    }
    m_cells.Cell(rect, look);
    if (current)
        m_cells.CurrentFrame(rect, m_grid.Focused());
}

} // namespace tessara
