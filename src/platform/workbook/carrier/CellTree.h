#pragma once

#include "platform/api/Cells.h"

namespace tessara::workbook {

class TSheet;

/// Lays the leaves of a cell tree out on an empty sheet; see IXLSContainer::AssignCells.
void AssignCellTree(TSheet& sheet, ICell& root);

/// A number as a cell's text shows it, and the number format that shows it so again.
struct TShownNumber {
    double value = 0;
    QString format;

    bool operator==(const TShownNumber&) const = default;
};

/// The number that a cell's text shows, if it is one: digits with an optional sign, decimal point
/// or comma and exponent, and spaces between groups. A leading zero before a digit marks a code,
/// which stays text.
std::optional<TShownNumber> NumberOfText(const QString& text);

} // namespace tessara::workbook
