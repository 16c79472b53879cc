#include "platform/values/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tessara {

TDecimal::TDecimal(double value) {
    constexpr int FractionLength = 14;
    constexpr int ExponentOffset = FractionLength + 3; // "d.dddddddddddddde"
    std::array<char, 32> text{};
    std::to_chars(text.data(), text.data() + text.size() - 1, std::abs(value),
                  std::chars_format::scientific, FractionLength);
    m_digits = text[0] + std::string(&text[2], FractionLength);
    m_magnitude = std::atoi(&text[ExponentOffset]) + 1;
    Normalize();
}

void TDecimal::Scale(int power) {
    if (!IsZero())
        m_magnitude += power;
}

void TDecimal::Round(int decimals, Rounding rounding) {
    const qint64 kept = qint64(m_magnitude) + decimals;
    if (kept >= std::ssize(m_digits))
        return;
    const bool up = kept >= 0 && RoundsUp(size_t(kept), rounding);
    m_digits.resize(size_t(std::max<qint64>(kept, 0)));
    if (up)
        Increment();
    Normalize();
}

QString TDecimal::IntegerDigits() const {
    return Digits(0, m_magnitude);
}

QString TDecimal::FractionDigits(int count) const {
    return Digits(m_magnitude, count);
}

double TDecimal::ToDouble() const {
    return QByteArray::fromStdString("0." + m_digits + "0e" + std::to_string(m_magnitude))
        .toDouble();
}

QString TDecimal::Digits(int from, int count) const {
    QString text;
    for (int index = from; index < from + count; ++index)
        text +=
            QLatin1Char(index >= 0 && index < std::ssize(m_digits) ? m_digits[size_t(index)] : '0');
    return text;
}

bool TDecimal::RoundsUp(size_t kept, Rounding rounding) const {
    const bool exactHalf = m_digits[kept] == '5' && kept + 1 == m_digits.size();
    if (exactHalf && rounding == Rounding::HalfEven)
        return kept > 0 && (m_digits[kept - 1] - '0') % 2 != 0;
    return m_digits[kept] >= '5';
}

void TDecimal::Increment() {
    while (!m_digits.empty() && m_digits.back() == '9')
        m_digits.pop_back();
    if (!m_digits.empty()) {
        ++m_digits.back();
        return;
    }
    m_digits = "1";
    ++m_magnitude;
}

void TDecimal::Normalize() {
    m_digits.erase(m_digits.find_last_not_of('0') + 1);
    if (IsZero())
        m_magnitude = 0;
}

} // namespace tessara
