#pragma once

#include <QString>

namespace tessara {

/// Writes a number by a mask such as `0,.00`, `#,###` or `0.0E+00;(0.0);"ноль"`, with a decimal
/// comma and no-break spaces between thousands (docs/expressions.md). An empty mask is FloatToStr.
/// Halves of the number's 15-digit decimal form round away from zero. Raises ESyntaxError.
QString FormatFloat(QStringView mask, double value);

/// Writes a number with exactly `decimals` decimals and no thousands separators.
QString FloatToFixed(double value, int decimals);

/// Rounds to `decimals` places (negative: to tens, hundreds...), halves away from zero. It is the
/// 15-digit decimal form that is rounded, so 1.005 gives 1.01.
double RoundHalfUp(double value, int decimals = 0);

/// Like RoundHalfUp, but halves go to the even neighbour.
double RoundHalfEven(double value, int decimals = 0);

/// Brings a formatted number ("1 234.50", "1,234.5") to the plain form ("1234,50"): group
/// separators are dropped and the decimal separator becomes a comma.
QString UnFormatFloat(QStringView text);

} // namespace tessara
