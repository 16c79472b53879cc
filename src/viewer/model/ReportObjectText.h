#pragma once

#include "platform/core/Variant.h"

/// Texts of the values that strata, indexes and template parameters hold.
namespace tessara::viewer {

/// A cell of a stratum or an index as the viewers show it, by its ZorCellType: "Null" for an
/// empty cell; "Истина" for a Boolean whose value as an integer is -1 and "Ложь" otherwise; a
/// fraction with 2 decimals and the decimal comma (ten digits or more before the point are written
/// with an exponent); a text in double quotes; any other value as its text.
QString CellText(int cellType, const Variant& value);
/// The name of a cell type; empty for one that has none.
QString CellTypeName(int cellType);
/// The placements that the bits 1 to 4 of a parameter's flags name, in bit order, joined by ",".
QString ParamPlacement(int flags);

} // namespace tessara::viewer
