#include "cells/view/CellKeyboard.h"

#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellStructure.h"
#include "cells/view/CellControl.h"

#include <QKeyEvent>

namespace tessara::cells {

namespace {

/// How far beyond an edge, and along it, the keys look for the next cell.
constexpr int Reach = 2;

} // namespace

bool TCellKeyboard::Takes(const QKeyEvent& key) {
    static constexpr std::array Keys{
        Qt::Key_Return, Qt::Key_Enter,  Qt::Key_F2,       Qt::Key_Tab,  Qt::Key_Backtab,
        Qt::Key_Escape, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
        Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down, Qt::Key_Insert,
        Qt::Key_Delete, Qt::Key_F8};
    if (key.modifiers().testFlag(Qt::AltModifier))
        return false;
    if (key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus)
        return key.modifiers().testFlags(Qt::KeypadModifier | Qt::ControlModifier);
    return std::ranges::find(Keys, key.key()) != Keys.end();
}

void TCellKeyboard::KeyDown(const QKeyEvent& key) {
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    const TSelectMode mode = shift ? TSelectMode::Step : TSelectMode::Single;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        return ToggleEdit();
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TabToNext(key.key() == Qt::Key_Tab && !shift);
    case Qt::Key_Escape:
        return Escape();
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return Jump(key.key(), mode);
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return control ? Resize(key.key()) : Step(key.key(), mode);
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        return Nudge(key.key() == Qt::Key_Plus ? 1 : -1);
    case Qt::Key_Insert:
        return Insert(control);
    case Qt::Key_Delete:
        return Delete(shift, control);
    case Qt::Key_F8:
        return m_control.FlashBoundaries();
    }
}

void TCellKeyboard::ToggleEdit() {
    if (m_control.Editing().EditingCell())
        m_control.EndEdit(true);
    else
        m_control.StartEdit();
}

void TCellKeyboard::TabToNext(bool forward) {
    m_control.EndEdit(true);
    m_control.SelectCellAt(&m_control.CurrentCell().NextLeaf(forward));
}

void TCellKeyboard::Escape() {
    if (m_control.Editing().EditingCell())
        m_control.EndEdit(false);
    else if (!m_mouse.CancelResize())
        m_control.SetSelectedCell(m_control.CurrentCell().Parent());
}

void TCellKeyboard::Jump(int key, TSelectMode mode) {
    const QRect cell = m_control.CurrentCell().Edges();
    const QRect inside = m_control.Root().Edges().adjusted(Reach, Reach, -Reach, -Reach);
    const int page = m_control.viewport()->height();
    QPoint point = key == Qt::Key_Home ? inside.topLeft() : inside.bottomRight();
    if (key == Qt::Key_PageUp)
        point = {cell.left() + Reach, std::max(inside.top(), cell.top() - page)};
    else if (key == Qt::Key_PageDown)
        point = {cell.left() + Reach, std::min(inside.bottom(), cell.bottom() + page)};
    TCell* target = CellAt(m_control.Root(), point);
    if (!target) // a page may end exactly on a boundary
        target = CellAt(m_control.Root(), point + QPoint(0, 1));
    m_control.Document().Selection().Select(target, mode);
}

void TCellKeyboard::Step(int key, TSelectMode mode) {
    m_control.EndEdit(true); // first, as the text may change the cell's height
    const QRect cell = m_control.CurrentCell().Edges();
    QPoint point = cell.topLeft() + QPoint(Reach, Reach);
    if (key == Qt::Key_Left || key == Qt::Key_Right)
        point.setX(key == Qt::Key_Left ? cell.left() - Reach : cell.right() + Reach);
    else
        point.setY(key == Qt::Key_Up ? cell.top() - Reach : cell.bottom() + Reach);
    m_control.SelectCellAt(CellAt(m_control.Root(), point), mode);
}

void TCellKeyboard::Resize(int key) {
    TCell& cell = m_control.CurrentCell();
    const TCellOrientation axis =
        key == Qt::Key_Up || key == Qt::Key_Down ? coVertical : coHorizontal;
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    if (TCell* table = cell.ClusterOwner(); table && axis == coVertical)
        return forward ? Next(*table) : Prior(*table);
    cell.SetExtent(axis, cell.Extent(axis) + (forward ? 1 : -1));
    Fire(m_control.OnCellSizing, cell);
}

void TCellKeyboard::Nudge(int distance) {
    TCell& cell = m_control.CurrentCell();
    SetPosition(cell, cell.Position() + distance);
    Fire(m_control.OnCellSizing, cell);
}

void TCellKeyboard::Insert(bool control) {
    if (!m_control.Options.testFlag(rpUpdate))
        return;
    m_control.EndEdit(true);
    TCell& cell = m_control.CurrentCell();
    if (TCell* table = cell.ClusterOwner())
        control ? InsertRecord(*table) : AppendRecord(*table);
    else
        m_control.SetSelectedCell(AddRow(cell));
}

void TCellKeyboard::Delete(bool shift, bool control) {
    if (!m_control.Options.testFlag(rpUpdate) || !(shift || control))
        return;
    TCell& cell = m_control.CurrentCell();
    if (shift) {
        m_control.Document().Selection().DeleteSelectedCell(control);
    } else if (TCell* table = cell.ClusterOwner()) {
        DeleteRecord(*table);
    } else {
        const TDocumentUpdate update(cell);
        m_control.SetSelectedCell(DeleteRow(cell));
    }
}

} // namespace tessara::cells
