#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace tessara::workbook {

constexpr int MaxRows = 65536;
constexpr int MaxCols = 256;

/// Rows and columns count from 1. Positions are ordered row by row.
struct TCellPos {
    int row = 1;
    int col = 1;

    auto operator<=>(const TCellPos&) const = default;
};

/// A rectangle of cells, its edges included.
struct TCellRange {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static TCellRange Cell(TCellPos pos) { return {pos.row, pos.col, pos.row, pos.col}; }
    static TCellRange Rows(int first, int last) { return {first, 1, last, MaxCols}; }
    static TCellRange Cols(int first, int last) { return {1, first, MaxRows, last}; }
    static TCellRange All() { return Rows(1, MaxRows); }

    TCellPos TopLeft() const { return {top, left}; }
    int RowCount() const { return bottom - top + 1; }
    int ColCount() const { return right - left + 1; }
    bool IsCell() const { return top == bottom && left == right; }
    bool IsWholeRows() const { return ColCount() == MaxCols; }
    bool IsWholeCols() const { return RowCount() == MaxRows; }

    /// Whether it is not inverted and lies on the sheet.
    bool IsValid() const;
    bool Contains(const TCellRange& other) const;
    bool Intersects(const TCellRange& other) const;
    TCellRange Translated(int rows, int cols) const;

    bool operator==(const TCellRange&) const = default;
};

/// Raises unless the range is valid.
void CheckRange(const TCellRange& range);

/// "A" for 1, "AA" for 27.
QString ColumnName(int col);
/// "B5"
QString CellName(TCellPos pos);

} // namespace tessara::workbook
