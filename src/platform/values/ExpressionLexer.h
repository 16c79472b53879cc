#pragma once

#include <QString>

namespace tessara {

/// Cuts an expression into tokens. It never raises: what it cannot read is a `Bad` token.
class TExpressionLexer {
public:
    enum class Kind { End, Number, Text, Name, Keyword, Symbol, Bad };

    struct Token {
        Kind kind = Kind::End;
        QStringView text; ///< As written, quotes included.
        qsizetype position = 0;

        /// Whether this is the given keyword or symbol.
        bool Is(QStringView word) const;
    };

    explicit TExpressionLexer(QStringView source) : m_source(source) {}

    Token Next();

private:
    Kind Scan();
    Kind ScanText();
    Kind ScanName();
    Kind ScanSymbol();

    QStringView m_source;
    qsizetype m_position = 0;
};

} // namespace tessara
