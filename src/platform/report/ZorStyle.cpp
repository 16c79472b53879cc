#include "platform/report/ZorStyle.h"

#include "platform/report/Values.h"
#include "platform/report/XmlFields.h"

namespace tessara::report {
namespace {

constexpr TXmlField<TStyleData> StyleFields[] = {
    {u"FontName", &TStyleData::fontName},   {u"FontSize", &TStyleData::fontSize},
    {u"FontColor", &TStyleData::fontColor}, {u"FontStyle", &TStyleData::fontStyle},
    {u"BackColor", &TStyleData::backColor}, {u"HorzAlign", &TStyleData::horzAlign},
    {u"VertAlign", &TStyleData::vertAlign}, {u"NumberFormat", &TStyleData::numberFormat},
};

constexpr TXmlField<TStyleBorder> BorderFields[] = {
    {u"Style", &TStyleBorder::style},
    {u"Color", &TStyleBorder::color},
};

} // namespace

Ref<IZorStyle> TZorStyle::CopyOf(const Ref<IZorStyle>& source) {
    if (!source)
        return {};
    const Ref copy = MakeRef<TZorStyle>();
    copy->m_data = Own<TZorStyle>(source).m_data;
    copy->m_borders = Own<TZorStyle>(source).m_borders;
    return copy;
}

void TZorStyle::SaveToXML(XmlElement element) const {
    WriteFields(element, m_data, StyleFields);
    for (const TStyleBorder& border : m_borders)
        WriteFields(element.Append("Border"), border, BorderFields);
}

void TZorStyle::LoadFromXML(XmlElement element) {
    auto border = m_borders.begin();
    ReadFields(element, m_data, StyleFields, [&](XmlElement child) {
        if (!child.Is("Border") || border == m_borders.end())
            RaiseUnknownElement(child);
        ReadFields(child, *border++, BorderFields);
    });
}

void TZorStyle::Reset() {
    m_data = {};
    m_borders = {};
}

int TZorStyle::SideIndex(int side) {
    if (side < FirstSide || side > LastSide)
        throw EListError(side);
    return side - FirstSide;
}

} // namespace tessara::report
