#include "platform/values/Operators.h"

#include "platform/core/Text.h"
#include "platform/values/Errors.h"

#include <cmath>

namespace tessara {

namespace {

using Operation = TExpressionCode::Operation;

double NumberOf(const TValRec& value) {
    if (const std::optional<double> number = value.ToNumber())
        return *number;
    throw EEvaluationError(u"\"%1\" не является числом"_s.arg(value.ToText()));
}

TValRec Finite(double number) {
    if (!std::isfinite(number))
        throw EEvaluationError(u"Переполнение при вычислении выражения"_s);
    return TValRec(number + 0.0); // The sum turns -0 into 0.
}

qint64 BitsOf(const TValRec& value) {
    constexpr double Limit = 0x1p63;
    const double number = NumberOf(value);
    if (!(std::abs(number) < Limit))
        throw EEvaluationError(u"Число %1 слишком велико для and и or"_s.arg(value.ToText()));
    return static_cast<qint64>(number);
}

/// Two texts stay texts; beside a number, a text is a number if it spells one.
bool AreNumbers(const TValRec& left, const TValRec& right) {
    return !(left.IsText() && right.IsText()) && left.ToNumber() && right.ToNumber();
}

std::partial_ordering Compare(const TValRec& left, const TValRec& right) {
    if (left.IsNull() || right.IsNull())
        return left.IsNull() == right.IsNull() ? std::partial_ordering::equivalent
                                               : std::partial_ordering::unordered;
    if (AreNumbers(left, right))
        return CompareNumbers(NumberOf(left), NumberOf(right));
    return CompareText(left.ToText(), right.ToText()) <=> 0;
}

TValRec Add(const TValRec& left, const TValRec& right) {
    if (AreNumbers(left, right))
        return Finite(NumberOf(left) + NumberOf(right));
    return TValRec(left.ToText() + right.ToText());
}

TValRec Divide(double dividend, double divisor) {
    if (divisor == 0)
        throw EEvaluationError(u"Деление на ноль"_s);
    return Finite(dividend / divisor);
}

TValRec ApplyArithmetic(Operation operation, const TValRec& left, const TValRec& right) {
    if (left.IsNull() || right.IsNull())
        return {};
    switch (operation) {
    case Operation::Add:
        return Add(left, right);
    case Operation::Subtract:
        return Finite(NumberOf(left) - NumberOf(right));
    case Operation::Multiply:
        return Finite(NumberOf(left) * NumberOf(right));
    default:
        return Divide(NumberOf(left), NumberOf(right));
    }
}

} // namespace

TValRec ApplyUnary(Operation operation, const TValRec& operand) {
    if (operation == Operation::IsNull)
        return TValRec::FromBool(operand.IsNull());
    if (operation == Operation::Not)
        return TValRec::FromBool(NumberOf(operand) == 0);
    return operand.IsNull() ? operand : Finite(-NumberOf(operand));
}

TValRec ApplyBinary(Operation operation, const TValRec& left, const TValRec& right) {
    switch (operation) {
    case Operation::Equal:
        return TValRec::FromBool(Compare(left, right) == 0);
    case Operation::NotEqual:
        return TValRec::FromBool(Compare(left, right) != 0);
    case Operation::Less:
        return TValRec::FromBool(Compare(left, right) < 0);
    case Operation::LessOrEqual:
        return TValRec::FromBool(Compare(left, right) <= 0);
    case Operation::Greater:
        return TValRec::FromBool(Compare(left, right) > 0);
    case Operation::GreaterOrEqual:
        return TValRec::FromBool(Compare(left, right) >= 0);
    case Operation::And:
        return TValRec(static_cast<double>(BitsOf(left) & BitsOf(right)));
    case Operation::Or:
        return TValRec(static_cast<double>(BitsOf(left) | BitsOf(right)));
    default:
        return ApplyArithmetic(operation, left, right);
    }
}

std::partial_ordering CompareNumbers(double left, double right) {
    constexpr double Tolerance = 5e-16;
    if (std::abs(left - right) <= Tolerance * std::min(std::abs(left), std::abs(right)))
        return std::partial_ordering::equivalent;
    return left <=> right;
}

} // namespace tessara
