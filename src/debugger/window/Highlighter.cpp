#include "debugger/window/Highlighter.h"

#include <QApplication>
#include <QPalette>

namespace tessara::debugger {
namespace {

/// The reserved words of Ulx, as the debugger's editor shows them.
const QStringList& ReservedWords() {
    static const QStringList words =
        QStringLiteral(
            "начало конец переменные константы функция включить если тогда иначе от до назад делать "
            "пока выбрать из для попытка неудача обязательно ошибка выход результат и или не цел ост "
            "мод целое дробное строка безтипа внешнийобъект объект begin end var const function "
            "include if then else for to downto do while case of with try except finally raise halt "
            "result and or not div mod abs integer float string void oleobject pointer break in xor "
            "общая language russ eng")
            .split(u' ');
    return words;
}

bool IsWord(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

QColor SchemeColour(quint32 value) {
    if (value == SystemWindowColour)
        return QApplication::palette().color(QPalette::Base);
    if (value == SystemButtonFaceColour)
        return QApplication::palette().color(QPalette::Button);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TUlxHighlighter::TUlxHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void TUlxHighlighter::SetScheme(const TEditorColorScheme& scheme) {
    m_scheme = scheme;
    rehighlight();
}

QTextCharFormat TUlxHighlighter::Format(int colour, int style) const {
    QTextCharFormat format;
    format.setForeground(SchemeColour(m_scheme[colour]));
    const quint32 bits = m_scheme[style];
    format.setFontWeight(bits & FontStyle::Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(bits & FontStyle::Italic);
    format.setFontUnderline(bits & FontStyle::Underline);
    format.setFontStrikeOut(bits & FontStyle::StrikeOut);
    return format;
}

void TUlxHighlighter::highlightBlock(const QString& text) {
    using namespace SchemeIndex;
    setFormat(0, static_cast<int>(text.size()), Format(FontColour, SchemeIndex::FontStyle));
    const QTextCharFormat comment = Format(CommentColour, CommentStyle);
    int i = 0;
    const auto size = static_cast<int>(text.size());
    QString closing;
    if (previousBlockState() > 0) {
        static const QString closers[] = {{}, u"}"_s, u"*)"_s, u"*/"_s};
        closing = closers[previousBlockState()];
    }
    setCurrentBlockState(0);
    const auto closeComment = [&](int from) {
        const auto end = text.indexOf(closing, from);
        if (end < 0) {
            setFormat(from, size - from, comment);
            setCurrentBlockState(closing == u"}" ? 1 : closing == u"*)" ? 2 : 3);
            return size;
        }
        const int stop = static_cast<int>(end + closing.size());
        setFormat(from, stop - from, comment);
        return stop;
    };
    if (!closing.isEmpty())
        i = closeComment(0);
    while (i < size) {
        const QChar c = text[i];
        const QStringView rest = QStringView(text).mid(i);
        if (rest.startsWith(u"//") || rest.startsWith(u"/$")) {
            setFormat(i, size - i, comment);
            return;
        }
        if (rest.startsWith(u"{") || rest.startsWith(u"(*") || rest.startsWith(u"/*")) {
            closing = c == u'{' ? u"}"_s : c == u'(' ? u"*)"_s : u"*/"_s;
            i = closeComment(i + (c == u'{' ? 1 : 2));
            continue;
        }
        if (c == u'"' || c == u'\'') {
            auto end = text.indexOf(c, i + 1);
            end = end < 0 ? size : end + 1;
            setFormat(i, static_cast<int>(end) - i, Format(StringColour, StringStyle));
            i = static_cast<int>(end);
            continue;
        }
        if (c.isDigit() || (c == u'$' && i + 1 < size && text[i + 1].isLetterOrNumber())) {
            int end = i + 1;
            while (end < size && (text[end].isLetterOrNumber() || text[end] == u'.'))
                ++end;
            setFormat(i, end - i, Format(NumberColour, NumberStyle));
            i = end;
            continue;
        }
        if (IsWord(c)) {
            int end = i + 1;
            while (end < size && IsWord(text[end]))
                ++end;
            if (ReservedWords().contains(text.mid(i, end - i), Qt::CaseInsensitive))
                setFormat(i, end - i, Format(ReservedColour, ReservedStyle));
            i = end;
            continue;
        }
        if (!c.isSpace())
            setFormat(i, 1, Format(SplitterColour, SplitterStyle));
        ++i;
    }
}

} // namespace tessara::debugger
