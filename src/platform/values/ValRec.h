#pragma once

#include <QString>

#include <optional>

namespace tessara {

/// An operand or a result of an expression: nothing, a number or a text. True is the number 1.
class TValRec {
public:
    /// The null value.
    TValRec() = default;
    explicit TValRec(double number) : m_kind(Kind::Number), m_number(number) {}
    explicit TValRec(QString text) : m_kind(Kind::Text), m_text(std::move(text)) {}

    static TValRec FromBool(bool value) { return TValRec(value ? 1.0 : 0.0); }

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsNumber() const { return m_kind == Kind::Number; }
    bool IsText() const { return m_kind == Kind::Text; }

    /// The number, or the number that the text spells; null and blank text count as 0.
    std::optional<double> ToNumber() const;

    /// The text, or the number written with a decimal comma; empty for null.
    QString ToText() const;

    /// Whether the value counts as a number other than 0.
    bool IsTrue() const { return ToNumber().value_or(0) != 0; }

private:
    enum class Kind { Null, Number, Text };

    Kind m_kind = Kind::Null;
    double m_number = 0;
    QString m_text;
};

} // namespace tessara
