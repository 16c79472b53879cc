#pragma once

#include "platform/workbook/Lines.h"

#include <vector>

namespace tessara::workbook {

class TF1Book;

/// Where the rows or the columns of a sheet lie, in pixels at 96 dots per inch from the first
/// line's top or left edge. A hidden line takes no room. The line at a position is found by a
/// binary search, without walking the lines before it.
class TLineGeometry {
public:
    /// `pixelsOf(size)` turns a line's size in the model's unit into pixels.
    void Build(const TLines& lines, int count, int (*pixelsOf)(int size, int scale), int scale);

    int Count() const { return static_cast<int>(m_starts.size()) - 1; }
    /// The start of the line (1-based); Start(Count() + 1) is the total.
    int Start(int line) const { return m_starts[line - 1]; }
    int Size(int line) const { return m_starts[line] - m_starts[line - 1]; }
    int Total() const { return m_starts.back(); }
    /// The visible line at `position`, clamped to the first and last.
    int LineAt(int position) const;

private:
    std::vector<int> m_starts;
};

/// Pixels of a row height in twips, and of a column width in 1/256 of a digit of
/// `digitWidth` pixels.
int RowPixels(int twips, int);
int ColPixels(int units, int digitWidth);

} // namespace tessara::workbook
