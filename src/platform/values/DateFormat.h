#pragma once

#include <QString>

/// Dates and times as text. A value counts days from 30.12.1899; its fraction is the time of day.
namespace tessara {

/// Writes a date and time by a mask such as `dd.mm.yyyy hh:nn:ss` or `D MMMM YYYY "г."`
/// (docs/expressions.md). An empty mask is DateTimeToStr. Raises ESyntaxError for a bad mask and
/// a conversion error for a day outside the years 1 to 9999.
QString FormatDateTime(QStringView mask, double value);

/// "Январь" for 1, in the nominative.
QString LongMonthName(int month);

} // namespace tessara
