#pragma once

#include "platform/workbook/book/F1Book.h"
#include "platform/workbook/view/CellPainter.h"
#include "platform/workbook/view/SheetGeometry.h"

#include <QAbstractScrollArea>

class QLineEdit;
class QTabBar;

namespace tessara::workbook {

/// The window of a book: headers, cells, the selection, the cell editor and, for a book of
/// several sheets, their tabs. It paints only what is visible, and once per turn of the event
/// loop however many changes came. It has no undo of its own.
class TBookView : public QAbstractScrollArea {
public:
    explicit TBookView(TF1Book& book, QWidget* parent = nullptr);
    ~TBookView() override;

    TF1Book& Book() const { return m_book; }

    /// Where a cell lies in the viewport, merges taken whole; empty for a hidden one.
    QRect CellRect(TCellPos pos) const;
    /// The cell under a point of the viewport; nothing over the headers.
    std::optional<TCellPos> CellAt(QPoint point) const;
    int HeaderWidth() const { return m_headerWidth; }
    int HeaderHeight() const { return m_headerHeight; }

    /// Scrolls so that the cell is in sight.
    void ShowCell(TCellPos pos);
    /// Starts editing the active cell; `text` replaces what it holds, and a null text keeps it.
    void StartEdit(const QString& text = {});
    bool IsEditing() const { return m_editor != nullptr; }
    /// Stores what was typed; false (with a message shown) when the book refused it, and the
    /// editor stays open.
    bool CommitEdit();
    void CancelEdit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Tab and Shift+Tab move the active cell rather than the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    enum class Drag { None, Cells, Cols, Rows, ColSize, RowSize };

    void BookChanged(unsigned kinds);
    void Rebuild();
    void UpdateScrollBars();
    void UpdateTabs();
    void PlaceTabs();
    int ContentX(int viewportX) const;
    int ContentY(int viewportY) const;

    void PaintCells(QPainter& painter, const TCellRange& visible);
    void PaintRowOfCells(QPainter& painter, int row, const TCellRange& visible,
                         const std::vector<TCellRange>& merges);
    void PaintPageBreaks(QPainter& painter, const TCellRange& visible);
    void PaintSelection(QPainter& painter, const TCellRange& visible);
    void PaintHeaders(QPainter& painter, const TCellRange& visible);
    QRect ContentRect(const TCellRange& range) const;
    TCellRange VisibleRange() const;

    void SelectCell(TCellPos pos, Qt::KeyboardModifiers modifiers);
    void ExtendTo(TCellPos pos);
    void SelectLines(bool cols, int line, Qt::KeyboardModifiers modifiers);
    void PressHeader(bool cols, int position, Qt::KeyboardModifiers modifiers);
    void MoveActive(int rows, int cols, bool extend);
    void MoveWithin(int rows, int cols);
    std::optional<int> EdgeAt(bool cols, int position) const;
    void ClearSelection();
    void EditorKey(QKeyEvent& event);
    void PlaceEditor();

    TF1Book& m_book;
    TCellPainter m_painter;
    TLineGeometry m_rows;
    TLineGeometry m_cols;
    bool m_dirty = true;
    int m_headerWidth = 46;
    int m_headerHeight = 20;
    QTabBar* m_tabs = nullptr;
    QLineEdit* m_editor = nullptr;
    TCellPos m_editCell;

    Drag m_drag = Drag::None;
    TCellPos m_anchor{1, 1};
    int m_sizing = 0;
    int m_sizeStart = 0;
    int m_sizeNow = 0;
};

} // namespace tessara::workbook
