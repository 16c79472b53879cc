#include "cells/model/CellBorder.h"

#include <algorithm>
#include <cmath>

namespace tessara::cells {

namespace {

/// The style and width of each TBorderType.
constexpr std::array<std::pair<TBorderStyle, int>, btOther> Types{
    {{lsSolid, 1}, {lsDotted, 1}, {lsDashed, 1}, {lsSolid, 2}, {lsSolid, 3}}};

/// Offsets and insets by side and width, as TBorderMetric has them.
constexpr std::array<std::array<std::pair<std::array<int, 3>, int>, MaxBorderWidth>, 4> MetricRows{{
    {{{{0, 0, 0}, 0}, {{0, 1, 1}, 1}, {{-1, 2, 1}, 2}}},     // left
    {{{{0, 0, 0}, 0}, {{0, 1, 0}, -1}, {{-1, 2, -1}, -2}}},  // right
    {{{{0, 0, 0}, 0}, {{1, -1, 1}, 1}, {{1, -2, 1}, 2}}},    // top
    {{{{0, 0, 0}, 0}, {{1, -1, 0}, -1}, {{1, -2, -1}, -2}}}, // bottom
}};

TBorderMetrics MakeMetrics() {
    TBorderMetrics metrics{};
    for (const TBorderSide side : BorderSides)
        for (int width = 1; width <= MaxBorderWidth; ++width) {
            const auto& [offsets, inset] = MetricRows[side][width - 1];
            metrics[side][width - 1] = {offsets, inset, width, offsets};
        }
    return metrics;
}

} // namespace

const TBorderMetrics& DocumentBorderMetrics() {
    static const TBorderMetrics metrics = MakeMetrics();
    return metrics;
}

TBorderMetrics ScaleBorderMetrics(double scaleX, double scaleY) {
    TBorderMetrics metrics = DocumentBorderMetrics();
    for (const TBorderSide side : BorderSides) {
        const double factor = side == bsLeft || side == bsRight ? scaleX : scaleY;
        for (int width = 1; width <= MaxBorderWidth; ++width) {
            TBorderMetric& metric = metrics[side][width - 1];
            // The default rounding of the floating-point environment takes a half to the even.
            metric.DeviceWidth = static_cast<int>(std::nearbyint(width * factor));
            const int grown = (metric.DeviceWidth - width) / 2;
            for (size_t i = 0; i < metric.Offsets.size(); ++i) {
                const int offset = metric.Offsets[i];
                metric.DeviceOffsets[i] = offset > 0   ? offset + grown
                                          : offset < 0 ? offset - grown
                                                       : 0;
            }
        }
    }
    return metrics;
}

TBorderType TCellBorder::Type() const {
    return static_cast<TBorderType>(std::ranges::find(Types, std::pair(Style, Width)) -
                                    Types.begin());
}

void TCellBorder::SetType(TBorderType type) {
    if (type < btOther)
        std::tie(Style, Width) = Types[type];
}

} // namespace tessara::cells
