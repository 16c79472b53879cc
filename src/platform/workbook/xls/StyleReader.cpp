#include "platform/workbook/xls/StyleReader.h"

#include "platform/values/Errors.h"

namespace tessara::workbook::xls {

namespace {

/// The masks that files use without defining them, as Russian spreadsheets show them.
constexpr std::pair<int, QStringView> BuiltInMasks[] = {
    {1, u"0"},
    {2, u"0.00"},
    {3, u"#,##0"},
    {4, u"#,##0.00"},
    {9, u"0%"},
    {10, u"0.00%"},
    {11, u"0.00E+00"},
    {12, u"# ?/?"},
    {13, u"# ?\?/??"},
    {14, u"dd.mm.yyyy"},
    {15, u"dd.mmm.yy"},
    {16, u"dd.mmm"},
    {17, u"mmm.yy"},
    {18, u"h:mm AM/PM"},
    {19, u"h:mm:ss AM/PM"},
    {20, u"h:mm"},
    {21, u"h:mm:ss"},
    {22, u"dd.mm.yyyy h:mm"},
    {37, u"#,##0;-#,##0"},
    {38, u"#,##0;[Red]-#,##0"},
    {39, u"#,##0.00;-#,##0.00"},
    {40, u"#,##0.00;[Red]-#,##0.00"},
    {45, u"mm:ss"},
    {46, u"[h]:mm:ss"},
    {47, u"mm:ss.0"},
    {48, u"##0.0E+0"},
    {49, u"@"},
};

template <class Enum>
Enum Decoded(quint32 code, Enum last, Enum fallback) {
    return code <= static_cast<quint32>(last) ? static_cast<Enum>(code) : fallback;
}

} // namespace

TStyleReader::TStyleReader() {
    for (const auto& [id, mask] : BuiltInMasks)
        m_masks.emplace(id, mask.toString());
}

void TStyleReader::Read(TRecord& record) {
    switch (record.Id()) {
    case RecordId::Font:
        return m_fontRecords.push_back(record);
    case RecordId::Xf:
        return m_xfRecords.push_back(record);
    case RecordId::Format:
        return ReadMask(record);
    case RecordId::Palette:
        return m_palette.Read(record);
    default:
        return;
    }
}

void TStyleReader::Finish(TFormatTable& formats) {
    for (TRecord& record : m_fontRecords)
        m_fonts.push_back(ReadFont(record));
    if (!m_fonts.empty())
        formats.SetDefaultFont(m_fonts.front().name, m_fonts.front().height);
    for (TRecord& record : m_xfRecords)
        m_formats.push_back(formats.Add(ReadXf(record)));
}

int TStyleReader::FormatOf(int xf) const {
    return xf < std::ssize(m_formats) ? m_formats[xf] : TFormatTable::Default;
}

TCellFont TStyleReader::ReadFont(TRecord& record) const {
    TCellFont font;
    font.height = record.Word();
    const quint16 flags = record.Word();
    font.italic = font_bits::Italic.Get(flags);
    font.strikeOut = font_bits::StrikeOut.Get(flags);
    font.color = m_palette.At(record.Word());
    font.bold = record.Word() > (font_bits::NormalWeight + font_bits::BoldWeight) / 2;
    record.Skip(2); // Superscript or subscript.
    font.underline = record.Byte() != 0;
    record.Skip(3); // Family and character set.
    font.name = record.ShortText();
    return font;
}

void TStyleReader::ReadMask(TRecord& record) {
    const int id = record.Word();
    const QString mask = record.Text();
    try {
        TNumberFormat{mask};
        m_masks[id] = mask;
    } catch (const ESyntaxError&) {
        // A mask that we cannot show is no reason to refuse the book: its cells show "General".
    }
}

TCellFormat TStyleReader::ReadXf(TRecord& record) const {
    TCellFormat format;
    const size_t fontIndex = record.Word();
    if (const size_t font = fontIndex - (fontIndex > font_bits::SkippedIndex);
        font < m_fonts.size())
        format.font = m_fonts[font];
    if (const auto mask = m_masks.find(record.Word()); mask != m_masks.end())
        format.numberFormat = mask->second;
    record.Skip(2); // Protection and parent style.
    const quint32 alignment = record.Long();
    format.horzAlign = static_cast<HorzAlign>(xf_bits::Horizontal.Get(alignment));
    format.vertAlign =
        Decoded(xf_bits::Vertical.Get(alignment), VertAlign::Distributed, VertAlign::Bottom);
    format.wrap = xf_bits::Wrap.Get(alignment);
    format.rotation = xf_bits::Rotation.Get(alignment);
    format.indent = xf_bits::Indent.Get(alignment);
    ReadBordersAndFill(record, format);
    return format;
}

void TStyleReader::ReadBordersAndFill(TRecord& record, TCellFormat& format) const {
    const quint32 words[] = {record.Long(), record.Long()};
    for (int side = 0; side < SideCount; ++side) {
        const LineStyle style =
            Decoded(xf_bits::Lines[side].Get(words[0]), LineStyle::SlantedDashDot, LineStyle::Thin);
        if (style != LineStyle::None)
            format.borders[side] = {
                style, m_palette.At(xf_bits::LineColors[side].Get(words[side >= TopSide]))};
    }
    if (xf_bits::Pattern.Get(words[1]) != 0)
        format.fill = m_palette.At(xf_bits::PatternColor.Get(record.Word()));
}

} // namespace tessara::workbook::xls
