#pragma once

#include "platform/values/ExpressionCode.h"
#include "platform/values/ExpressionLexer.h"

#include <QHash>

namespace tessara {

/// Compiles the text of an expression by precedence climbing.
class TExpressionParser {
public:
    /// Raises ESyntaxError.
    static TExpressionCode Compile(QStringView source);

private:
    using Operation = TExpressionCode::Operation;

    explicit TExpressionParser(QStringView source);

    void ParseExpression(int minPrecedence);
    bool ParseOperator(int minPrecedence);
    void ParseNullTest();
    void ParseOperand();
    void ParseBrackets();
    TValRec ConstantValue() const;

    void Emit(Operation operation, int index = 0);
    int NameIndex(QStringView name);
    void Advance();
    bool Accept(QStringView word);
    [[noreturn]] void Fail(const QString& problem) const;

    QStringView m_source;
    TExpressionLexer m_lexer;
    TExpressionLexer::Token m_token;
    TExpressionCode m_code;
    QHash<QString, int> m_nameIndexes;
    int m_depth = 0;
};

} // namespace tessara
