#pragma once

#include "platform/workbook/FormulaTokens.h"

#include <functional>

namespace tessara::workbook {

/// A well-formed cell formula. docs/workbook.md describes its notation.
class TFormula {
public:
    /// Changes a reference; answering false turns it into "#REF!".
    using ReferenceEdit = std::function<bool(TReference&)>;

    /// The leading "=" is optional. Raises ESyntaxError.
    static TFormula Parse(QStringView text);

    /// Nothing unless the tokens make one value out of known functions. A volatile formula is one
    /// that spreadsheet programs calculate anew at every change.
    static std::optional<TFormula> FromTokens(TFormulaTokens tokens, bool isVolatile);

    const TFormulaTokens& Tokens() const { return m_tokens; }
    bool IsVolatile() const { return m_isVolatile; }

    /// Whether we calculate all its functions and operators.
    bool IsEvaluated() const { return m_isEvaluated; }

    /// Without the leading "=".
    QString Text() const;

    TFormula Rewritten(const ReferenceEdit& edit) const;

    /// The formula as it is in a copy made that many rows and columns away.
    TFormula Copied(int rows, int cols) const;

private:
    TFormula(TFormulaTokens tokens, bool isVolatile);

    TFormulaTokens m_tokens;
    bool m_isVolatile;
    bool m_isEvaluated;
};

} // namespace tessara::workbook
