#include "platform/workbook/RangeShift.h"

#include <algorithm>

namespace tessara::workbook {

TRangeShift::TRangeShift(Kind kind, const TCellRange& range, Axis axis)
    : m_kind(kind), m_axis(axis), m_range(Oriented(range)) {
    CheckRange(range);
}

TCellRange TRangeShift::Affected() const {
    return Oriented({m_range.top, m_range.left, Limit(), m_range.right});
}

TCellRange TRangeShift::Dropped() const {
    return Oriented(m_kind == Kind::Delete ? m_range
                                           : m_range.Translated(Limit() - m_range.bottom, 0));
}

std::optional<TCellRange> TRangeShift::Apply(const TCellRange& range) const {
    TCellRange moved = Oriented(range);
    if (!IsInBand(moved) || moved.bottom < m_range.top || moved.RowCount() == Limit())
        return range;
    const int count = m_range.RowCount();
    if (m_kind == Kind::Insert) {
        moved.top += moved.top >= m_range.top ? count : 0;
        moved.bottom = std::min(moved.bottom + count, Limit());
    } else {
        moved.top -= std::clamp(moved.top - m_range.top, 0, count);
        moved.bottom -= std::min(moved.bottom - m_range.top + 1, count);
    }
    return moved.top <= moved.bottom ? std::optional(Oriented(moved)) : std::nullopt;
}

bool TRangeShift::Tears(const TCellRange& range) const {
    return range.Intersects(Affected()) && !IsInBand(Oriented(range));
}

TCellRange TRangeShift::Oriented(const TCellRange& range) const {
    return m_axis == Axis::Rows ? range
                                : TCellRange{range.left, range.top, range.right, range.bottom};
}

bool TRangeShift::IsInBand(const TCellRange& oriented) const {
    return m_range.left <= oriented.left && oriented.right <= m_range.right;
}

} // namespace tessara::workbook
