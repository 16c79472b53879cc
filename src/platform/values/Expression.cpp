#include "platform/values/Expression.h"

#include "platform/core/Convert.h"
#include "platform/values/Errors.h"
#include "platform/values/ExpressionParser.h"
#include "platform/values/Operators.h"

#include <QSet>
#include <QVarLengthArray>

namespace tessara {

namespace {

using Kind = TExpressionLexer::Kind;
using Operation = TExpressionCode::Operation;

TValRec OperandOf(const std::optional<QString>& text) {
    if (!text || QStringView(*text).trimmed().isEmpty())
        return TValRec(0.0);
    const std::optional<double> number = TryStrToFloat(*text);
    return number ? TValRec(*number) : TValRec(*text);
}

QString EvaluateToText(const TExpression& expression, const VariableLookup& lookup) {
    return expression
        .Evaluate([&](int index) { return OperandOf(lookup(expression.Names()[index])); })
        .ToText();
}

bool IsSingleName(QStringView text) {
    TExpressionLexer lexer(text);
    return lexer.Next().kind == Kind::Name && lexer.Next().kind == Kind::End;
}

/// Tells most plain words and sentences from expressions without the cost of an exception.
bool LooksLikeExpression(QStringView text) {
    TExpressionLexer lexer(text);
    bool afterOperand = false;
    for (Kind kind = lexer.Next().kind; kind != Kind::End; kind = lexer.Next().kind) {
        const bool operand = kind == Kind::Number || kind == Kind::Text || kind == Kind::Name;
        if (kind == Kind::Bad || (operand && afterOperand))
            return false;
        afterOperand = operand;
    }
    return !text.trimmed().isEmpty();
}

std::optional<TExpression> TryCompile(QStringView text) {
    try {
        return LooksLikeExpression(text) ? std::optional(TExpression(text)) : std::nullopt;
    } catch (const ESyntaxError&) {
        return std::nullopt;
    }
}

} // namespace

TExpression::TExpression(QStringView text) : m_code(TExpressionParser::Compile(text)) {}

TValRec TExpression::Evaluate(const NameValues& valueOf) const {
    QVarLengthArray<TValRec, 8> stack;
    for (const auto& [operation, index] : m_code.steps) {
        if (operation == Operation::Constant) {
            stack.append(m_code.constants[size_t(index)]);
        } else if (operation == Operation::Name) {
            stack.append(valueOf(index));
        } else if (operation == Operation::Negate || operation == Operation::Not ||
                   operation == Operation::IsNull) {
            stack.back() = ApplyUnary(operation, stack.back());
        } else {
            const TValRec right = std::move(stack.back());
            stack.removeLast();
            stack.back() = ApplyBinary(operation, stack.back(), right);
        }
    }
    return stack.isEmpty() ? TValRec() : std::move(stack.back());
}

QStringList ExpressionNames(QStringView text) {
    QStringList names;
    QSet<QString> seen;
    TExpressionLexer lexer(text);
    for (auto token = lexer.Next(); token.kind != Kind::End; token = lexer.Next()) {
        const QString key = token.text.toString().toCaseFolded();
        if (token.kind == Kind::Name && !seen.contains(key)) {
            seen.insert(key);
            names.append(token.text.toString());
        }
    }
    return names;
}

QString FormulaToStr(QStringView formula, const VariableLookup& lookup) {
    return EvaluateToText(TExpression(formula), lookup);
}

QString ExpressionToStrEx(const QString& text, const VariableLookup& lookup) {
    if (IsSingleName(text))
        return lookup(text.trimmed()).value_or(text);
    const std::optional<TExpression> expression = TryCompile(text);
    return expression ? EvaluateToText(*expression, lookup) : text;
}

} // namespace tessara
