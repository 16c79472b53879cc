#pragma once

#include "cells/model/CellDocument.h"
#include "cells/view/CellKeyboard.h"
#include "cells/view/CellMouse.h"
#include "cells/view/HostedControls.h"
#include "cells/view/InplaceEditing.h"

#include <QAbstractScrollArea>

namespace tessara::cells {

enum TCellControlOption : quint8 {
    rpCellSizing = 1,  ///< the borders between cells can be dragged
    rpEditing = 2,     ///< cells can be edited in place
    rpSizing = 4,      ///< the document's edges and corners can be dragged
    rpUpdate = 8,      ///< Insert and Delete change rows, cells and records
    rpLeaveFocus = 16, ///< the selection is highlighted while the focus is elsewhere
};
Q_DECLARE_FLAGS(TCellControlOptions, TCellControlOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCellControlOptions)

/// Shows and edits the cell document that it owns. Loading, saving, the modified flag and the
/// events of cells and records are the document's.
///
/// The keys of TCellKeyboard take precedence over menu shortcuts; all other shortcuts work.
class TCellControl : public QAbstractScrollArea, private ICellView {
public:
    explicit TCellControl(QWidget* parent = nullptr);
    ~TCellControl() override;

    TCellDocument& Document() { return m_document; }
    TRoot& Root() const { return m_document.Root(); }

    TCellControlOptions Options = rpCellSizing | rpEditing | rpSizing | rpUpdate;

    /// What formatting commands act on: the stand-in for the marked cells while there are any.
    TCell& SelectedCell() { return m_document.Selection().SelectedCell(); }
    /// The selected cell of the tree, which editing, copying and pasting act on.
    TCell& CurrentCell() { return m_document.Selection().Current(); }
    void SetSelectedCell(TCell* cell) { m_document.Selection().Select(cell); }

    /// Selects as the user does: follows a jump link, and passes over a cell with olNoSelect.
    void SelectCellAt(TCell* cell, TSelectMode mode = TSelectMode::Single);

    TInplaceEditing& Editing() { return m_editing; }
    void StartEdit(bool loadValue = true) { m_editing.Start(loadValue); }
    /// An edit stays open when the focus leaves, so commit it before asking for Modified.
    void EndEdit(bool commit) override { m_editing.End(commit); }

    /// The point of the document at the top left corner of the viewport.
    QPoint ScrollOrigin() const;
    /// The part of the document's plane that the viewport shows.
    QRect VisibleArea() const;
    void ScrollInView(const TCell& cell);

    /// Draws the boundaries of all cells until the next change.
    void FlashBoundaries();

    /// Grows the visible cells to their texts, and places the editor and the hosted controls.
    /// It runs by itself before the repaint that follows a change.
    void Layout();

    Event<TCell&> OnCellSizing;
    Event<TCell&> OnSetCellText;
    Event<TCell&> OnEditButtonClick;
    /// Fills the list of a cell with olPickList that has none of its own.
    Event<TCell&, QStringList&> OnDropDownList;
    /// The caret or the selection of the rich-text editor has moved.
    Event<> OnEditSelectionChange;
    /// A key that neither moves nor edits cells. An accepted event goes no further.
    Event<QKeyEvent&> OnKeyDown;
    Event<const QMouseEvent&> OnMouseDown;
    Event<const QMouseEvent&> OnMouseUp;

    /// For the in-place editors, which pass some keys on.
    TCellKeyboard& Keyboard() { return m_keyboard; }

    QSize sizeHint() const override { return {300, 400}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab moves between cells

private:
    void DocumentChanged() override;
    void CellLeaving(const TCell& cell) override;
    void CellSelected(TCell& cell) override;
    void ShowEditValue(const TCell& cell, const QString& value) override;

    void UpdateScrollBars();

    TCellDocument m_document;
    TInplaceEditing m_editing{*this};
    THostedControls m_hosted{*this};
    TCellMouse m_mouse{*this};
    TCellKeyboard m_keyboard{*this, m_mouse};
    bool m_boundariesFlashed = false;
};

} // namespace tessara::cells
