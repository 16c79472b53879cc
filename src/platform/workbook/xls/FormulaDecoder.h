#pragma once

#include "platform/workbook/Formula.h"

namespace tessara::workbook::xls {

class TLinkReader;
class TRecord;

/// A shared formula gives its relative references as offsets from the cell that uses it.
enum class FormulaKind { Cell, Shared };

/// Reads `size` bytes of tokens for the formula in the cell `origin`. Gives nothing for a formula
/// that TFormula cannot hold, such as one with an array or a reference to another file.
std::optional<TFormula> DecodeFormula(TRecord& record, int size, const TLinkReader& links,
                                      TCellPos origin, FormulaKind kind);

} // namespace tessara::workbook::xls
