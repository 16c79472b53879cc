#pragma once

#include "platform/api/SheetCarrier.h"
#include "platform/workbook/CellFormat.h"

#include <optional>
#include <vector>

namespace tessara {

/// A column of a table laid out on a sheet. A column followed by deeper ones is a group title
/// over them, up to the next column of its own level or higher, and takes no sheet column.
struct TSheetColumn {
    QString caption;
    int level = 0;
    int width = 0; ///< In grid pixels; 0 keeps the sheet's width.
    QString fieldName;
    /// Of the record cells of a data column; without one they keep the sheet's.
    std::optional<workbook::TCellFormat> format;
};

/// Where the records go once the table stands on the sheet.
struct TSheetTable {
    /// The positions in the column list of the data columns, in sheet order; the first stands in
    /// sheet column FirstColumn.
    std::vector<int> dataColumns;
    int depth = 0;    ///< The deepest title level of the data columns.
    int fieldRow = 0; ///< The hidden row of field names; the records follow it.

    static constexpr int FirstColumn = 2;
    int RecordRow(int record) const { return fieldRow + 1 + record; }
};

/// A new book container; raises "Не могу создать XLSContainer" when there is none.
Ref<IXLSContainer> CreateSheetContainer();

/// The title cells: medium lines all round, wrapped, centred both ways.
workbook::TCellFormat SheetTitleFormat();

/// Lays out a table of `records` rows on the book's first sheet: a margin row and column, the
/// titles from row 2 (one row for each level; a group title merged over its data columns, a
/// shallower one down over the deeper title rows), the hidden row of field names, the record
/// cells in their columns' formats, and the margins that carry a medium frame. Refuses, writing
/// nothing, a table that a sheet cannot hold: "Невозможно вывести N строк" or "... N колонок".
TSheetTable LayOutSheetTable(IXLSContainer& book, const std::vector<TSheetColumn>& columns,
                             qint64 records, const workbook::TCellFormat& titleFormat);

} // namespace tessara
