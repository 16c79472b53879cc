#pragma once

#include "platform/ulx/Lexer.h"
#include "platform/ulx/ScriptErrors.h"

namespace tessara::ulx {

/// The parsers' view of a text: one lexeme of look-ahead. Failures raise ECompileError.
class TTokenStream {
public:
    explicit TTokenStream(QString text);

    const TLexeme& Current() const { return m_current; }
    TLexeme Take();

    bool At(TLexemeKind kind) const { return m_current.Kind == kind; }
    bool At(TKeyword keyword) const { return m_current.Keyword == keyword; }
    bool At(QStringView sign) const { return At(TLexemeKind::Sign) && m_current.Text == sign; }
    bool AtEnd() const { return At(TLexemeKind::EndOfText); }

    /// Takes the keyword or sign when it stands next.
    template <class Word>
    bool Skip(const Word& word) {
        if (!At(word))
            return false;
        Take();
        return true;
    }

    TLexeme Expect(TKeyword keyword);
    void Expect(QStringView sign);
    TLexeme ExpectName();
    void ExpectEnd() const;

    [[noreturn]] void FailExpecting(const QString& what) const;

private:
    TLexer m_lexer;
    TLexeme m_current;
};

} // namespace tessara::ulx
