#pragma once

#include "platform/grid/CellEditor.h"
#include "platform/grid/GridCursor.h"

#include <QTableView>

namespace tessara {

class TCoolGrid;
class TGridColumn;
class TGridHeader;
class TGridModel;

/// A cell of a grid; `column` is null where there is none.
struct TGridCell {
    int row = -1;
    TGridColumn* column = nullptr;
};

/// The table inside a grid: its geometry, scrolling and painting. A "row" is always a record and a
/// "column" a grid column, also in the rotated view.
///
/// Columns scroll by hiding the first ones after the fixed columns, which so stay in place.
class TGridView : public QTableView, private ICellHost {
public:
    explicit TGridView(TCoolGrid& grid);

    TCellEditor& Editor() { return m_editor; }
    TGridCursor& Cursor() { return m_cursor; }
    TGridHeader& Titles() const;
    TGridHeader& Indicator() const;
    /// The bar that scrolls the columns of the ordinary view; the grid's frame shows it.
    QScrollBar& ColumnBar() const { return *m_columnBar; }
    QScrollBar& RecordBar() const;

    /// Marks the columns or the dimensions as changed.
    void InvalidateLayout() { m_layoutValid = false; }
    /// Catches up with the columns and the data set, and scrolls to the current record if it moved.
    void Sync();
    void RevealRecord();
    void RevealColumn(const TGridColumn& column);
    void RevealCurrent() override;
    void Repaint();

    /// In the coordinates of the view port.
    QRect CellRect(int row, const TGridColumn& column) const;
    TGridCell CellAt(QPoint point) const;
    /// The cells of a record from one position among the shown columns to another.
    QRect SectionsRect(int row, int firstColumn, int lastColumn) const;
    int PageRows() const;

    TEditItem* CurrentItem() const override;
    TCellLook CurrentLook() const override;
    QRect CurrentRect() const override;
    bool CanChange() override;
    bool CanPressButton() override;
    void BeginChange() override;
    void EndChange(TEditItem& item, TCellPart part) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SyncLayout();
    void SyncSize();
    void ScrollColumns();
    void UpdateColumnBar();
    int FixedCount() const;
    int FirstColumnToShow(int last) const;

    TCoolGrid& m_grid;
    TGridModel* m_model;
    QScrollBar* m_columnBar;
    QWidget* m_corner = nullptr;
    TCellEditor m_editor;
    TGridCursor m_cursor{m_grid};
    bool m_layoutValid = false;
    bool m_plane = false;
    bool m_revealPending = false;
    int m_revealedRow = -1;
};

} // namespace tessara
