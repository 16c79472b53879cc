#pragma once

namespace tessara::workbook {

class TF1Book;

/// Puts the selection on the clipboard: as tab-separated texts for other programs, and with its
/// values, formulas, formats and merges for books. A cut range is emptied when it is pasted.
/// Raises for a selection of several ranges.
void CopyToClipboard(TF1Book& book, bool cut);

/// Pastes at the active cell what the clipboard holds. Raises, changing nothing, for contents
/// that would run off the sheet.
void PasteFromClipboard(TF1Book& book);

} // namespace tessara::workbook
