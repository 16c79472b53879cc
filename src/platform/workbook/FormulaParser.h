#pragma once

#include "platform/workbook/FormulaTokens.h"

namespace tessara::workbook {

struct TFunctionInfo;

/// Reads the text of a cell formula.
class TFormulaParser {
public:
    /// Raises ESyntaxError.
    static TFormulaTokens Parse(QStringView text);

    /// Whether a formula would read the text as a defined name.
    static bool IsName(QStringView text);

private:
    explicit TFormulaParser(QStringView text) : m_text(text) {}

    void ParseLevel(size_t level);
    void ParseSigned();
    void ParseOperand();
    void ParseText();
    void ParseError();
    bool ParseNumber();
    void ParseWord();
    void ParseSheetReference(const QString& sheet);
    void ParseCall(QStringView name, qsizetype start);
    void ParseArgument(const TFunctionInfo& function);

    QStringView ReadWord();
    QStringView Rest();
    bool Accept(QStringView symbol);
    void ExpectClosingBracket();
    [[noreturn]] void Fail(const QString& problem) const;

    QStringView m_text;
    qsizetype m_position = 0;
    TFormulaTokens m_tokens;
};

} // namespace tessara::workbook
