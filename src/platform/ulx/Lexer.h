#pragma once

#include "platform/ulx/Lexeme.h"

#include <QStringList>

#include <vector>

namespace tessara::ulx {

/// Splits a script into lexemes, skipping blanks, comments and the storage marker "~" at its
/// very start. It never fails: damaged text comes out as an invalid lexeme, and reading goes on.
class TLexer {
public:
    explicit TLexer(QString text);

    /// The next lexeme; EndOfText at the end, again and again.
    TLexeme Next();

private:
    QChar Peek(int ahead = 0) const;
    bool At(QStringView text) const;
    bool AtLineEnd() const;
    bool AtCharacterCode() const;
    void Advance();
    void SkipWhile(bool (*belongs)(QChar));

    /// Stops at the next lexeme, or at a comment that is never closed.
    void SkipBlanksAndComments();
    bool SkipComment();

    TLexemeKind Read(QString& text);
    TLexemeKind ReadNumber();
    TLexemeKind ReadString(QString& value);
    bool ReadQuoted(QString& value);
    bool ReadCharacterCode(QString& value);
    TLexemeKind ReadSign(QString& problem);

    QString m_text;
    int m_index = 0;
    int m_line = 0;
    /// How many line breaks so far were stored as one character.
    int m_shortBreaks = 0;
};

/// Every lexeme of `text`, without the closing EndOfText.
std::vector<TLexeme> Tokenize(const QString& text);

/// The identifiers of `text` in order, repeats included.
QStringList Identifiers(const QString& text);

} // namespace tessara::ulx
