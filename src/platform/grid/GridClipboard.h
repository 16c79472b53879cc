#pragma once

// The clipboard commands of a grid. Other programs get and give tab-separated text; between grids
// the values of the fields travel as well.

namespace tessara {

class TCoolGrid;

/// Copies the selected records, or the current one.
void CopyRecords(TCoolGrid& grid);
void CutRecords(TCoolGrid& grid);
/// Appends the records on the clipboard. A record that is refused stays in editing, and ends the
/// paste.
void PasteRecords(TCoolGrid& grid);
/// Whether the clipboard holds records rather than one cell.
bool ClipboardHasRecords();

/// Copies the current cell with the column's `CopyFields`.
void CopyCell(TCoolGrid& grid);
/// Pastes into the selected column of the selected records, or of the current one.
void PasteCell(TCoolGrid& grid);
/// Empties the current cell and the column's `ClearFields`.
void ClearCell(TCoolGrid& grid);

} // namespace tessara
