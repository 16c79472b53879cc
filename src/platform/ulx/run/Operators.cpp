#include "platform/ulx/run/Operators.h"

#include "platform/core/Errors.h"
#include "platform/ulx/StandardLibrary.h"

#include <cmath>

namespace tessara::ulx {
namespace {

using enum TOperator;

[[noreturn]] void RaiseOverflow() {
    throw Exception(u"Переполнение при вычислении"_s, HResult::Overflow);
}

template <class Number>
Number Divisor(Number value) {
    if (value == 0)
        throw Exception(u"Деление на ноль"_s);
    return value;
}

Variant Whole(qint64 value) {
    return std::in_range<int>(value) ? Variant(int(value)) : Variant(value);
}

bool IsWhole(const Variant& value) {
    return value.IsInteger() || value.IsEmpty() || value.Type() == VarType::Boolean;
}

bool IsDate(const Variant& value) {
    return value.Type() == VarType::Date;
}

Variant WholeArithmetic(TOperator op, qint64 left, qint64 right) {
    qint64 result = 0;
    const bool overflow = op == Add        ? __builtin_add_overflow(left, right, &result)
                          : op == Subtract ? __builtin_sub_overflow(left, right, &result)
                                           : __builtin_mul_overflow(left, right, &result);
    if (overflow)
        RaiseOverflow();
    return Whole(result);
}

Variant WholeDivision(TOperator op, qint64 left, qint64 right) {
    // The processor traps when the lowest integer is divided by -1.
    if (right == -1)
        return op == Div ? WholeArithmetic(Subtract, 0, left) : Variant(0);
    return Whole(op == Div ? left / Divisor(right) : left % Divisor(right));
}

double FloatArithmetic(TOperator op, double left, double right) {
    const double result = op == Add        ? left + right
                          : op == Subtract ? left - right
                          : op == Multiply ? left * right
                                           : left / Divisor(right);
    if (!std::isfinite(result))
        RaiseOverflow();
    return result;
}

Variant Arithmetic(TOperator op, const Variant& left, const Variant& right) {
    if (op == Add && (left.IsString() || right.IsString()))
        return left.ToString() + right.ToString();
    if (op != Divide && IsWhole(left) && IsWhole(right))
        return WholeArithmetic(op, left.ToInt64(), right.ToInt64());
    const double result = FloatArithmetic(op, left.ToDouble(), right.ToDouble());
    const bool shiftsDate = (op == Add || op == Subtract) && IsDate(left) != IsDate(right);
    return shiftsDate ? Variant::Date(result) : Variant(result);
}

template <class Number>
int Order(Number left, Number right) {
    return (left > right) - (left < right);
}

int Compare(const Variant& left, const Variant& right) {
    const auto isText = [](const Variant& value) { return value.IsString() || value.IsEmpty(); };
    if (isText(left) && isText(right))
        return CompareStr(left.ToString(), right.ToString());
    if (IsWhole(left) && IsWhole(right))
        return Order(left.ToInt64(), right.ToInt64());
    return Order(left.ToDouble(), right.ToDouble());
}

} // namespace

Variant Apply(TOperator op, const Variant& left, const Variant& right) {
    switch (op) {
    case Equal:
        return TruthValue(AreEqual(left, right));
    case NotEqual:
        return TruthValue(!AreEqual(left, right));
    case Less:
        return TruthValue(Compare(left, right) < 0);
    case LessOrEqual:
        return TruthValue(Compare(left, right) <= 0);
    case Greater:
        return TruthValue(Compare(left, right) > 0);
    case GreaterOrEqual:
        return TruthValue(Compare(left, right) >= 0);
    case And:
        return TruthValue(left.ToBool() && right.ToBool());
    case Or:
        return TruthValue(left.ToBool() || right.ToBool());
    case Xor:
        return TruthValue(left.ToBool() != right.ToBool());
    case Div:
    case Mod:
        return WholeDivision(op, left.ToInt64(), right.ToInt64());
    default:
        return Arithmetic(op, left, right);
    }
}

Variant Apply(TUnaryOperator op, const Variant& operand) {
    if (op == TUnaryOperator::Not)
        return TruthValue(!operand.ToBool());
    const bool negates =
        op == TUnaryOperator::Minus || (op == TUnaryOperator::Abs && operand.ToDouble() < 0);
    return negates ? Arithmetic(Subtract, 0, operand) : Arithmetic(Subtract, operand, 0);
}

bool AreEqual(const Variant& left, const Variant& right) {
    if (left.IsObject() || right.IsObject())
        return left.ToObject() == right.ToObject();
    if (left.IsNull() || right.IsNull())
        return left.IsNull() == right.IsNull();
    if (left.IsArray() || right.IsArray() || left.IsBytes() || right.IsBytes())
        return left == right;
    return Compare(left, right) == 0;
}

Variant ConvertTo(TValueType type, Variant value) {
    switch (type) {
    case TValueType::Integer:
        return Whole(value.ToInt64());
    case TValueType::Float:
        return value.ToDouble();
    case TValueType::String:
        return value.ToString();
    case TValueType::Object:
        return value.ToObject();
    case TValueType::Any:
        break;
    }
    return value;
}

} // namespace tessara::ulx
