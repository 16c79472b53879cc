#pragma once

#include "platform/workbook/CellRange.h"

namespace tessara::workbook {

/// A reference to a cell or a range, as a formula holds it.
struct TReference {
    /// The edges written with "$", which stay when the formula is copied.
    struct Anchors {
        bool top = false;
        bool left = false;
        bool bottom = false;
        bool right = false;
    };

    QString sheet; ///< Empty for the formula's own.
    TCellRange range;
    Anchors anchors;
    bool isArea = false; ///< Written with a colon, even if it is one cell.

    static TReference Absolute(const TCellRange& range, const QString& sheet = {});

    /// Reads "$A$1", "A1:B2", "A:B" or "1:2" at `position` and moves past it; nothing when there is
    /// no such reference.
    static std::optional<TReference> Read(QStringView text, qsizetype& position);

    QString Text() const;

    /// Puts inverted edges in order.
    void Normalize();

    /// Moves the edges without anchors; false when they leave the sheet.
    bool Translate(int rows, int cols);
};

/// Whether the character may stand inside a name, or in a sheet name without quotes.
bool IsNameCharacter(QChar character);

} // namespace tessara::workbook
