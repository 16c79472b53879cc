#pragma once

#include "cells/model/CellTypes.h"

namespace tessara::cells {

class TCell;

/// What a document needs of the control that shows it.
class ICellView {
public:
    /// Anything may look different now.
    virtual void DocumentChanged() = 0;

    /// The cell and everything inside it are about to leave the tree.
    virtual void CellLeaving(const TCell& cell) = 0;

    virtual void CellSelected(TCell& cell) = 0;

    /// An editor that is open on the cell is to show this value, as not modified.
    virtual void ShowEditValue(const TCell& cell, const QString& value) = 0;

    /// Closes the in-place editor, if one is open.
    virtual void EndEdit(bool commit) = 0;

protected:
    ~ICellView() = default;
};

} // namespace tessara::cells
