#include "platform/workbook/MaskSymbols.h"

#include "platform/values/Errors.h"
#include "platform/values/Scanning.h"

namespace tessara::workbook {

namespace {

using Kind = TMaskSymbol::Kind;

constexpr std::pair<QStringView, Kind> Words[] = {
    {u"0", Kind::Place}, {u"#", Kind::Place},         {u"?", Kind::Place},
    {u".", Kind::Point}, {u",", Kind::Comma},         {u"%", Kind::Percent},
    {u"/", Kind::Slash}, {u"E+", Kind::Exponent},     {u"E-", Kind::Exponent},
    {u"@", Kind::Text},  {u"General", Kind::General}, {u"AM/PM", Kind::AmPm},
};

/// "[$р.-419]" is a currency sign with a language, which plays no part here.
TMaskSymbol ReadBracket(QStringView mask, qsizetype& position) {
    const qsizetype open = position;
    const qsizetype close = mask.indexOf(u']', open);
    if (close <= open + 1)
        throw ESyntaxError(mask, open, u"квадратная скобка пуста или не закрыта"_s);
    position = close + 1;
    const QString text = mask.sliced(open + 1, close - open - 1).toString();
    if (text.startsWith(u'$'))
        return {Kind::Literal, text.mid(1).section(u'-', 0, 0), open};
    const bool elapsed =
        QStringView(u"hms").contains(text[0].toLower()) && RunLength(text, 0) == text.size();
    return {elapsed ? Kind::Elapsed : Kind::Bracket, text.toLower(), open};
}

/// "\x" is x itself, "_x" a gap as wide as x, and "*x" a filling that plain text leaves out.
TMaskSymbol ReadPair(QStringView mask, qsizetype& position) {
    const qsizetype start = position;
    if (start + 1 == mask.size())
        throw ESyntaxError(mask, start, u"после %1 нет символа"_s.arg(mask[start]));
    position += 2;
    if (mask[start] == u'*')
        return {Kind::Literal, {}, start};
    return {Kind::Literal, mask[start] == u'_' ? QChar(u' ') : mask[start + 1], start};
}

TMaskSymbol ReadSymbol(QStringView mask, qsizetype& position) {
    const qsizetype start = position;
    const auto take = [&](qsizetype length) {
        position += length;
        return mask.sliced(start, length).toString();
    };
    if (mask[start] == u'"')
        return {Kind::Literal, ReadQuoted(mask, position), start};
    if (mask[start] == u'[')
        return ReadBracket(mask, position);
    if (QStringView(u"\\_*").contains(mask[start]))
        return ReadPair(mask, position);
    for (const auto& [word, kind] : Words) {
        if (mask.sliced(start).startsWith(word, Qt::CaseInsensitive))
            return {kind, take(word.size()), start};
    }
    if (QStringView(u"dmyhs").contains(mask[start].toLower()))
        return {Kind::DateCode, take(RunLength(mask, start)).toLower(), start};
    return {Kind::Literal, take(1), start};
}

} // namespace

TMaskSymbols ReadMaskSymbols(QStringView mask, qsizetype& position) {
    TMaskSymbols symbols;
    while (position < mask.size() && mask[position] != u';')
        symbols.push_back(ReadSymbol(mask, position));
    return symbols;
}

} // namespace tessara::workbook
