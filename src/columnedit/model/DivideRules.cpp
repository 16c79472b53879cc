#include "columnedit/model/DivideRules.h"

#include <cmath>

namespace tessara::columnedit {
namespace {

qint64 PowerOfTen(int exponent) {
    qint64 value = 1;
    for (int index = 0; index < exponent; ++index)
        value *= 10;
    return value;
}

} // namespace

int DecimalDigits(qint64 number) {
    int digits = 1;
    for (number = number < 0 ? -number : number; number >= 10; number /= 10)
        ++digits;
    return digits;
}

TDivideState DivideStateOf(int divisor, int skipPoint) {
    TDivideState state;
    state.rounding = DecimalDigits(skipPoint) - 1;
    state.shownDivisor = static_cast<qint64>(divisor) * PowerOfTen(state.rounding);
    state.roundWhole = skipPoint == 1;
    return state;
}

std::pair<int, int> ColumnDivision(const TDivideState& state) {
    const qint64 scale = PowerOfTen(state.rounding);
    const int divisor = static_cast<int>(state.shownDivisor / scale);
    int skip = static_cast<int>(scale);
    if (state.shownDivisor == 1)
        skip = state.roundWhole ? 1 : 0;
    return {divisor, skip};
}

QString DivideTest(TDivideState& state, qint64 test) {
    if (state.rounding > DecimalDigits(state.shownDivisor) - 1)
        state.rounding = 0;
    const qint64 scale = PowerOfTen(state.rounding);
    const qint64 divisor = state.shownDivisor / scale;
    if (divisor <= 0)
        return {};
    const double rounded = std::nearbyint(static_cast<double>(test) / static_cast<double>(divisor));
    QString text = QString::number(rounded / static_cast<double>(scale), 'f', state.rounding);
    text.replace(u'.', u',');
    return text;
}

} // namespace tessara::columnedit
