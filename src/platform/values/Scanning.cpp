#include "platform/values/Scanning.h"

#include "platform/values/Errors.h"

namespace tessara {

namespace {

qsizetype DigitsEnd(QStringView source, qsizetype position) {
    while (position < source.size() && IsAsciiDigit(source[position]))
        ++position;
    return position;
}

bool IsOneOf(QStringView source, qsizetype position, QStringView characters) {
    return position < source.size() && characters.contains(source[position]);
}

} // namespace

QString ReadQuoted(QStringView source, qsizetype& position) {
    const qsizetype open = position;
    const qsizetype close = source.indexOf(source[open], open + 1);
    if (close < 0)
        throw ESyntaxError(source, open, u"кавычка не закрыта"_s);
    position = close + 1;
    return source.sliced(open + 1, close - open - 1).toString();
}

QString ReadTextLiteral(QStringView source, qsizetype& position) {
    const QChar quote = source[position];
    QString text = ReadQuoted(source, position);
    while (position < source.size() && source[position] == quote)
        text += quote + ReadQuoted(source, position);
    return text;
}

qsizetype RunLength(QStringView source, qsizetype position) {
    qsizetype end = position + 1;
    while (end < source.size() && source[end].toLower() == source[position].toLower())
        ++end;
    return end - position;
}

qsizetype NumberEnd(QStringView source, qsizetype position, QStringView separators) {
    qsizetype end = DigitsEnd(source, position);
    if (IsOneOf(source, end, separators) && DigitsEnd(source, end + 1) > end + 1)
        end = DigitsEnd(source, end + 1);
    if (end == position || !IsOneOf(source, end, u"eE"))
        return end;
    const qsizetype exponent = IsOneOf(source, end + 1, u"+-") ? end + 2 : end + 1;
    const qsizetype exponentEnd = DigitsEnd(source, exponent);
    return exponentEnd > exponent ? exponentEnd : end;
}

} // namespace tessara
