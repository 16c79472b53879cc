#pragma once

#include "cells/support/CellBuilding.h"
#include "cells/view/CellControl.h"
#include "support/WindowTest.h"

namespace tessara::cells::test {

using namespace tessara::test;
using testing::ElementsAre;

/// A shown control with four rows of three cells.
class ControlTest : public WindowTest {
protected:
    ControlTest() {
        MakeGrid(document, 4, 3);
        document.SetModified(false);
        control.resize(400, 300);
        Activate(control);
    }

    TCell& Row(int row) { return document.Root().CellByIndex(row); }
    TCell& Cell(int row, int column) { return At(document, row, column); }
    TCell* Selected() { return &control.CurrentCell(); }
    bool IsEditing() { return control.Editing().EditingCell() != nullptr; }

    /// The middle of a place in the grid, whichever cell or record is there.
    static QPoint Spot(int row, int column) {
        return {column * ColumnWidth + ColumnWidth / 2, row * RowHeight + RowHeight / 2};
    }

    QImage Picture() {
        Settle();
        return control.viewport()->grab().toImage();
    }

    TCellControl control;
    TCellDocument& document = control.Document();
};

} // namespace tessara::cells::test
