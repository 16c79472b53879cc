#pragma once

#include "cells/model/MarkedCell.h"

namespace tessara::cells {

enum class TSelectMode {
    Single,
    Toggle, ///< Shift with the mouse
    Step,   ///< Shift with a key
};

/// The selected cell of a document, and the marked ones.
class TCellSelection {
public:
    explicit TCellSelection(TCellDocument& document) : m_document(document), m_marked(document) {}

    /// The cell of the tree that is selected; the first leaf when that cell is gone.
    TCell& Current();

    /// What formatting commands act on: the stand-in for the marked cells, else Current.
    TCell& SelectedCell();

    TMarkedCell& Marked() { return m_marked; }
    bool HasMarkedCells() const { return m_marked.HasMarks(); }

    /// Commits an open edit, moves the records to the row last hit and tells everybody.
    /// Nothing happens for null.
    void Select(TCell* cell, TSelectMode mode = TSelectMode::Single);

    /// Deletes the marked cells or the selected one, but never the root.
    void DeleteSelectedCell(bool adjustNeighbour);

    /// Lets go of the cell and everything inside it.
    void Forget(const TCell& cell);

private:
    void MoveTo(TCell& cell, TSelectMode mode);

    TCellDocument& m_document;
    TCell* m_current = nullptr;
    TMarkedCell m_marked;
};

} // namespace tessara::cells
