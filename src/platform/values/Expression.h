#pragma once

#include "platform/values/ExpressionCode.h"
#include "platform/values/ValRec.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace tessara {

/// A cell formula or a data-set filter, compiled once and evaluated often.
/// The language is described in docs/expressions.md.
class TExpression {
public:
    /// Gives the value of `Names()[index]`.
    using NameValues = std::function<TValRec(int index)>;

    /// The empty expression, whose value is null.
    TExpression() = default;

    /// Raises ESyntaxError for a malformed text. A blank text gives the empty expression.
    explicit TExpression(QStringView text);

    bool IsEmpty() const { return m_code.steps.empty(); }

    /// Each name once (letter case ignored), in the order of first use.
    const QStringList& Names() const { return m_code.names; }

    /// Raises EEvaluationError on division by zero, overflow, or arithmetic on a text that is no
    /// number. `valueOf` may evaluate other expressions, and this one.
    TValRec Evaluate(const NameValues& valueOf) const;

private:
    TExpressionCode m_code;
};

/// The names of an expression, as TExpression::Names lists them. Never raises: of a malformed
/// text it lists what looks like a name.
QStringList ExpressionNames(QStringView text);

/// Gives the text that a name stands for, or nothing for an unknown name, which counts as 0.
/// A text that spells a number is a number.
using VariableLookup = std::function<std::optional<QString>(const QString& name)>;

/// Evaluates a formula to text. Raises ESyntaxError or EEvaluationError.
QString FormulaToStr(QStringView formula, const VariableLookup& lookup);

/// Evaluates a stored value that may or may not be an expression. A text that is none (blank,
/// malformed, or a single unknown name such as a surname) comes back unchanged.
/// Raises EEvaluationError.
QString ExpressionToStrEx(const QString& text, const VariableLookup& lookup);

} // namespace tessara
