#pragma once

#include <QString>

/// How a column's divisor and skipped positions read in the divider dialog: a divisor shown with
/// the rounding digits folded in, and the rounding digits themselves.
namespace tessara::columnedit {

struct TDivideState {
    /// A power of ten from 1 to 1 000 000 000.
    qint64 shownDivisor = 1000;
    int rounding = 0;
    /// Offered while the divisor is 1: round to a whole number.
    bool roundWhole = false;
};

TDivideState DivideStateOf(int divisor, int skipPoint);
/// The divisor and the skipped positions to store.
std::pair<int, int> ColumnDivision(const TDivideState& state);
/// The number of decimal digits of a positive number; 1 for 0.
int DecimalDigits(qint64 number);
/// The test number divided as the column would be, with a decimal comma; the rounding is reset
/// to 0 when the divisor has too few digits for it.
QString DivideTest(TDivideState& state, qint64 test);

} // namespace tessara::columnedit
