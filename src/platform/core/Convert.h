#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tessara {

/// A decimal or "$"-hexadecimal 32-bit integer; blanks around it are allowed.
std::optional<int> TryStrToInt(QStringView text);
int StrToInt(QStringView text);
int StrToIntDef(QStringView text, int fallback);

/// A finite number with a decimal comma or point and an optional exponent.
std::optional<double> TryStrToFloat(QStringView text);
double StrToFloat(QStringView text);
/// The shortest form with at most 15 significant digits and a decimal comma: "12,5", "1E20".
QString FloatToStr(double value);

/// Rounds half to even; raises EConvertError when the result does not fit.
qint64 RoundToInt64(double value);
int RoundToInt(double value);

/// Dates are day numbers from 30.12.1899, with the time of day as the fraction. They know no time
/// zone, so FromDayNumber answers in UTC. It is invalid outside the years 1 to 9999.
double ToDayNumber(QDate date, QTime time = {});
QDateTime FromDayNumber(double days);
/// The local date and time as a day number.
double Now();

/// "dd.MM.yyyy", "H:mm:ss", and both, the time being left out at midnight.
QString DateToStr(double days);
QString TimeToStr(double days);
QString DateTimeToStr(double days);
/// "d.M.yyyy" or "d.M.yy", "H:mm" or "H:mm:ss", or a date, a blank and a time.
std::optional<double> TryStrToDateTime(QStringView text);
double StrToDateTime(QStringView text);

} // namespace tessara
