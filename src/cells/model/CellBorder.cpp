#include "cells/model/CellBorder.h"

#include <algorithm>

namespace tessara::cells {

namespace {

/// The style and width of each TBorderType.
constexpr std::array<std::pair<TBorderStyle, int>, btOther> Types{
    {{lsSolid, 1}, {lsDotted, 1}, {lsDashed, 1}, {lsSolid, 2}, {lsSolid, 3}}};

} // namespace

TBorderType TCellBorder::Type() const {
    return static_cast<TBorderType>(std::ranges::find(Types, std::pair(Style, Width)) -
                                    Types.begin());
}

void TCellBorder::SetType(TBorderType type) {
    if (type < btOther)
        std::tie(Style, Width) = Types[type];
}

} // namespace tessara::cells
