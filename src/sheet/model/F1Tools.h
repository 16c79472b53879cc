#pragma once

#include "platform/api/F1Book.h"
#include "platform/api/ReportStyles.h"
#include "platform/api/ReportValues.h"

/// The spreadsheet editor's tools over the book control: books with the program's defaults,
/// report styles on cell formats, copies of areas and sheets, and the page setup as named values.
namespace tessara::sheet {

/// A new book with a white back, "Arial Cyr" 8 and the template mode on. Raises "Не могу создать
/// F1Book..." when the control cannot be had.
Ref<IF1Book> CreateF1Book();
/// A new report style with every attribute open; null when the report library is missing.
Ref<IZorStyle> CreateTemplateStyle();

/// Puts `style` on `format` and merges a selection of more than one cell. Answers whether the
/// format had to change; the caller applies it to the selection.
bool ApplyStyleToCellFormat(const Ref<IZorStyle>& style, IF1CellFormat& format,
                            const IF1Book& book);
/// The format's borders into `style`, after resetting it.
void CopyBordersToStyle(const Ref<IZorStyle>& style, const Ref<IF1CellFormat>& format);

void ClearBook(IF1Book& book);

/// A cell position: row, then column.
struct TCellPos {
    int row = 1;
    int col = 1;
};

/// A block of `rowCount` x `colCount` cells with their formats, row heights, page breaks and,
/// with `withColumns`, column widths and hidden columns.
void CopyBookArea(TCellPos sourceTopLeft, TCellPos destTopLeft, int rowCount, bool withColumns,
                  IF1Book& dest, const Ref<IF1Book>& source, int colCount);

struct TCopySheetOptions {
    bool clearDest = true;
    bool withPageSetup = true;
    /// The copy keeps the source's sheet name, even when `dest` has a sheet of that name.
    bool keepName = false;
};

/// Copies sheet `sourceSheet` of `source` over sheet `destSheet` of `dest`, with its settings and
/// print titles. A page break after the last used line widens the copied area up to it; to carry
/// it, an empty cell at its end receives a blank.
void CopySheet(const Ref<IF1Book>& source, IF1Book& dest, int sourceSheet,
               const TCopySheetOptions& options, int destSheet = 1);

/// Case-sensitive, over every sheet.
bool SheetNameExists(const IF1Book& book, const QString& name);
/// `name`, or its first characters with "_1", "_2" ... so that it stays within 31 characters.
QString MakeUniqueSheetName(const IF1Book& book, const QString& name);

/// The page-setup values of `values` onto the book's active sheet, with its default font. Stops
/// silently at the first failure, keeping what was done.
void ApplyPageSetup(IF1Book& book, const Ref<IVariables>& values);
/// The attributes that are set, and always the default font.
void StorePageSetup(const IF1Book& book, const Ref<IVariables>& values);
/// Gives the active sheet of `dest` the page setup of the active sheet of `source`: every
/// attribute set on either takes the source's value, and stays set, so that it is stored. An
/// attribute that `dest` refuses keeps its own value.
void CopyPageSetup(const IF1Book& source, IF1Book& dest);

/// An area of the sheet, in columns and rows.
struct TArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
/// True for an inverted area and for one whose cells are all empty.
bool IsAreaEmpty(const IF1Book& book, const TArea& area);

/// Bits of a packed cell reference: the column is in the low 12 bits.
namespace CellRefBit {
enum : int { AbsoluteColumn = 0x8000, AbsoluteRow = 0x4000, ColumnMask = 0x0FFF };
}
/// "$B$5" for row 5 with column word 0xC002.
QString CellRefToText(int row, int columnWord);
/// `value` held within [low, high]; the bounds may come in either order.
int EnsureRange(int low, int high, int value);

/// The page-setup keys of the named values.
QString PageSetupKey(int attribute);

} // namespace tessara::sheet
