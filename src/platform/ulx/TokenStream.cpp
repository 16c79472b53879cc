#include "platform/ulx/TokenStream.h"

namespace tessara::ulx {
namespace {

constexpr int LongestQuotation = 40;

QString Quoted(const QString& text) {
    return u'"' + CutText(text, LongestQuotation) + u'"';
}

} // namespace

TTokenStream::TTokenStream(QString text) : m_lexer(std::move(text)), m_current(m_lexer.Next()) {}

TLexeme TTokenStream::Take() {
    return std::exchange(m_current, m_lexer.Next());
}

TLexeme TTokenStream::Expect(TKeyword keyword) {
    if (!At(keyword))
        FailExpecting(Quoted(KeywordText(keyword)));
    return Take();
}

void TTokenStream::Expect(QStringView sign) {
    if (!Skip(sign))
        FailExpecting(Quoted(sign.toString()));
}

TLexeme TTokenStream::ExpectName() {
    if (!At(TLexemeKind::Identifier))
        FailExpecting(u"имя"_s);
    return Take();
}

void TTokenStream::ExpectEnd() const {
    if (!AtEnd())
        FailExpecting(u"конец текста"_s);
}

void TTokenStream::FailExpecting(const QString& what) const {
    if (At(TLexemeKind::Invalid))
        throw ECompileError(m_current.Text, m_current);
    const QString found =
        AtEnd() ? u"текст закончился"_s : u"встречено "_s + Quoted(m_current.Text);
    throw ECompileError(u"Ожидается %1, но %2"_s.arg(what, found), m_current);
}

} // namespace tessara::ulx
