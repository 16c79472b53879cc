#pragma once

#include "platform/workbook/CellStore.h"

namespace tessara::workbook {

class TSheet;

/// The value of a cell of the sheet. A formula is calculated first, after the formulas that it
/// depends on, unless that was done since the book last changed.
const TCellValue& CurrentValue(const TSheet& sheet, TCellPos pos, const TCell& cell);

} // namespace tessara::workbook
