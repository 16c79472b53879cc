#pragma once

#include "platform/ulx/Syntax.h"

/// What the operators do with values. They raise for operands that have no fitting form, for a
/// division by zero and for an overflow.
namespace tessara::ulx {

Variant Apply(TOperator op, const Variant& left, const Variant& right);
Variant Apply(TUnaryOperator op, const Variant& operand);
bool AreEqual(const Variant& left, const Variant& right);

/// The value as a variable of that type holds it. An empty value gives its initial one.
Variant ConvertTo(TValueType type, Variant value);

} // namespace tessara::ulx
