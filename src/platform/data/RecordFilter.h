#pragma once

#include "platform/data/Fields.h"
#include "platform/values/Expression.h"

namespace tessara {

/// An expression whose names are fields of a data set.
class TRecordFilter {
public:
    TRecordFilter() = default;
    /// Raises for a malformed text.
    explicit TRecordFilter(const QString& text) : m_text(text), m_expression(text) {}

    const QString& Text() const { return m_text; }
    /// Raises for a name that is no field.
    void CheckNames(const TFields& fields) const;
    /// Over the record that the fields answer for. A name that is no field is null.
    TValRec Evaluate(const TFields& fields) const;
    bool Accepts(const TFields& fields) const;

private:
    QString m_text;
    TExpression m_expression;
};

} // namespace tessara
