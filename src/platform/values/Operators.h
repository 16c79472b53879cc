#pragma once

#include "platform/values/ExpressionCode.h"

#include <compare>

/// What the operators of expressions compute. Failures are EEvaluationError.
namespace tessara {

TValRec ApplyUnary(TExpressionCode::Operation operation, const TValRec& operand);
TValRec ApplyBinary(TExpressionCode::Operation operation, const TValRec& left,
                    const TValRec& right);

/// Orders two numbers, taking those that differ only beyond 15 digits as equal: 0.1 + 0.2 is 0.3.
std::partial_ordering CompareNumbers(double left, double right);

} // namespace tessara
