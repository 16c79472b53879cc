#include "platform/values/ExpressionLexer.h"

#include "platform/values/Scanning.h"

#include <algorithm>

namespace tessara {

namespace {

constexpr QStringView Keywords[] = {u"and", u"or", u"not", u"is", u"null", u"true", u"false"};
constexpr QStringView Symbols[] = {u"<=", u">=", u"<>", u"<", u">", u"=",
                                   u"+",  u"-",  u"*",  u"/", u"(", u")"};

/// Whoever resolves a name evaluates its indexes in turn, so their nesting is bounded here.
constexpr int MaxIndexDepth = 32;

bool StartsName(QChar character) {
    return character.isLetter() || character == u'_' || character == u'\\';
}

bool ContinuesName(QChar character) {
    return StartsName(character) || IsAsciiDigit(character) ||
           QStringView(u".![").contains(character);
}

bool IsKeyword(QStringView word) {
    return std::ranges::any_of(Keywords, [&](QStringView keyword) {
        return word.compare(keyword, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool TExpressionLexer::Token::Is(QStringView word) const {
    return (kind == Kind::Keyword || kind == Kind::Symbol) &&
           text.compare(word, Qt::CaseInsensitive) == 0;
}

TExpressionLexer::Token TExpressionLexer::Next() {
    while (m_position < m_source.size() && m_source[m_position].isSpace())
        ++m_position;
    const qsizetype start = m_position;
    const Kind kind = Scan();
    return {kind, m_source.sliced(start, m_position - start), start};
}

TExpressionLexer::Kind TExpressionLexer::Scan() {
    if (m_position == m_source.size())
        return Kind::End;
    if (const qsizetype end = NumberEnd(m_source, m_position, u",."); end > m_position) {
        m_position = end;
        return Kind::Number;
    }
    if (IsQuote(m_source[m_position]))
        return ScanText();
    return StartsName(m_source[m_position]) ? ScanName() : ScanSymbol();
}

TExpressionLexer::Kind TExpressionLexer::ScanText() {
    const QChar quote = m_source[m_position];
    while (m_position < m_source.size() && m_source[m_position] == quote) {
        const qsizetype close = m_source.indexOf(quote, m_position + 1);
        m_position = close < 0 ? m_source.size() : close + 1;
        if (close < 0)
            return Kind::Bad;
    }
    return Kind::Text;
}

TExpressionLexer::Kind TExpressionLexer::ScanName() {
    const qsizetype start = m_position;
    int depth = 0;
    while (m_position < m_source.size() && depth <= MaxIndexDepth &&
           (depth > 0 || ContinuesName(m_source[m_position]))) {
        const QChar character = m_source[m_position++];
        depth += (character == u'[') - (character == u']');
    }
    if (depth > 0)
        return Kind::Bad;
    return IsKeyword(m_source.sliced(start, m_position - start)) ? Kind::Keyword : Kind::Name;
}

TExpressionLexer::Kind TExpressionLexer::ScanSymbol() {
    for (const QStringView symbol : Symbols) {
        if (m_source.sliced(m_position).startsWith(symbol)) {
            m_position += symbol.size();
            return Kind::Symbol;
        }
    }
    ++m_position;
    return Kind::Bad;
}

} // namespace tessara
