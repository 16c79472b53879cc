#pragma once

#include "platform/workbook/FormulaTokens.h"
#include "platform/workbook/Operands.h"

/// What the operators and functions of cell formulas compute.
namespace tessara::workbook {

using Evaluator = TOperand (*)(TOperands& args);

/// Null for a function that we do not evaluate.
Evaluator FindEvaluator(quint16 function);

/// Any operator but those that combine ranges.
TOperand ApplyOperator(Operator op, TOperands& operands);

} // namespace tessara::workbook
