#include "platform/workbook/Functions.h"

#include "platform/core/Text.h"
#include "platform/values/FloatFormat.h"
#include "platform/values/Operators.h"
#include "platform/workbook/FunctionList.h"

#include <cmath>
#include <numeric>

namespace tessara::workbook {

namespace {

double Total(const std::vector<double>& numbers) {
    return static_cast<double>(std::accumulate(numbers.begin(), numbers.end(), 0.0L));
}

TOperand Quotient(double dividend, double divisor) {
    return {divisor == 0 ? TCellValue(CellError::DivZero) : dividend / divisor};
}

TOperand Sum(TOperands& args) {
    return {Total(args.Numbers())};
}

TOperand Average(TOperands& args) {
    const std::vector<double> numbers = args.Numbers();
    return Quotient(Total(numbers), static_cast<double>(numbers.size()));
}

TOperand Min(TOperands& args) {
    const std::vector<double> numbers = args.Numbers();
    return {numbers.empty() ? 0.0 : std::ranges::min(numbers)};
}

TOperand Max(TOperands& args) {
    const std::vector<double> numbers = args.Numbers();
    return {numbers.empty() ? 0.0 : std::ranges::max(numbers)};
}

TOperand Count(TOperands& args) {
    const size_t count = args.Numbers().size();
    args.ForgetErrors();
    return {static_cast<double>(count)};
}

TOperand If(TOperands& args) {
    const int branch = args.Boolean(0) ? 1 : 2;
    return branch < args.Count() ? args.At(branch) : TOperand{false};
}

TOperand Round(TOperands& args) {
    constexpr double MaxDecimals = 400;
    const double number = args.Number(0);
    return {RoundHalfUp(number,
                        static_cast<int>(std::clamp(args.Number(1), -MaxDecimals, MaxDecimals)))};
}

std::vector<double> Conditions(TOperands& args) {
    std::vector<double> conditions = args.Numbers(true);
    if (conditions.empty())
        args.Fail(CellError::Value);
    return conditions;
}

bool IsTrue(double condition) {
    return condition != 0;
}

constexpr std::pair<QStringView, Evaluator> Evaluators[] = {
    {u"SUM", Sum},
    {u"AVERAGE", Average},
    {u"MIN", Min},
    {u"MAX", Max},
    {u"COUNT", Count},
    {u"IF", If},
    {u"ROUND", Round},
    {u"ABS", [](TOperands& args) { return TOperand{std::abs(args.Number(0))}; }},
    {u"AND",
     [](TOperands& args) { return TOperand{std::ranges::all_of(Conditions(args), IsTrue)}; }},
    {u"OR",
     [](TOperands& args) { return TOperand{std::ranges::any_of(Conditions(args), IsTrue)}; }},
    {u"NOT", [](TOperands& args) { return TOperand{!args.Boolean(0)}; }},
    {u"TRUE", [](TOperands&) { return TOperand{true}; }},
    {u"FALSE", [](TOperands&) { return TOperand{false}; }},
};

/// Numbers come before texts, and texts before Booleans. An empty cell takes the other's type.
std::partial_ordering Compare(TOperands& operands) {
    const TCellValue left = operands.Value(0);
    const TCellValue right = operands.Value(1);
    if (!IsEmpty(left) && !IsEmpty(right) && left.index() != right.index())
        return left.index() <=> right.index();
    if (std::holds_alternative<QString>(left) || std::holds_alternative<QString>(right))
        return CompareText(ValueText(left), ValueText(right)) <=> 0;
    return CompareNumbers(operands.Number(0), operands.Number(1));
}

bool Satisfies(std::partial_ordering order, Operator comparison) {
    const QChar sign = order == 0 ? u'=' : (order < 0 ? u'<' : u'>');
    return OperatorSymbol(comparison).contains(sign);
}

/// What is left when two amounts cancel out is noise: 0.3 - 0.1 - 0.2 is 0.
double Difference(double left, double right) {
    return CompareNumbers(left, right) == 0 ? 0 : left - right;
}

TOperand ApplyArithmetic(Operator op, TOperands& operands) {
    const double left = operands.Number(0);
    const double right = operands.Number(1);
    switch (op) {
    case Operator::Add:
        return {Difference(left, -right)};
    case Operator::Subtract:
        return {Difference(left, right)};
    case Operator::Multiply:
        return {left * right};
    case Operator::Divide:
        return Quotient(left, right);
    default:
        return {std::pow(left, right)};
    }
}

TOperand Join(TOperands& operands) {
    QString text = operands.Text(0);
    text += operands.Text(1);
    return {text.size() > MaxTextLength ? TCellValue(CellError::Value) : text};
}

} // namespace

Evaluator FindEvaluator(quint16 function) {
    const QStringView name = FindFunction(function)->name;
    const auto* found =
        std::ranges::find(Evaluators, name, &std::pair<QStringView, Evaluator>::first);
    return found == std::end(Evaluators) ? nullptr : found->second;
}

TOperand ApplyOperator(Operator op, TOperands& operands) {
    switch (op) {
    case Operator::Plus:
    case Operator::Brackets:
        return operands.At(0);
    case Operator::Minus:
        return {0 - operands.Number(0)};
    case Operator::Percent:
        return {operands.Number(0) / 100};
    case Operator::Join:
        return Join(operands);
    default:
        return op < Operator::Join ? ApplyArithmetic(op, operands)
                                   : TOperand{Satisfies(Compare(operands), op)};
    }
}

} // namespace tessara::workbook
