#include "platform/ulx/Lexer.h"

#include "platform/core/Encoding.h"
#include "platform/core/Text.h"

#include <algorithm>

namespace tessara::ulx {
namespace {

struct TCommentMarks {
    QStringView Open;
    /// Empty for a comment that runs to the end of its line.
    QStringView Close;
};

constexpr TCommentMarks Comments[] = {
    {u"//", {}}, {u"/$", {}}, {u"/*", u"*/"}, {u"(*", u"*)"}, {u"{", u"}"}};

// A longer sign stands before the sign that it starts with.
constexpr QStringView Signs[] = {u":=", u"<>", u"<=", u">=", u"=", u"<", u">", u"+", u"-", u"*",
                                 u"/",  u"(",  u")",  u"[",  u"]", u",", u";", u":", u"."};

constexpr uint LastAnsiCode = 0xFF;
constexpr uint LastCode = 0xFFFF;

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool IsLetter(QChar c) {
    const bool latin = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    return latin || c == u'_' || (c >= u'А' && c <= u'я') || c == u'Ё' || c == u'ё';
}

bool IsLetterOrDigit(QChar c) {
    return IsLetter(c) || IsDigit(c);
}

bool IsQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

/// Scripts are stored in Windows-1251, so that is what a one-byte code means.
QString CharacterOfCode(uint code) {
    return code <= LastAnsiCode ? FromWin1251(QByteArray(1, char(code))) : QString(QChar(code));
}

const TCommentMarks* CommentAt(QStringView text) {
    const auto* marks = std::ranges::find_if(
        Comments, [&](const TCommentMarks& each) { return text.startsWith(each.Open); });
    return marks == std::end(Comments) ? nullptr : marks;
}

} // namespace

TLexer::TLexer(QString text) : m_text(std::move(text)), m_index(m_text.startsWith(u'~') ? 1 : 0) {}

TLexeme TLexer::Next() {
    SkipBlanksAndComments();
    TLexeme lexeme{.StartPos = m_index + m_shortBreaks, .Line = m_line, .Index = m_index};
    const bool openComment = CommentAt(QStringView(m_text).sliced(m_index)) != nullptr;
    lexeme.Kind = Read(lexeme.Text);
    lexeme.EndPos = lexeme.StartPos + m_index - lexeme.Index;
    if (lexeme.Kind != TLexemeKind::String && lexeme.Kind != TLexemeKind::Invalid)
        lexeme.Text = m_text.sliced(lexeme.Index, lexeme.Length());
    if (lexeme.Kind == TLexemeKind::Identifier)
        lexeme.Keyword = FindKeyword(lexeme.Text);
    if (lexeme.Keyword != TKeyword::None)
        lexeme.Kind = TLexemeKind::Keyword;
    while (openComment && m_index < m_text.size())
        Advance();
    return lexeme;
}

QChar TLexer::Peek(int ahead) const {
    return m_index + ahead < m_text.size() ? m_text[m_index + ahead] : QChar();
}

bool TLexer::At(QStringView text) const {
    return QStringView(m_text).sliced(m_index).startsWith(text);
}

bool TLexer::AtLineEnd() const {
    return m_index == m_text.size() || Peek() == u'\r' || Peek() == u'\n';
}

bool TLexer::AtCharacterCode() const {
    return Peek() == u'#' && (IsDigit(Peek(1)) || (Peek(1) == u'$' && IsHexDigit(Peek(2))));
}

void TLexer::Advance() {
    if (AtLineEnd()) {
        ++m_line;
        if (At(u"\r\n"))
            ++m_index;
        else
            ++m_shortBreaks;
    }
    ++m_index;
}

void TLexer::SkipWhile(bool (*belongs)(QChar)) {
    while (belongs(Peek()))
        ++m_index;
}

void TLexer::SkipBlanksAndComments() {
    do {
        while (Peek().isSpace())
            Advance();
    } while (SkipComment());
}

bool TLexer::SkipComment() {
    const TCommentMarks* marks = CommentAt(QStringView(m_text).sliced(m_index));
    if (!marks)
        return false;
    if (marks->Close.isEmpty()) {
        while (!AtLineEnd())
            ++m_index;
        return true;
    }
    const qsizetype close = m_text.indexOf(marks->Close, m_index + marks->Open.size());
    while (close >= 0 && m_index < close + marks->Close.size())
        Advance();
    return close >= 0;
}

TLexemeKind TLexer::Read(QString& text) {
    if (m_index == m_text.size())
        return TLexemeKind::EndOfText;
    if (IsLetter(Peek())) {
        SkipWhile(IsLetterOrDigit);
        return TLexemeKind::Identifier;
    }
    if (IsDigit(Peek()) || (Peek() == u'$' && IsHexDigit(Peek(1))))
        return ReadNumber();
    if (IsQuote(Peek()) || AtCharacterCode())
        return ReadString(text);
    return ReadSign(text);
}

TLexemeKind TLexer::ReadNumber() {
    if (Peek() == u'$') {
        ++m_index;
        SkipWhile(IsHexDigit);
        return TLexemeKind::Integer;
    }
    SkipWhile(IsDigit);
    const int wholeEnd = m_index;
    if (Peek() == u'.' && IsDigit(Peek(1))) {
        ++m_index;
        SkipWhile(IsDigit);
    }
    const int exponentDigits = Peek(1) == u'+' || Peek(1) == u'-' ? 2 : 1;
    if (Peek().toLower() == u'e' && IsDigit(Peek(exponentDigits))) {
        m_index += exponentDigits;
        SkipWhile(IsDigit);
    }
    return m_index == wholeEnd ? TLexemeKind::Integer : TLexemeKind::Float;
}

TLexemeKind TLexer::ReadString(QString& value) {
    do {
        const bool quoted = IsQuote(Peek());
        if (!(quoted ? ReadQuoted(value) : ReadCharacterCode(value))) {
            value = quoted ? u"Строка не закрыта"_s : u"Слишком большой код символа"_s;
            return TLexemeKind::Invalid;
        }
        if (quoted && !AtCharacterCode())
            break;
    } while (IsQuote(Peek()) || AtCharacterCode());
    return TLexemeKind::String;
}

bool TLexer::ReadQuoted(QString& value) {
    const QChar quote = m_text[m_index++];
    while (!AtLineEnd()) {
        const QChar c = m_text[m_index++];
        if (c == quote && Peek() != quote)
            return true;
        if (c == quote)
            ++m_index;
        value += c;
    }
    return false;
}

bool TLexer::ReadCharacterCode(QString& value) {
    const bool hex = Peek(1) == u'$';
    m_index += hex ? 2 : 1;
    const int start = m_index;
    SkipWhile(hex ? IsHexDigit : IsDigit);
    bool fits = false;
    const uint code =
        QStringView(m_text).sliced(start, m_index - start).toUInt(&fits, hex ? 16 : 10);
    if (!fits || code > LastCode)
        return false;
    value += CharacterOfCode(code);
    return true;
}

TLexemeKind TLexer::ReadSign(QString& problem) {
    if (const TCommentMarks* marks = CommentAt(QStringView(m_text).sliced(m_index))) {
        m_index += int(marks->Open.size());
        problem = u"Комментарий не закрыт"_s;
        return TLexemeKind::Invalid;
    }
    for (const QStringView sign : Signs) {
        if (At(sign)) {
            m_index += int(sign.size());
            return TLexemeKind::Sign;
        }
    }
    problem = u"Недопустимый символ \"%1\""_s.arg(m_text[m_index++]);
    return TLexemeKind::Invalid;
}

std::vector<TLexeme> Tokenize(const QString& text) {
    std::vector<TLexeme> lexemes;
    TLexer lexer(text);
    for (TLexeme lexeme = lexer.Next(); lexeme.Kind != TLexemeKind::EndOfText;
         lexeme = lexer.Next())
        lexemes.push_back(std::move(lexeme));
    return lexemes;
}

QStringList Identifiers(const QString& text) {
    QStringList names;
    for (const TLexeme& lexeme : Tokenize(text)) {
        if (lexeme.Kind == TLexemeKind::Identifier)
            names << lexeme.Text;
    }
    return names;
}

} // namespace tessara::ulx
