#pragma once

#include "platform/values/Decimal.h"

#include <QString>

#include <vector>

namespace tessara {

/// A no-break space, so that an amount is never wrapped in the middle.
constexpr QChar ThousandSeparator = u'\u00A0';

/// One section of a number mask, whatever its notation: places for digits with literals between
/// them. A mask reader builds it from left to right.
class TDigitPattern {
public:
    /// What a place shows when the number has no significant digit for it.
    enum class Place { Zero, Nothing, Space };

    /// Whether the decimal separator is written when no decimals follow it.
    enum class Point { BeforeDecimals, Always };

    void AddPlace(Place place);
    void AddLiteral(const QString& text);

    /// Only the first one counts.
    void AddPoint(Point point);

    /// The places that follow belong to the exponent. `letter` is written as given.
    void AddExponent(QChar letter, bool showPlus);

    void GroupThousands() { m_grouped = true; }

    /// Multiplies the number by a power of ten before it is written.
    void Scale(int power) { m_scale += power; }

    bool HasPlaces() const { return m_integer.places + m_fraction.places > 0; }
    bool HasExponent() const { return !m_exponentLetter.isNull(); }

    /// Whether the digits written for a finite value would all be zeros.
    bool ShowsZero(double value) const;

    /// Writes the magnitude of a finite value; the sign is the caller's.
    QString Write(double value) const;

private:
    struct Item {
        QString literal; ///< Empty for a place.
        Place place = Place::Nothing;
    };

    struct Run {
        std::vector<Item> items;
        int places = 0;
    };

    Run& CurrentRun();
    int ExtractExponent(TDecimal& number) const;
    QString WriteFraction(const TDecimal& number) const;
    QString WriteExponent(int exponent) const;
    static int RequiredDigits(const Run& run);
    static QString WriteInteger(const Run& run, const QString& significant, bool grouped);

    Run m_integer;
    Run m_fraction;
    Run m_exponent;
    bool m_hasPoint = false;
    Point m_point = Point::BeforeDecimals;
    QChar m_exponentLetter;
    bool m_showPlus = false;
    bool m_grouped = false;
    int m_scale = 0;
};

} // namespace tessara
