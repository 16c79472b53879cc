#include "framework/model/ColorNames.h"

#include "platform/core/Text.h"

namespace tessara {
namespace {

constexpr std::pair<QStringView, int> FixedColors[] = {
    {u"clBlack", 0x000000},  {u"clMaroon", 0x000080},    {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},  {u"clNavy", 0x800000},      {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},   {u"clGray", 0x808080},      {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},    {u"clLime", 0x00FF00},      {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},   {u"clFuchsia", 0xFF00FF},   {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF},  {u"clLtGray", 0xC0C0C0},    {u"clDkGray", 0x808080},
    {u"clNone", 0x1FFFFFFF}, {u"clDefault", 0x20000000},
};

constexpr int DesktopColorBit = std::numeric_limits<int>::min();
constexpr QStringView DesktopColors[] = {
    u"clScrollBar",    u"clBackground",  u"clActiveCaption", u"clInactiveCaption",
    u"clMenu",         u"clWindow",      u"clWindowFrame",   u"clMenuText",
    u"clWindowText",   u"clCaptionText", u"clActiveBorder",  u"clInactiveBorder",
    u"clAppWorkSpace", u"clHighlight",   u"clHighlightText", u"clBtnFace",
    u"clBtnShadow",    u"clGrayText",    u"clBtnText",       u"clInactiveCaptionText",
    u"clBtnHighlight", u"cl3DDkShadow",  u"cl3DLight",       u"clInfoText",
    u"clInfoBk",
};

} // namespace

std::optional<int> IdentToColor(QStringView name) {
    for (const auto& [identifier, color] : FixedColors) {
        if (SameText(identifier, name))
            return color;
    }
    for (int index = 0; index < std::ssize(DesktopColors); ++index) {
        if (SameText(DesktopColors[index], name))
            return DesktopColorBit | index;
    }
    return std::nullopt;
}

} // namespace tessara
