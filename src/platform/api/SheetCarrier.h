#pragma once

#include "platform/api/Cells.h"
#include "platform/com/Dispatch.h"
#include "platform/core/Stream.h"

namespace tessara {

namespace workbook {
class TWorkbook;
}

/// Its program identifier is "SheetCarrier.XLSContainer".
inline constexpr Guid CLSID_XLSContainer = "{8D41C601-3E7A-4B95-B0D2-6A19F5C7E340}";

/// A spreadsheet book that is kept as an .xls file. The members for cells work on its first sheet.
/// Rows, columns and names count from 1.
class IXLSContainer : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{8D41C602-3E7A-4B95-B0D2-6A19F5C7E340}";
    static const TInterfaceInfo& Members();

    /// Starts a new, empty book.
    virtual void Clear() = 0;
    /// A load that fails leaves the book as it was.
    virtual void OpenFile(const QString& fileName) = 0;
    virtual void SaveFile(const QString& fileName) = 0;
    /// Drops the book. No file is ever kept open.
    virtual void CloseFile() = 0;
    /// Opens the book in the user's spreadsheet program, from a copy in a folder that is kept
    /// until the process ends. The arguments are kept for callers that pass them; nothing here
    /// depends on them.
    virtual void Show(int mode, int flags) = 0;
    /// Both start at the stream's position; the book takes the rest of the stream.
    virtual void LoadFromStream(const Ref<IStream>& stream) = 0;
    virtual void SaveToStream(const Ref<IStream>& stream) = 0;

    /// Cells that have only a format count as used; 0 for an empty sheet.
    virtual int LastRow() const = 0;
    virtual int LastCol() const = 0;
    /// Empty, a number, a date, a Boolean or a text; of a formula, its result.
    virtual Variant CellValue(int row, int col) const = 0;
    /// Empty and null clear the cell and keep its format. A text is never taken for a formula.
    virtual void SetCellValue(int row, int col, const Variant& value) = 0;
    /// Inserts a copy of the row below it.
    virtual void InsertRowCopy(int row) = 0;
    virtual void DeleteRow(int row) = 0;

    virtual int NameCount() const = 0;
    virtual QString NameText(int index) const = 0;
    virtual int NameRow(int index) const = 0;
    virtual int NameCol(int index) const = 0;
    virtual void DeleteName(int index) = 0;
    virtual void DefineName(const QString& name, int firstRow, int firstCol, int lastRow,
                            int lastCol) = 0;

    /// Starts a new book whose first sheet looks like the cell document: each leaf cell takes the
    /// rows and columns that its edges cover, merged when they are more than one, with its font,
    /// alignment, borders and fill. A text that reads as a number becomes a number.
    virtual void AssignCells(const Ref<ICell>& cells) = 0;

    /// The whole model, for code that lays a sheet out. It lasts until the next load or clearing.
    virtual workbook::TWorkbook& Book() = 0;
};

} // namespace tessara
