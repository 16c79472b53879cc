#include "platform/workbook/Lines.h"

#include <algorithm>

namespace tessara::workbook {

namespace {

constexpr int DefaultRowHeight = 255;
constexpr int DefaultColWidth = 2340;
constexpr int MaxRowHeight = 8190;
constexpr int MaxColWidth = 255 * 256;

} // namespace

TLines::TLines(Axis axis)
    : m_axis(axis), m_defaultSize(axis == Axis::Rows ? DefaultRowHeight : DefaultColWidth) {}

void TLines::SetDefaultSize(int size) {
    m_defaultSize = Clamped(size);
}

TLine TLines::At(int index) const {
    const auto found = m_lines.find(index);
    return found == m_lines.end() ? TLine() : found->second;
}

void TLines::Set(int index, TLine line) {
    CheckRange(RangeOf(index));
    if (line.size)
        line.size = Clamped(*line.size);
    if (line == TLine())
        m_lines.erase(index);
    else
        m_lines.insert_or_assign(index, line);
}

void TLines::SetSize(int index, int size) {
    if (size <= 0)
        return SetHidden(index, true);
    TLine line = At(index);
    line.size = size;
    line.fitted = false;
    Set(index, line);
}

void TLines::SetHidden(int index, bool hidden) {
    TLine line = At(index);
    line.hidden = hidden;
    Set(index, line);
}

void TLines::SetPageBreak(int index, bool on) {
    CheckRange(RangeOf(index));
    if (on)
        m_pageBreaks.insert(index);
    else
        m_pageBreaks.erase(index);
}

void TLines::Apply(const TRangeShift& shift) {
    const auto indexOf = [&](const TCellRange& range) {
        return m_axis == Axis::Rows ? range.top : range.left;
    };
    for (const auto& [index, line] : std::exchange(m_lines, {})) {
        if (const auto moved = shift.Apply(RangeOf(index)))
            m_lines.emplace_hint(m_lines.end(), indexOf(*moved), line);
    }
    for (const int index : std::exchange(m_pageBreaks, {})) {
        if (const auto moved = shift.Apply(RangeOf(index)))
            m_pageBreaks.insert(indexOf(*moved));
    }
}

TCellRange TLines::RangeOf(int index) const {
    return m_axis == Axis::Rows ? TCellRange::Rows(index, index) : TCellRange::Cols(index, index);
}

int TLines::Clamped(int size) const {
    return std::clamp(size, 1, m_axis == Axis::Rows ? MaxRowHeight : MaxColWidth);
}

} // namespace tessara::workbook
