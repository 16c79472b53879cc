#include "platform/values/DigitPattern.h"

#include <algorithm>

namespace tessara {

namespace {

using Place = TDigitPattern::Place;

/// Appends the digit that has `rank` digits to its right.
void AppendDigit(QString& text, const QString& digits, qsizetype rank, bool grouped) {
    text += digits[digits.size() - 1 - rank];
    if (grouped && rank > 0 && rank % 3 == 0)
        text += ThousandSeparator;
}

void AppendFiller(QString& text, Place place) {
    if (place == Place::Space)
        text += u' ';
}

} // namespace

void TDigitPattern::AddPlace(Place place) {
    Run& run = CurrentRun();
    run.items.push_back({{}, place});
    ++run.places;
}

void TDigitPattern::AddLiteral(const QString& text) {
    if (!text.isEmpty())
        CurrentRun().items.push_back({text});
}

void TDigitPattern::AddPoint(Point point) {
    m_hasPoint = true;
    m_point = point;
}

void TDigitPattern::AddExponent(QChar letter, bool showPlus) {
    m_exponentLetter = letter;
    m_showPlus = showPlus;
}

bool TDigitPattern::ShowsZero(double value) const {
    TDecimal number(value);
    number.Scale(m_scale);
    if (HasPlaces() && !HasExponent())
        number.Round(m_fraction.places);
    return number.IsZero();
}

QString TDigitPattern::Write(double value) const {
    TDecimal number(value);
    number.Scale(m_scale);
    const int exponent = HasExponent() ? ExtractExponent(number) : 0;
    number.Round(m_fraction.places);
    const QString digits = HasPlaces() ? number.IntegerDigits() : QString();
    return WriteInteger(m_integer, digits, m_grouped) + WriteFraction(number) +
           WriteExponent(exponent);
}

TDigitPattern::Run& TDigitPattern::CurrentRun() {
    if (HasExponent())
        return m_exponent;
    return m_hasPoint ? m_fraction : m_integer;
}

/// Scales the number so that it fills the integer places.
int TDigitPattern::ExtractExponent(TDecimal& number) const {
    if (number.IsZero())
        return 0;
    number.Round(std::max(m_integer.places + m_fraction.places, 1) - number.Magnitude());
    const int exponent = number.Magnitude() - m_integer.places;
    number.Scale(-exponent);
    return exponent;
}

QString TDigitPattern::WriteFraction(const TDecimal& number) const {
    const QString digits = number.FractionDigits(m_fraction.places);
    int shown = 0;
    int index = 0;
    for (const Item& item : m_fraction.items) {
        if (item.literal.isEmpty() && (digits[index++] != u'0' || item.place == Place::Zero))
            shown = index;
    }

    QString text;
    if (m_hasPoint && (shown > 0 || m_point == Point::Always))
        text += u',';
    index = 0;
    for (const Item& item : m_fraction.items) {
        if (!item.literal.isEmpty())
            text += item.literal;
        else if (index < shown)
            text += digits[index++];
        else
            AppendFiller(text, item.place);
    }
    return text;
}

QString TDigitPattern::WriteExponent(int exponent) const {
    if (!HasExponent())
        return {};
    QString text = m_exponentLetter;
    if (exponent < 0 || m_showPlus)
        text += exponent < 0 ? u'-' : u'+';
    return text + WriteInteger(m_exponent, QString::number(std::abs(exponent)), false);
}

/// Every place from the leftmost zero on shows a digit.
int TDigitPattern::RequiredDigits(const Run& run) {
    const auto isPlace = [](const Item& item) { return item.literal.isEmpty(); };
    const auto firstZero = std::ranges::find(run.items, Place::Zero, &Item::place);
    return static_cast<int>(std::count_if(firstZero, run.items.end(), isPlace));
}

/// Digits beyond the places go to the first place, or to the end when there is none.
QString TDigitPattern::WriteInteger(const Run& run, const QString& significant, bool grouped) {
    const QString digits = significant.rightJustified(RequiredDigits(run), u'0');
    QString text;
    qsizetype digitsLeft = digits.size();
    int placesLeft = run.places;
    const auto writeDownTo = [&](qsizetype rank) {
        while (digitsLeft > rank)
            AppendDigit(text, digits, --digitsLeft, grouped);
    };
    for (const Item& item : run.items) {
        if (!item.literal.isEmpty())
            text += item.literal;
        else if (--placesLeft < digitsLeft)
            writeDownTo(placesLeft);
        else
            AppendFiller(text, item.place);
    }
    writeDownTo(0);
    return text;
}

} // namespace tessara
