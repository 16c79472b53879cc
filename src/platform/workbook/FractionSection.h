#pragma once

#include "platform/workbook/MaskSymbols.h"

namespace tessara::workbook {

/// Whether the symbols are those of a common fraction, such as `# ?/?` or `?/8`.
bool IsFraction(const TMaskSymbols& symbols);

/// Writes the nearest fraction that the symbols allow, without padding or literals: "1 3/4".
QString WriteFraction(const TMaskSymbols& symbols, double magnitude);

} // namespace tessara::workbook
