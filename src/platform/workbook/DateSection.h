#pragma once

#include "platform/workbook/MaskSymbols.h"

namespace tessara::workbook {

/// Writes a day number by the symbols of a date format; number signs when it is no date.
QString WriteDateSection(const TMaskSymbols& symbols, double days);

} // namespace tessara::workbook
