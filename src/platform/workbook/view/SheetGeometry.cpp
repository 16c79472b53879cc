#include "platform/workbook/view/SheetGeometry.h"

#include <algorithm>
#include <cmath>

namespace tessara::workbook {

int RowPixels(int twips, int) {
    return static_cast<int>(std::lround(twips / 15.0));
}

int ColPixels(int units, int digitWidth) {
    return static_cast<int>(std::lround(units * digitWidth / 256.0));
}

void TLineGeometry::Build(const TLines& lines, int count, int (*pixelsOf)(int, int), int scale) {
    const int standard = pixelsOf(lines.DefaultSize(), scale);
    m_starts.assign(count + 1, 0);
    for (int line = 0; line <= count; ++line)
        m_starts[line] = line * standard;
    // Only the lines that differ from the default shift the ones after them.
    std::vector<int> change(count + 1, 0);
    for (const auto& [index, line] : lines.Customized()) {
        if (index < 1 || index > count)
            continue;
        const int pixels =
            line.hidden ? 0 : pixelsOf(line.size.value_or(lines.DefaultSize()), scale);
        change[index] = pixels - standard;
    }
    int shift = 0;
    for (int line = 1; line <= count; ++line) {
        shift += change[line];
        m_starts[line] += shift;
    }
}

int TLineGeometry::LineAt(int position) const {
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end() - 1, position);
    int line = static_cast<int>(after - m_starts.begin());
    line = std::clamp(line, 1, Count());
    // Hidden lines have no room: the one shown at the position is the next that has.
    while (line < Count() && Size(line) == 0)
        ++line;
    return line;
}

} // namespace tessara::workbook
