#include "platform/values/FloatFormat.h"

#include "platform/core/Convert.h"
#include "platform/values/DigitPattern.h"
#include "platform/values/Errors.h"
#include "platform/values/Scanning.h"

#include <array>
#include <cmath>
#include <optional>

namespace tessara {

namespace {

enum Section { Positive, Negative, Zero, SectionCount };

/// A section left empty is absent.
using Sections = std::array<std::optional<TDigitPattern>, SectionCount>;

bool StartsExponent(QStringView rest) {
    return rest.startsWith(u"E+", Qt::CaseInsensitive) ||
           rest.startsWith(u"E-", Qt::CaseInsensitive);
}

void AddSymbol(TDigitPattern& pattern, QChar symbol) {
    switch (symbol.unicode()) {
    case u'0':
        return pattern.AddPlace(TDigitPattern::Place::Zero);
    case u'#':
        return pattern.AddPlace(TDigitPattern::Place::Nothing);
    case u'.':
        return pattern.AddPoint(TDigitPattern::Point::BeforeDecimals);
    case u',':
        return pattern.GroupThousands();
    default:
        return pattern.AddLiteral(symbol);
    }
}

void ReadItem(QStringView mask, qsizetype& position, TDigitPattern& pattern) {
    if (IsQuote(mask[position])) {
        pattern.AddLiteral(ReadQuoted(mask, position));
    } else if (pattern.HasPlaces() && StartsExponent(mask.sliced(position))) {
        pattern.AddExponent(mask[position], mask[position + 1] == u'+');
        position += 2;
    } else {
        AddSymbol(pattern, mask[position++]);
    }
}

Sections ReadSections(QStringView mask) {
    Sections sections;
    size_t section = Positive;
    for (qsizetype position = 0; position < mask.size();) {
        if (mask[position] != u';') {
            ReadItem(mask, position,
                     sections[section] ? *sections[section] : sections[section].emplace());
            continue;
        }
        if (++section == SectionCount)
            throw ESyntaxError(mask, position, u"в маске больше трёх частей"_s);
        ++position;
    }
    return sections;
}

double Round(double value, int decimals, Rounding rounding) {
    if (!std::isfinite(value))
        return value;
    TDecimal number(value);
    number.Round(decimals, rounding);
    return number.IsZero() ? 0 : std::copysign(number.ToDouble(), value);
}

/// The last comma or point, unless it repeats: "1,234,567" has only group separators.
qsizetype DecimalSeparatorIndex(QStringView text) {
    const qsizetype last = std::max(text.lastIndexOf(u','), text.lastIndexOf(u'.'));
    return last >= 0 && text.count(text[last]) == 1 ? last : -1;
}

} // namespace

QString FormatFloat(QStringView mask, double value) {
    const Sections sections = ReadSections(mask);
    if (!std::isfinite(value))
        return FloatToStr(value);
    const bool ownSign = value < 0 && sections[Negative];
    const std::optional<TDigitPattern>& pattern = sections[ownSign ? Negative : Positive];
    const bool zero = pattern ? pattern->ShowsZero(value) : value == 0;
    if (zero && sections[Zero])
        return sections[Zero]->Write(0);
    if (zero && sections[Positive])
        return sections[Positive]->Write(0);
    if (zero || !pattern)
        return FloatToStr(zero ? 0 : value);
    return value < 0 && !ownSign ? u'-' + pattern->Write(value) : pattern->Write(value);
}

QString FloatToFixed(double value, int decimals) {
    return FormatFloat(QString(u"0."_s + QString(std::max(decimals, 0), u'0')), value);
}

double RoundHalfUp(double value, int decimals) {
    return Round(value, decimals, Rounding::HalfUp);
}

double RoundHalfEven(double value, int decimals) {
    return Round(value, decimals, Rounding::HalfEven);
}

QString UnFormatFloat(QStringView text) {
    const qsizetype separator = DecimalSeparatorIndex(text);
    QString plain;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text[index];
        if (index == separator)
            plain += u',';
        else if (!character.isSpace() && character != u',' && character != u'.')
            plain += character;
    }
    return plain;
}

} // namespace tessara
