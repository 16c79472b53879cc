#pragma once

#include <QString>

/// Conversions that make the best of whatever was typed. Dates count days from 30.12.1899.
namespace tessara::cells {

/// Keeps the digits and a minus before them: "-5 руб." is -5, and "12.5" is 125.
int StrToIntLoose(QStringView text, int fallback);

/// Keeps the digits, the signs, the exponent and the first comma or point: "1 234,5" is 1234.5.
double StrToFloatLoose(QStringView text, double fallback);
double StrToFloatOrZero(QStringView text);

/// Reads up to three runs of digits as day, month and year, and takes the rest from today.
/// A day from 100 on is a day number.
double StrToDateLoose(QStringView text);

/// FormatDateTime with the month in the genitive after a day: "5 марта 2024 г.", which is also the
/// form that an empty format gives.
QString FormatDateRu(QString format, double date);

} // namespace tessara::cells
