#include "platform/workbook/FormatSection.h"

#include "platform/core/Convert.h"
#include "platform/values/Errors.h"
#include "platform/values/FloatFormat.h"
#include "platform/workbook/DateSection.h"
#include "platform/workbook/FractionSection.h"

#include <QRegularExpression>

namespace tessara::workbook {

namespace {

using Kind = TMaskSymbol::Kind;
using Place = TDigitPattern::Place;

constexpr std::pair<QStringView, Color> ColorNames[] = {
    {u"black", 0x000000}, {u"white", 0xFFFFFF},  {u"red", 0x0000FF},     {u"green", 0x00FF00},
    {u"blue", 0xFF0000},  {u"yellow", 0x00FFFF}, {u"magenta", 0xFF00FF}, {u"cyan", 0xFFFF00},
};

Place PlaceFor(QChar symbol) {
    if (symbol == u'0')
        return Place::Zero;
    return symbol == u'?' ? Place::Space : Place::Nothing;
}

/// A comma between places separates thousands; one after the last place divides by a thousand.
void AddComma(TDigitPattern& digits, bool beforePlace) {
    if (!digits.HasPlaces())
        digits.AddLiteral(u","_s);
    else if (beforePlace)
        digits.GroupThousands();
    else
        digits.Scale(-3);
}

void AddSymbol(TDigitPattern& digits, const TMaskSymbol& symbol, bool beforePlace) {
    switch (symbol.kind) {
    case Kind::Place:
        return digits.AddPlace(PlaceFor(symbol.text[0]));
    case Kind::Point:
        return digits.AddPoint(TDigitPattern::Point::Always);
    case Kind::Comma:
        return AddComma(digits, beforePlace);
    case Kind::Exponent:
        return digits.AddExponent(symbol.text[0], symbol.text[1] == u'+');
    case Kind::Percent:
        digits.Scale(2);
        [[fallthrough]];
    default:
        return digits.AddLiteral(symbol.text);
    }
}

/// About ten significant digits, with an exponent for what is very large or small.
QString GeneralText(double magnitude) {
    constexpr int Digits = 10;
    constexpr double Smallest = 1e-9;
    constexpr double Largest = 1e11;
    if (magnitude != 0 && (magnitude < Smallest || magnitude >= Largest))
        return FormatFloat(u"0.#####E+00", magnitude);
    const int decimals = std::max(Digits - std::max(TDecimal(magnitude).Magnitude(), 1), 0);
    return FormatFloat(QString(u"0."_s + QString(decimals, u'#')), magnitude);
}

} // namespace

TFormatSection::TFormatSection(QStringView mask, qsizetype& position) {
    for (TMaskSymbol& symbol : ReadMaskSymbols(mask, position)) {
        if (symbol.kind == Kind::Bracket)
            ReadBracket(mask, symbol);
        else
            m_symbols.push_back(std::move(symbol));
    }
    if (IsDate())
        CheckDateSymbols(mask);
    for (size_t next = 1; next <= m_symbols.size(); ++next)
        AddSymbol(m_digits, m_symbols[next - 1],
                  next < m_symbols.size() && m_symbols[next].kind == Kind::Place);
}

std::optional<bool> TFormatSection::Meets(double number) const {
    if (m_comparison.isEmpty())
        return std::nullopt;
    if (number == m_limit)
        return m_comparison.contains(u'=');
    return m_comparison.contains(number < m_limit ? u'<' : u'>');
}

bool TFormatSection::ShowsZero(double number) const {
    return IsFraction(m_symbols) ? number == 0 : m_digits.ShowsZero(number);
}

QString TFormatSection::WriteMagnitude(double number) const {
    if (Has(Kind::General) || IsText())
        return WriteText(GeneralText(std::abs(number)));
    return IsFraction(m_symbols) ? WriteFraction(m_symbols, std::abs(number))
                                 : m_digits.Write(number);
}

QString TFormatSection::WriteDate(double days) const {
    return WriteDateSection(m_symbols, days);
}

QString TFormatSection::WriteText(const QString& text) const {
    QString result;
    for (const TMaskSymbol& symbol : m_symbols)
        result += symbol.kind == Kind::Text || symbol.kind == Kind::General ? text : symbol.text;
    return result;
}

bool TFormatSection::Has(Kind kind) const {
    return std::ranges::find(m_symbols, kind, &TMaskSymbol::kind) != m_symbols.end();
}

/// A colour given by its number in the palette is accepted and not shown.
void TFormatSection::ReadBracket(QStringView mask, const TMaskSymbol& bracket) {
    static const QRegularExpression condition(u"^(<=|>=|<>|<|>|=)(.+)$"_s);
    const QRegularExpressionMatch match = condition.match(bracket.text);
    const auto* color = std::ranges::find(ColorNames, QStringView(bracket.text),
                                          &std::pair<QStringView, Color>::first);
    if (const std::optional<double> limit = TryStrToFloat(match.capturedView(2))) {
        m_comparison = match.captured(1);
        m_limit = *limit;
    } else if (color != std::end(ColorNames)) {
        m_color = color->second;
    } else if (!bracket.text.startsWith(u"color")) {
        throw ESyntaxError(mask, bracket.position, u"в скобках ожидается цвет или условие"_s);
    }
}

/// The only digit places of a date are the zeros of "ss.00".
void TFormatSection::CheckDateSymbols(QStringView mask) const {
    bool afterPoint = false;
    for (const TMaskSymbol& symbol : m_symbols) {
        if (symbol.kind == Kind::Place && !(afterPoint && symbol.text == u"0"))
            throw ESyntaxError(mask, symbol.position, u"разряд числа в формате даты"_s);
        afterPoint = symbol.kind == Kind::Point || symbol.kind == Kind::Place;
    }
}

} // namespace tessara::workbook
