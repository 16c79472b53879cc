#pragma once

#include <QString>

#include <array>
#include <compare>

namespace tessara::workbook {

/// 0x00BBGGRR, like every colour that the suite stores.
using Color = qint32;
/// Black for text and lines; no colour for a fill.
constexpr Color AutoColor = -1;

constexpr int TwipsPerPoint = 20;

/// The values of these enumerations are their codes in files.
enum class HorzAlign : quint8 {
    General,
    Left,
    Center,
    Right,
    Fill,
    Justify,
    CenterAcross,
    Distributed
};
enum class VertAlign : quint8 { Top, Center, Bottom, Justify, Distributed };
enum class LineStyle : quint8 {
    None,
    Thin,
    Medium,
    Dashed,
    Dotted,
    Thick,
    Double,
    Hair,
    MediumDashed,
    DashDot,
    MediumDashDot,
    DashDotDot,
    MediumDashDotDot,
    SlantedDashDot,
};

struct TCellFont {
    QString name = QStringLiteral("Arial");
    int height = 10 * TwipsPerPoint;
    Color color = AutoColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    std::strong_ordering operator<=>(const TCellFont&) const = default;
};

struct TBorder {
    LineStyle style = LineStyle::None;
    Color color = AutoColor;

    auto operator<=>(const TBorder&) const = default;
};

/// Indexes TCellFormat::borders.
enum Side { LeftSide, RightSide, TopSide, BottomSide, SideCount };

struct TCellFormat {
    TCellFont font;
    /// In the notation of TNumberFormat.
    QString numberFormat = QStringLiteral("General");
    Color fill = AutoColor;
    HorzAlign horzAlign = HorzAlign::General;
    VertAlign vertAlign = VertAlign::Bottom;
    bool wrap = false;
    quint8 indent = 0;
    /// 1 to 90: degrees anticlockwise; 91 to 180: 90 plus degrees clockwise; 255: stacked letters.
    quint8 rotation = 0;
    std::array<TBorder, SideCount> borders;

    std::strong_ordering operator<=>(const TCellFormat&) const = default;
};

} // namespace tessara::workbook
