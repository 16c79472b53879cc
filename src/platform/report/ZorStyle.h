#pragma once

#include "platform/api/ReportStyles.h"
#include "platform/com/ComObject.h"
#include "platform/core/Xml.h"

#include <array>

namespace tessara::report {

inline constexpr int NoColor = -1;

struct TStyleData {
    QString fontName;
    int fontSize = 0;
    int fontColor = NoColor;
    int fontStyle = StyleFont::NotGiven;
    int backColor = NoColor;
    int horzAlign = 0;
    int vertAlign = 0;
    QString numberFormat;
};

struct TStyleBorder {
    int style = 0;
    int color = NoColor;
};

class TZorStyle final : public TAutoObject<IZorStyle> {
public:
    /// Null for null.
    static Ref<IZorStyle> CopyOf(const Ref<IZorStyle>& source);
    void SaveToXML(XmlElement element) const;
    void LoadFromXML(XmlElement element);

    QString FontName() const override { return m_data.fontName; }
    void SetFontName(const QString& value) override { m_data.fontName = value; }
    int FontSize() const override { return m_data.fontSize; }
    void SetFontSize(int value) override { m_data.fontSize = value; }
    int FontColor() const override { return m_data.fontColor; }
    void SetFontColor(int value) override { m_data.fontColor = value; }
    int FontStyle() const override { return m_data.fontStyle; }
    void SetFontStyle(int value) override { m_data.fontStyle = value; }
    int BackColor() const override { return m_data.backColor; }
    void SetBackColor(int value) override { m_data.backColor = value; }
    int HorzAlign() const override { return m_data.horzAlign; }
    void SetHorzAlign(int value) override { m_data.horzAlign = value; }
    int VertAlign() const override { return m_data.vertAlign; }
    void SetVertAlign(int value) override { m_data.vertAlign = value; }
    QString NumberFormat() const override { return m_data.numberFormat; }
    void SetNumberFormat(const QString& value) override { m_data.numberFormat = value; }

    int BorderStyle(int side) const override { return m_borders[SideIndex(side)].style; }
    void SetBorderStyle(int side, int value) override { m_borders[SideIndex(side)].style = value; }
    int BorderColor(int side) const override { return m_borders[SideIndex(side)].color; }
    void SetBorderColor(int side, int value) override { m_borders[SideIndex(side)].color = value; }
    void Reset() override;

private:
    static int SideIndex(int side);

    TStyleData m_data;
    std::array<TStyleBorder, LastSide - FirstSide + 1> m_borders;
};

} // namespace tessara::report
