#pragma once

#include <Qt>

namespace tessara {

class TCoolGrid;

/// Moves the current cell as the user does, which also changes the selection.
/// Everything here throws, and stays, when the edited record is refused.
class TGridCursor {
public:
    explicit TGridCursor(TCoolGrid& grid) : m_grid(grid) {}

    /// With Shift extends the selection, with Ctrl keeps it, and otherwise clears it.
    void GoToRow(int row, Qt::KeyboardModifiers modifiers);
    /// As `GoToRow`, but Ctrl also selects or deselects the record.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers);
    /// Selects the records from where the selection began.
    void ExtendTo(int row);
    /// One record on; past the last one a new record starts, and an untouched new one is dropped.
    void StepRow(int step, Qt::KeyboardModifiers modifiers);
    /// To a position among the shown columns, or the nearest.
    void GoToColumn(int index);
    void StepColumn(int step);

private:
    void MoveTo(int row);

    TCoolGrid& m_grid;
    int m_anchorRow = 0;
};

} // namespace tessara
