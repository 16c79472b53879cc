#pragma once

#include "platform/workbook/RangeShift.h"

#include <map>
#include <set>

namespace tessara::workbook {

/// The settings of one row or column.
struct TLine {
    /// Twips for a row, 1/256 of a digit's width for a column; nothing for the default.
    std::optional<int> size;
    /// The size was fitted to the content rather than chosen, and may be fitted again.
    bool fitted = false;
    bool hidden = false;
    /// The format of the cells that have none of their own.
    int format = 0;

    bool operator==(const TLine&) const = default;
};

/// The rows or the columns of a sheet. Members that change one raise for an index off the sheet.
class TLines {
public:
    explicit TLines(Axis axis);

    int DefaultSize() const { return m_defaultSize; }
    void SetDefaultSize(int size);

    TLine At(int index) const;
    void Set(int index, TLine line);
    /// The lines that differ from the default.
    const std::map<int, TLine>& Customized() const { return m_lines; }

    /// A hidden line keeps its size.
    int Size(int index) const { return At(index).size.value_or(m_defaultSize); }
    /// A size of 0 hides the line; one too large for a file is cut.
    void SetSize(int index, int size);
    void SetHidden(int index, bool hidden);

    /// The lines that start a new page.
    const std::set<int>& PageBreaks() const { return m_pageBreaks; }
    void SetPageBreak(int index, bool on);

    /// Follows a shift; only one of whole lines moves them.
    void Apply(const TRangeShift& shift);

private:
    TCellRange RangeOf(int index) const;
    int Clamped(int size) const;

    Axis m_axis;
    int m_defaultSize;
    std::map<int, TLine> m_lines;
    std::set<int> m_pageBreaks;
};

} // namespace tessara::workbook
