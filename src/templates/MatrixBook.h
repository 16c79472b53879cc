#pragma once

#include "platform/api/SheetCarrier.h"

/// How a page's stub matrix leaves the page window and comes back: as a spreadsheet book and as
/// clipboard text.
namespace tessara::templates {

class TCustomPageEditor;

/// The page's matrix laid out as the report shows it: a title row, the heading row of column
/// names under "TableRow", one row for each table row, and a closing row below them, which
/// counts as used. `forView` leaves the rows empty: the layout of a new sheet view, into which
/// the values are filled only while it is edited.
Ref<IXLSContainer> BuildMatrixBook(TCustomPageEditor& editor, bool forView = false);

/// Takes the values of a matrix book into the page, matched by the headings' column names. When
/// the book's row count differs, asks whether the page's rows should follow. False when the user
/// cancelled and nothing was taken.
bool ReadMatrixBook(TCustomPageEditor& editor, const Ref<IXLSContainer>& book);

/// The root element of the clipboard copy of a matrix.
inline constexpr QStringView MatrixCopyRoot = u"tgEditorMatrixCopy";

/// The matrix as clipboard XML, its columns named as the page's.
QString MatrixCopyText(TCustomPageEditor& editor);
/// Pastes a copy into the page by column name, adding rows for a longer one, after asking.
/// Text that is no XML does nothing.
void PasteMatrixText(TCustomPageEditor& editor, const QString& text);

} // namespace tessara::templates
