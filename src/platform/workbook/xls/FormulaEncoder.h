#pragma once

#include "platform/workbook/FormulaTokens.h"

namespace tessara::workbook::xls {

class TLinkWriter;

/// The tokens as a file holds them. Raises when they do not fit into a record.
QByteArray EncodeFormula(const TFormulaTokens& tokens, bool isVolatile, TLinkWriter& links);

} // namespace tessara::workbook::xls
