#include "platform/workbook/xls/Palette.h"

#include "platform/workbook/xls/Record.h"
#include "platform/workbook/xls/RecordWriter.h"

namespace tessara::workbook::xls {

namespace {

/// The indexes below it name the first standard colours, whatever the file's palette.
constexpr int FirstIndex = 8;
constexpr Color ColorMask = 0xFFFFFF;

constexpr std::array<Color, 56> StandardColors = {
    0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00,
    0x000080, 0x008000, 0x800000, 0x008080, 0x800080, 0x808000, 0xC0C0C0, 0x808080,
    0xFF9999, 0x663399, 0xCCFFFF, 0xFFFFCC, 0x660066, 0x8080FF, 0xCC6600, 0xFFCCCC,
    0x800000, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0x800080, 0x000080, 0x808000, 0xFF0000,
    0xFFCC00, 0xFFFFCC, 0xCCFFCC, 0x99FFFF, 0xFFCC99, 0xCC99FF, 0xFF99CC, 0x99CCFF,
    0xFF6633, 0xCCCC33, 0x00CC99, 0x00CCFF, 0x0099FF, 0x0066FF, 0x996666, 0x969696,
    0x663300, 0x669933, 0x003300, 0x003333, 0x003399, 0x663399, 0x993333, 0x333333,
};

int Distance(Color first, Color second) {
    int sum = 0;
    for (const TBitField channel : {TBitField{0, 8}, TBitField{8, 8}, TBitField{16, 8}}) {
        const int difference =
            static_cast<int>(channel.Get(first)) - static_cast<int>(channel.Get(second));
        sum += difference * difference;
    }
    return sum;
}

} // namespace

TPalette::TPalette(const std::set<Color>& wanted) : m_colors(StandardColors) {
    const auto isSpare = [&](Color color) {
        return !wanted.contains(color) || std::ranges::count(m_colors, color) > 1;
    };
    for (const Color color : wanted) {
        const auto spare = std::find_if(m_colors.rbegin(), m_colors.rend(), isSpare);
        if (color != AutoColor && std::ranges::count(m_colors, color) == 0 &&
            spare != m_colors.rend())
            *spare = color;
    }
}

Color TPalette::At(int index) const {
    if (index < FirstIndex)
        return StandardColors[index];
    return index - FirstIndex < std::ssize(m_colors) ? m_colors[index - FirstIndex] : AutoColor;
}

int TPalette::IndexOf(Color color, int autoIndex) const {
    if (color == AutoColor)
        return autoIndex;
    const auto nearest =
        std::ranges::min_element(m_colors, {}, [&](Color entry) { return Distance(entry, color); });
    return FirstIndex + static_cast<int>(nearest - m_colors.begin());
}

void TPalette::Read(TRecord& record) {
    const size_t count = std::min<size_t>(record.Word(), m_colors.size());
    for (size_t index = 0; index < count; ++index)
        m_colors[index] = static_cast<Color>(record.Long() & ColorMask);
}

void TPalette::Write(TRecordWriter& out) const {
    out.Begin(RecordId::Palette).Word(m_colors.size());
    for (const Color color : m_colors)
        out.Long(color & ColorMask);
}

} // namespace tessara::workbook::xls
