#include "platform/workbook/FractionSection.h"

#include "platform/core/Text.h"
#include "platform/values/FloatFormat.h"
#include "platform/values/Scanning.h"

#include <cmath>

namespace tessara::workbook {

namespace {

using Kind = TMaskSymbol::Kind;
using Iterator = TMaskSymbols::const_iterator;

bool IsPlace(const TMaskSymbol& symbol) {
    return symbol.kind == Kind::Place;
}

Iterator Slash(const TMaskSymbols& symbols) {
    return std::ranges::find(symbols, Kind::Slash, &TMaskSymbol::kind);
}

/// The places or digits after the slash.
QString DenominatorMask(const TMaskSymbols& symbols) {
    constexpr int MaxDigits = 4;
    QString mask;
    for (auto symbol = Slash(symbols) + 1; symbol != symbols.end() && mask.size() < MaxDigits;
         ++symbol) {
        if (!IsPlace(*symbol) && !(symbol->text.size() == 1 && IsAsciiDigit(symbol->text[0])))
            break;
        mask += symbol->text;
    }
    return mask;
}

int Denominator(const QString& mask, double fraction) {
    if (const int fixed = mask.toInt(); fixed > 0)
        return fixed;
    const auto error = [&](int denominator) {
        return std::abs(fraction - std::round(fraction * denominator) / denominator);
    };
    const int limit = static_cast<int>(std::pow(10, mask.size()));
    int best = 1;
    for (int denominator = 2; denominator < limit; ++denominator) {
        if (error(denominator) < error(best))
            best = denominator;
    }
    return best;
}

bool HasWholePart(const TMaskSymbols& symbols) {
    const auto beforeNumerator =
        std::find_if_not(std::reverse_iterator(Slash(symbols)), symbols.rend(), IsPlace);
    return std::any_of(beforeNumerator, symbols.rend(), IsPlace);
}

} // namespace

bool IsFraction(const TMaskSymbols& symbols) {
    const Iterator slash = Slash(symbols);
    return slash != symbols.begin() && slash != symbols.end() && IsPlace(slash[-1]) &&
           !DenominatorMask(symbols).isEmpty();
}

QString WriteFraction(const TMaskSymbols& symbols, double magnitude) {
    const int denominator =
        Denominator(DenominatorMask(symbols), magnitude - std::floor(magnitude));
    const double parts = std::round(magnitude * denominator);
    const bool mixed = HasWholePart(symbols);
    const double whole = mixed ? std::floor(parts / denominator) : 0;
    const double numerator = parts - whole * denominator;
    if (mixed && numerator == 0)
        return FloatToFixed(whole, 0);
    const QString fraction = FloatToFixed(numerator, 0) + u'/' + QString::number(denominator);
    return whole > 0 ? FloatToFixed(whole, 0) + u' ' + fraction : fraction;
}

} // namespace tessara::workbook
