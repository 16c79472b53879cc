#pragma once

#include "cells/model/CellDocument.h"

/// The areas that a printed-document template marks in its cells document: the copy area (the
/// cell named "CopyRect"), the table row and the totals area (the cells bookmarked "CopyRow" and
/// "Result", looked for inside the copy area when there is one), and the column cells inside the
/// table row, bookmarked with their columns' names.
namespace tessara::tileedit {

inline const QString CopyAreaName = QStringLiteral("CopyRect");
inline const QString TableRowTab = QStringLiteral("CopyRow");
inline const QString TotalsTab = QStringLiteral("Result");

/// The cell with that bookmark, in any letter case: inside the copy area when the document has
/// one, else anywhere in it. Null when there is none.
cells::TCell* FindAreaCell(cells::TCellDocument& document, const QString& tab);

/// Makes `cell` the copy area: the previous one loses its name, and the cell its bookmark.
void MarkCopyArea(cells::TCellDocument& document, cells::TCell& cell);
/// Gives `cell` the bookmark `tab`, which the cell that had it loses.
void MarkArea(cells::TCellDocument& document, cells::TCell& cell, const QString& tab);

/// The cell of a column: inside the table row, bookmarked with the column's name. Null when
/// there is no table row or no such cell.
cells::TCell* FindColumnCell(cells::TCellDocument& document, const QString& columnName);
/// What the status bar says of a column's cell, or of none.
QString ColumnCellNote(const cells::TCell* cell);

/// Replaces every occurrence of `find`, in any letter case, in the format, the formula and the
/// bookmark of every cell, children before their parent. Answers the number of cells changed.
int ReplaceInCells(cells::TCellDocument& document, const QString& find, const QString& replace);

} // namespace tessara::tileedit
