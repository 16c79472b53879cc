#pragma once

#include "sheet/model/XLSTemplate.h"

#include <bitset>
#include <functional>

/// Cell borders on the sheet of a page, and the table master, which lays the report table out from
/// the page's column set: a framed header with the column captions, thin lines on the data, bold
/// totals, or the visible columns numbered above the table. Also the titles above and signatures
/// below the table, kept aside and laid again over the visible columns.
namespace tessara::sheet {

/// The lines that "Установить границы" draws, by the tag of its menu items.
namespace BorderKind {
enum : int { Bottom, Top, Left, Right, None, All, Outside, ThickOutside };
}

/// The lines of `kind` on rows `row1` to `row2` (at least `row1`) of columns `col1` to `col2`,
/// which become the selection. Nothing for a range that starts above row 1, or an unknown kind.
void SetBordersOfRange(IF1Book& book, int row1, int col1, int row2, int col2, int kind);
/// A thick frame round the range, drawn on the cells inside and on their neighbours outside, so
/// that each edge shows thick from both sides.
void BoxRange(IF1Book& book, int row1, int col1, int row2, int col2);

/// The table master's modes, by the tag of its menu items.
namespace TableMasterMode {
enum : int { WholeTable, SelectedColumns, NumberColumns };
}

/// Sheet columns 1 to 255.
using TColumnSet = std::bitset<256>;
/// The columns that a mode formats: every column, or those of the selection's ranges that are
/// more than one cell.
TColumnSet TableMasterColumns(const IF1Book& book, int mode);

/// The report style of that name, or null.
using TStyleLookup = std::function<Ref<IZorStyle>(const QString& name)>;

/// Lays the page's table out on the book in `mode`; the selection is left wherever the work left
/// it. "Пронумеровать видимые колонки" raises, changing nothing, when fewer than two rows move
/// with the table above it.
void RunTableMaster(IF1Book& book, TXLSTemplate& page, int mode, const TColumnSet& columns,
                    const TStyleLookup& styles);

/// The sheet columns that titles follow: from the table's left column, as many as the column set
/// has, skipping those hidden in the book.
std::vector<int> VisibleTableColumns(const IF1Book& book, TXLSTemplate& page);
/// Copies the rows above the rows that move with the table, and those below them to the last used
/// row, of the visible table columns into consecutive columns of `scratch` from the left column.
void BackupTitles(const Ref<IF1Book>& book, TXLSTemplate& page, IF1Book& scratch);
/// The reverse: consecutive columns of `scratch` onto the columns visible now.
void RestoreTitles(IF1Book& book, TXLSTemplate& page, const Ref<IF1Book>& scratch);

} // namespace tessara::sheet
