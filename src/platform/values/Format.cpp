#include "platform/values/Format.h"

#include "platform/core/Convert.h"
#include "platform/values/Errors.h"
#include "platform/values/FloatFormat.h"
#include "platform/values/Scanning.h"

#include <limits>
#include <optional>

namespace tessara {

namespace {

struct Specifier {
    std::optional<int> index;
    bool alignsLeft = false;
    int width = 0;
    std::optional<int> precision;
    QChar type;
};

bool Skip(QStringView pattern, qsizetype& position, QChar character) {
    const bool found = position < pattern.size() && pattern[position] == character;
    position += found;
    return found;
}

int ReadCount(QStringView pattern, qsizetype& position) {
    constexpr int MaxCount = 4096;
    int count = 0;
    while (position < pattern.size() && IsAsciiDigit(pattern[position]))
        count = std::min(count * 10 + pattern[position++].digitValue(), MaxCount);
    return count;
}

Specifier ReadSpecifier(QStringView pattern, qsizetype& position) {
    Specifier specifier;
    const qsizetype start = position;
    if (const int index = ReadCount(pattern, position); Skip(pattern, position, u':'))
        specifier.index = index;
    else
        position = start;
    specifier.alignsLeft = Skip(pattern, position, u'-');
    specifier.width = ReadCount(pattern, position);
    if (Skip(pattern, position, u'.'))
        specifier.precision = ReadCount(pattern, position);
    if (position < pattern.size())
        specifier.type = pattern[position++].toLower();
    return specifier;
}

QString Hexadecimal(quint64 number, int digits) {
    return QString::number(number, 16).toUpper().rightJustified(digits, u'0');
}

std::optional<QString> Write(const Specifier& specifier, const QString& text) {
    return specifier.type == u's' ? std::optional(text.left(specifier.precision.value_or(-1)))
                                  : std::nullopt;
}

std::optional<QString> Write(const Specifier& specifier, double number) {
    if (specifier.type == u'f')
        return FloatToFixed(number, specifier.precision.value_or(2));
    return Write(specifier, FloatToStr(number));
}

std::optional<QString> Write(const Specifier& specifier, qint64 number) {
    const int digits = specifier.precision.value_or(0);
    if (specifier.type == u'd')
        return (number < 0 ? u"-"_s : QString()) +
               QString::number(number).remove(u'-').rightJustified(digits, u'0');
    if (specifier.type == u'x') {
        const bool negative32 = number < 0 && number >= std::numeric_limits<qint32>::min();
        return Hexadecimal(negative32 ? static_cast<quint32>(number) : static_cast<quint64>(number),
                           digits);
    }
    return specifier.type == u'f' ? Write(specifier, static_cast<double>(number))
                                  : Write(specifier, QString::number(number));
}

std::optional<QString> Write(const Specifier& specifier, const void* address) {
    constexpr int AddressDigits = 8;
    if (specifier.type != u'p')
        return std::nullopt;
    return Hexadecimal(reinterpret_cast<quintptr>(address), AddressDigits);
}

} // namespace

QString FormatList(QStringView pattern, std::span<const TFormatArg> args) {
    QString result;
    size_t next = 0;
    for (qsizetype position = 0; position < pattern.size();) {
        const qsizetype start = position;
        if (const QChar character = pattern[position++];
            character != u'%' || Skip(pattern, position, u'%')) {
            result += character;
            continue;
        }
        const Specifier specifier = ReadSpecifier(pattern, position);
        next = specifier.index ? size_t(*specifier.index) : next;
        if (next >= args.size())
            throw ESyntaxError(pattern, start, u"для формата нет значения"_s);
        const auto text = std::visit([&](const auto& value) { return Write(specifier, value); },
                                     args[next++].value);
        if (!text)
            throw ESyntaxError(pattern, start, u"формат неизвестен или не подходит к значению"_s);
        result += specifier.alignsLeft ? text->leftJustified(specifier.width)
                                       : text->rightJustified(specifier.width);
    }
    return result;
}

} // namespace tessara
