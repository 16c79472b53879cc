#include "platform/workbook/xls/StyleWriter.h"

#include "platform/core/Errors.h"

namespace tessara::workbook::xls {

namespace {

/// Every file starts with this many style formats; the default cell format follows them.
constexpr int StyleXfCount = 15;
constexpr int MaxXfCount = 4050;
constexpr int FirstCustomMask = 164;

void WriteFont(TRecordWriter& out, const TCellFont& font, const TPalette& palette) {
    constexpr int CyrillicCharset = 204;
    out.Begin(RecordId::Font).Word(font.height);
    out.Word(font_bits::Italic.Put(font.italic) | font_bits::StrikeOut.Put(font.strikeOut));
    out.Word(palette.IndexOf(font.color, TPalette::AutoText));
    out.Word(font.bold ? font_bits::BoldWeight : font_bits::NormalWeight).Word(0);
    out.Byte(font.underline).Byte(0).Byte(CyrillicCharset).Byte(0).ShortText(font.name);
}

void WriteBordersAndFill(TRecordWriter& out, const TCellFormat& format, const TPalette& palette) {
    quint32 words[] = {0, xf_bits::Pattern.Put(format.fill != AutoColor)};
    for (int side = 0; side < SideCount; ++side) {
        const auto [style, color] = format.borders[side];
        words[0] |= xf_bits::Lines[side].Put(style);
        if (style != LineStyle::None)
            words[side >= TopSide] |=
                xf_bits::LineColors[side].Put(palette.IndexOf(color, TPalette::AutoLine));
    }
    out.Long(words[0]).Long(words[1]);
    out.Word(xf_bits::PatternColor.Put(palette.IndexOf(format.fill, TPalette::AutoLine)) |
             xf_bits::BackColor.Put(TPalette::AutoBackground));
}

void WriteNormalStyle(TRecordWriter& out) {
    constexpr int BuiltInOnFirstXf = 0x8000;
    constexpr int NoOutlineLevel = 0xFF;
    out.Begin(RecordId::Style).Word(BuiltInOnFirstXf).Byte(0).Byte(NoOutlineLevel);
}

} // namespace

TStyleWriter::TStyleWriter(const TFormatTable& formats)
    : m_formats(formats), m_xfByFormat(formats.Count()),
      m_fonts(font_bits::SkippedIndex, formats.At(TFormatTable::Default).font) {
    XfOf(TFormatTable::Default);
}

int TStyleWriter::XfOf(int format) {
    CheckIndex(format, m_formats.Count());
    if (m_xfByFormat[format] != 0)
        return m_xfByFormat[format];
    const int xf = StyleXfCount + static_cast<int>(m_used.size());
    if (xf == MaxXfCount)
        throw Exception(
            u"В книге слишком много различных форматов ячеек: файл Excel вмещает %1"_s.arg(
                m_used.size()));
    const TCellFormat& added = m_used.emplace_back(m_formats.At(format));
    if (!m_fonts.contains(added.font))
        m_fonts.append(added.font);
    if (!added.numberFormat.isEmpty() && !SameText(added.numberFormat, u"General") &&
        !m_masks.contains(added.numberFormat))
        m_masks.append(added.numberFormat);
    return m_xfByFormat[format] = xf;
}

void TStyleWriter::Write(TRecordWriter& out) const {
    const TPalette palette(UsedColors());
    for (const TCellFont& font : m_fonts)
        WriteFont(out, font, palette);
    for (const QString& mask : m_masks)
        out.Begin(RecordId::Format).Word(MaskIndex(mask)).Text(mask);
    for (int style = 0; style < StyleXfCount; ++style)
        WriteXf(out, m_used.front(), true, palette);
    for (const TCellFormat& format : m_used)
        WriteXf(out, format, false, palette);
    WriteNormalStyle(out);
    palette.Write(out);
}

int TStyleWriter::FontIndex(const TCellFont& font) const {
    const auto index = static_cast<int>(m_fonts.indexOf(font));
    return index < font_bits::SkippedIndex ? index : index + 1;
}

int TStyleWriter::MaskIndex(const QString& mask) const {
    const auto index = static_cast<int>(m_masks.indexOf(mask));
    return index < 0 ? 0 : FirstCustomMask + index;
}

std::set<Color> TStyleWriter::UsedColors() const {
    std::set<Color> colors;
    for (const TCellFormat& format : m_used) {
        colors.insert({format.font.color, format.fill});
        for (const TBorder& border : format.borders)
            colors.insert(border.color);
    }
    return colors;
}

void TStyleWriter::WriteXf(TRecordWriter& out, const TCellFormat& format, bool isStyle,
                           const TPalette& palette) const {
    constexpr int LockedStyle = 0xFFF5;
    constexpr int LockedCell = 0x0001;
    constexpr int AllParts = ~0;
    out.Begin(RecordId::Xf).Word(FontIndex(format.font)).Word(MaskIndex(format.numberFormat));
    out.Word(isStyle ? LockedStyle : LockedCell);
    out.Long(xf_bits::Horizontal.Put(format.horzAlign) | xf_bits::Wrap.Put(format.wrap) |
             xf_bits::Vertical.Put(format.vertAlign) | xf_bits::Rotation.Put(format.rotation) |
             xf_bits::Indent.Put(format.indent) | xf_bits::OwnParts.Put(isStyle ? 0 : AllParts));
    WriteBordersAndFill(out, format, palette);
}

} // namespace tessara::workbook::xls
