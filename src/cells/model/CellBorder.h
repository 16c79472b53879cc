#pragma once

#include "cells/model/CellTypes.h"

#include <QColor>

#include <array>

namespace tessara::cells {

enum TBorderSide : quint8 { bsLeft, bsRight, bsTop, bsBottom };
constexpr std::array BorderSides{bsLeft, bsRight, bsTop, bsBottom};

/// The attribute that says whether the side is drawn.
constexpr TCellOutLine OutLineOf(TBorderSide side) {
    return std::array{olLeft, olRight, olTop, olBottom}[side];
}

enum TBorderStyle : quint8 { lsSolid, lsDashed, lsDotted };

/// The combinations of style and width that dialogs offer.
enum TBorderType : quint8 { btSolid, btDotted, btDashed, btSolid2, btSolid3, btOther };

constexpr int MaxBorderWidth = 3;

struct TCellBorder {
    TBorderStyle Style = lsSolid;
    QColor Color = Qt::black;
    int Width = 1; ///< from the edge inwards; 0 draws no line

    bool operator==(const TCellBorder&) const = default;

    TBorderType Type() const;

    /// Keeps the colour. btOther changes nothing.
    void SetType(TBorderType type);
};
using TCellBorders = std::array<TCellBorder, BorderSides.size()>;

} // namespace tessara::cells
