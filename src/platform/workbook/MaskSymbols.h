#pragma once

#include <QString>

#include <vector>

namespace tessara::workbook {

/// A piece of a number format.
struct TMaskSymbol {
    enum class Kind {
        Literal,
        Place, ///< 0, # or ?
        Point,
        Comma,
        Percent,
        Slash,
        Exponent, ///< E+ or E-
        General,
        Text,     ///< @
        DateCode, ///< A run of d, m, y, h or s, in lower case.
        Elapsed,  ///< The h, m or s of [h], [m] or [s].
        AmPm,
        Bracket, ///< What else stands in square brackets: a colour or a condition.
    };

    Kind kind;
    QString text;
    qsizetype position;
};

using TMaskSymbols = std::vector<TMaskSymbol>;

/// Reads one section, leaving `position` on its semicolon or at the end. Raises ESyntaxError.
TMaskSymbols ReadMaskSymbols(QStringView mask, qsizetype& position);

} // namespace tessara::workbook
