#include "framework/adapters/GridParts.h"

#include "platform/com/rtti/Published.h"
#include "platform/grid/GridFooter.h"

namespace tessara {
namespace {

template <class T>
T& ChildPart(TCoolGrid& grid, const QString& name, const std::function<T*()>& make) {
    const QString partName = u'.' + name;
    if (auto* part = grid.findChild<T*>(partName, Qt::FindDirectChildrenOnly))
        return *part;
    T* part = make();
    part->setObjectName(partName);
    part->setParent(&grid);
    return *part;
}

// clang-format off
const TClassInfo PartClasses[] = {
    {Binding<TImageList>(), u"TImageList", u"TComponent"},
    {Binding<TRecordImages>(), u"TRecordImages", u"TImageList"},
    {Binding<TFontPart>(), u"TFont", u"TPersistent", {
        Published(u"Name", &TFontPart::Name, &TFontPart::SetName),
        Published(u"Size", &TFontPart::Size, &TFontPart::SetSize).Range(1, 1638),
        Published(u"Bold", &TFontPart::Bold, &TFontPart::SetBold),
        Published(u"Italic", &TFontPart::Italic, &TFontPart::SetItalic),
        Published(u"Underline", &TFontPart::Underline, &TFontPart::SetUnderline)}},
    {Binding<TGridDimensionsPart>(), u"TGridDimensions", u"TPersistent", {
        Published<TGridDimensionsPart>(u"RowHeight",
            [](TGridDimensionsPart& part) { return part.Value().rowHeight; },
            [](TGridDimensionsPart& part, int size) { part.Change().rowHeight = size; }).Range(1, 1000),
        Published<TGridDimensionsPart>(u"TitleSize",
            [](TGridDimensionsPart& part) { return part.Value().titleSize; },
            [](TGridDimensionsPart& part, int size) { part.Change().titleSize = size; }).Range(0, 1000),
        Published<TGridDimensionsPart>(u"IndicatorSize",
            [](TGridDimensionsPart& part) { return part.Value().indicatorSize; },
            [](TGridDimensionsPart& part, int size) { part.Change().indicatorSize = size; }).Range(0, 1000),
        Published<TGridDimensionsPart>(u"FooterSize",
            [](TGridDimensionsPart& part) { return part.Value().footerSize; },
            [](TGridDimensionsPart& part, int size) { part.Change().footerSize = size; }).Range(0, 1000),
        Published<TGridDimensionsPart>(u"TitleColor",
            [](TGridDimensionsPart& part) { return int(NumberOfColor(part.Value().titleColor)); },
            [](TGridDimensionsPart& part, int color) {
                part.Change().titleColor = ColorOfNumber(quint32(color));
            }).Type(u"TColor")}},
};
// clang-format on

} // namespace

QColor ColorOfNumber(quint32 color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

quint32 NumberOfColor(const QColor& color) {
    return color.isValid() ? quint32(color.red() | color.green() << 8 | color.blue() << 16) : 0;
}

TImageList& RecordImagesOf(TCoolGrid& grid) {
    return ChildPart<TImageList>(grid, u"RecordImages"_s, [&] { return new TRecordImages(grid); });
}

TFontPart& FontOf(TCoolGrid& grid, int which) {
    static const QString names[] = {u"Font"_s, u"TitleFont"_s, u"FooterFont"_s};
    return ChildPart<TFontPart>(grid, names[which], [&grid, which]() -> TFontPart* {
        switch (which) {
        case 0:
            return new TFontPart([&grid] { return grid.font(); },
                                 [&grid](const QFont& font) { grid.setFont(font); });
        case 1:
            return new TFontPart(
                [&grid] { return grid.Dimensions().titleFont.value_or(grid.font()); },
                [&grid](const QFont& font) { grid.ChangeDimensions().titleFont = font; });
        default:
            return new TFontPart([&grid] { return grid.Footer().font(); },
                                 [&grid](const QFont& font) { grid.Footer().setFont(font); });
        }
    });
}

TGridDimensionsPart& DimensionsOf(TCoolGrid& grid) {
    return ChildPart<TGridDimensionsPart>(grid, u"Dimensions"_s,
                                          [&] { return new TGridDimensionsPart(grid); });
}

TGridScriptState& ScriptStateOf(TCoolGrid& grid) {
    return ChildPart<TGridScriptState>(grid, u"ScriptState"_s, [] { return new TGridScriptState; });
}

} // namespace tessara
