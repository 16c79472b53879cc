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

/// Where a border of one width lies on one side. `Offsets` move the ends of its line and the
/// line itself across the edge, in document pixels: for the left and right sides the bottom end,
/// the top end and the line's place; for the top and bottom the left end, the right end and the
/// place. `Inset` moves the cell's content inwards (zero or negative on the right and bottom).
/// `DeviceWidth` and `DeviceOffsets` are the width and offsets in pixels of the device drawn on.
struct TBorderMetric {
    std::array<int, 3> Offsets;
    int Inset;
    int DeviceWidth;
    std::array<int, 3> DeviceOffsets;
};
/// By side, then by width from 1 to MaxBorderWidth.
using TBorderMetrics = std::array<std::array<TBorderMetric, MaxBorderWidth>, BorderSides.size()>;

/// The metrics on a device of the document's own size.
const TBorderMetrics& DocumentBorderMetrics();
/// The metrics on a device `scaleX` and `scaleY` times the document's size, as printing uses
/// them: a width becomes whole device pixels, rounded to the nearest (a half to the even one),
/// and each offset moves away from zero by half of what the width grew, in whole pixels, so that
/// equal borders print equally wherever they stand.
TBorderMetrics ScaleBorderMetrics(double scaleX, double scaleY);

} // namespace tessara::cells
