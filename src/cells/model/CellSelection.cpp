#include "cells/model/CellSelection.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellRecords.h"

namespace tessara::cells {

TCell& TCellSelection::Current() {
    if (!m_current)
        Select(&m_document.Root().FirstLeaf());
    return *m_current;
}

TCell& TCellSelection::SelectedCell() {
    return HasMarkedCells() ? m_marked : Current();
}

void TCellSelection::Select(TCell* cell, TSelectMode mode) {
    if (!cell || cell == &m_marked)
        return;
    // A member is selected again to reach another record, and any cell to drop the marks.
    const bool dropsMarks = mode == TSelectMode::Single && HasMarkedCells();
    if (cell == m_current && !cell->ClusterOwner() && !dropsMarks)
        return;
    m_document.CommitEdit();
    MoveTo(*cell, mode);
    SyncRecordPosition(*cell);
    m_document.NotifySelected(*cell);
}

void TCellSelection::MoveTo(TCell& cell, TSelectMode mode) {
    TCell* previous = std::exchange(m_current, &cell);
    if (previous && !m_marked.IsMarked(*previous))
        previous->SetSelectionState(ssNone);
    if (mode == TSelectMode::Single) {
        m_marked.ClearMarks();
    } else {
        if (previous && !HasMarkedCells())
            m_marked.Mark(*previous);
        mode == TSelectMode::Step ? m_marked.StepTo(cell) : m_marked.Toggle(cell);
    }
    if (!HasMarkedCells())
        cell.SetSelectionState(ssFocused);
}

void TCellSelection::DeleteSelectedCell(bool adjustNeighbour) {
    m_document.CommitEdit();
    const TDocumentUpdate update(&m_document);
    Select(SelectedCell().Delete(adjustNeighbour));
}

void TCellSelection::Forget(const TCell& cell) {
    m_marked.UnmarkWithin(cell);
    if (m_current && cell.Contains(*m_current))
        m_current = nullptr;
}

} // namespace tessara::cells
