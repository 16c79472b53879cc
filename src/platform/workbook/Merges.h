#pragma once

#include "platform/workbook/RangeShift.h"

#include <map>
#include <vector>

namespace tessara::workbook {

/// The merged ranges of a sheet, which never overlap. A merge shows its top left cell; the cells
/// under it keep what they hold.
class TMerges {
public:
    std::optional<TCellRange> At(TCellPos pos) const;

    /// The merges that touch the range, column by column.
    std::vector<TCellRange> In(const TCellRange& range = TCellRange::All()) const;

    /// Replaces the merges that the range touches. Raises for an invalid range.
    void Add(const TCellRange& range);

    /// Removes the merges that the range touches.
    void Remove(const TCellRange& range);

    /// Follows a shift. A merge that it would tear apart is removed.
    void Apply(const TRangeShift& shift);

private:
    /// For each column, the merges that cover it by their bottom rows.
    std::map<int, std::map<int, TCellRange>> m_columns;
};

} // namespace tessara::workbook
