#pragma once

#include "platform/workbook/CellRange.h"

namespace tessara::workbook {

/// The way cells give place: `Rows` moves them down or up, `Cols` right or left.
enum class Axis { Rows, Cols };

/// The insertion or deletion of a range, as it moves everything else on the sheet.
class TRangeShift {
public:
    enum class Kind { Insert, Delete };

    /// Raises for an invalid range.
    TRangeShift(Kind kind, const TCellRange& range, Axis axis);

    /// The range and all beyond it along the axis.
    TCellRange Affected() const;

    /// The cells that cease to be: those deleted, or those pushed off the sheet.
    TCellRange Dropped() const;

    /// Where a range is afterwards; nothing when all of it is dropped. A range that reaches
    /// sideways out of the moving band stays.
    std::optional<TCellRange> Apply(const TCellRange& range) const;

    /// Whether the range lies partly in the moving band and partly beside it.
    bool Tears(const TCellRange& range) const;

private:
    /// Turns the range so that the shift runs along rows; doing it again turns it back.
    TCellRange Oriented(const TCellRange& range) const;
    bool IsInBand(const TCellRange& oriented) const;
    int Limit() const { return m_axis == Axis::Rows ? MaxRows : MaxCols; }

    Kind m_kind;
    Axis m_axis;
    TCellRange m_range; ///< Oriented.
};

} // namespace tessara::workbook
