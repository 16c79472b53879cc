#pragma once

#include <QString>

/// Pieces shared by the readers of masks and formulas.
namespace tessara {

constexpr bool IsAsciiDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

constexpr bool IsQuote(QChar character) {
    return character == u'"' || character == u'\'';
}

/// Reads the text between the quote at `position` and its partner, and moves past that.
/// Raises ESyntaxError when there is no partner.
QString ReadQuoted(QStringView source, qsizetype& position);

/// Like ReadQuoted, but a doubled quote stands for the quote itself.
QString ReadTextLiteral(QStringView source, qsizetype& position);

/// How many times the letter at `position` stands in a row, in either case.
qsizetype RunLength(QStringView source, qsizetype position);

/// The end of the unsigned number (digits, fraction, exponent) that starts at `position`.
/// `separators` holds the characters accepted before the fraction.
qsizetype NumberEnd(QStringView source, qsizetype position, QStringView separators);

} // namespace tessara
