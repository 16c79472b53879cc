#pragma once

#include <QString>

#include <string>

namespace tessara {

enum class Rounding { HalfUp, HalfEven };

/// The magnitude of a finite number as the 15 decimal digits that users see. Rounding these, and
/// not the binary value, makes 1.005 a true half.
class TDecimal {
public:
    explicit TDecimal(double value);

    bool IsZero() const { return m_digits.empty(); }

    /// Digits before the point: 3 for 123.4, 0 for 0.5 and for zero, -1 for 0.05.
    int Magnitude() const { return m_magnitude; }

    /// Multiplies by a power of ten.
    void Scale(int power);

    void Round(int decimals, Rounding rounding = Rounding::HalfUp);

    /// Without leading zeros: empty below 1.
    QString IntegerDigits() const;

    /// The first `count` digits after the point.
    QString FractionDigits(int count) const;

    double ToDouble() const;

private:
    QString Digits(int from, int count) const;
    bool RoundsUp(size_t kept, Rounding rounding) const;
    void Increment();
    void Normalize();

    std::string m_digits; ///< Significant digits, without trailing zeros.
    int m_magnitude = 0;
};

} // namespace tessara
