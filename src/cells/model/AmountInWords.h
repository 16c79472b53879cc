#pragma once

#include <QString>

namespace tessara::cells {

/// What AmountInWords writes. The kinds that are bare numbers differ in gender.
enum TAmountKind : int {
    akRoubles = 0,
    akRoublesAndKopecks = 1,
    akMasculine = 2,
    akNeuter = 3,
    akFeminine = 4,
    akAlwaysKopecks = 0x10000, ///< added to akRoublesAndKopecks: "00 копеек" is written too
};

/// "Одна тысяча двести тридцать четыре рубля 56 копеек". For a wrong kind and from 10^15 on, the
/// result says what is wrong.
QString AmountInWords(int kind, double value);

} // namespace tessara::cells
