// The published properties of the grid and its columns.

#include "platform/grid/GridClasses.h"

#include "platform/com/rtti/Published.h"
#include "platform/grid/CoolGrid.h"

namespace tessara {
namespace {

/// A column's title as an object, so that "Title.Caption" can be reached by name.
struct TTitlePart : TPersistent {
    explicit TTitlePart(TGridColumn& owner) : column(owner) {}

    TGridColumn& column;
};

QObject* TitleOf(TGridColumn& column) {
    return PartOf(column, u"Title"_s, [&] { return new TTitlePart(column); });
}

template <class T>
TPropInfo TitleProperty(const char16_t* name, T TColumnTitle::*member) {
    return Published<TTitlePart>(
        name, [member](TTitlePart& part) { return part.column.Title().*member; },
        [member](TTitlePart& part, const T& value) { part.column.ChangeTitle().*member = value; });
}

TPropInfo Dimension(const char16_t* name, int TGridDimensions::*member) {
    constexpr int Largest = 1000;
    return Published<TCoolGrid>(
               name, [member](TCoolGrid& grid) { return grid.Dimensions().*member; },
               [member](TCoolGrid& grid, int value) { grid.ChangeDimensions().*member = value; })
        .Range(0, Largest);
}

// clang-format off
const TClassInfo GridClasses[] = {
    {Binding<TCoolGrid>(), u"TCoolGrid", u"TControl", {
        Published(u"DataSource", &TCoolGrid::DataSource, &TCoolGrid::SetDataSource),
        Published(u"Options", &TCoolGrid::Options, &TCoolGrid::SetOptions).SetOf(GridOptionsType),
        Published(u"ReadOnly", &TCoolGrid::ReadOnly, &TCoolGrid::SetReadOnly).Default(false),
        Published(u"PlaneView", &TCoolGrid::PlaneView, &TCoolGrid::SetPlaneView).Default(false),
        Published(u"BookmarkInfo", &TCoolGrid::BookmarkInfo, &TCoolGrid::SetBookmarkInfo),
        Dimension(u"RowHeight", &TGridDimensions::rowHeight),
        Dimension(u"TitleSize", &TGridDimensions::titleSize),
        Dimension(u"IndicatorSize", &TGridDimensions::indicatorSize),
        Dimension(u"FooterSize", &TGridDimensions::footerSize),
        Dimension(u"BottomTitleSize", &TGridDimensions::bottomTitleSize),
        Dimension(u"ButtonSize", &TGridDimensions::buttonSize)}},
    {Binding<TTitlePart>(), u"TColumnTitle", u"TPersistent", {
        Published<TTitlePart>(u"Caption",
            [](TTitlePart& part) { return part.column.Caption(); },
            [](TTitlePart& part, const QString& caption) { part.column.SetCaption(caption); }),
        TitleProperty(u"Level", &TColumnTitle::level),
        TitleProperty(u"Collapsed", &TColumnTitle::collapsed),
        TitleProperty(u"Marked", &TColumnTitle::marked),
        TitleProperty(u"Hint", &TColumnTitle::hint),
        TitleProperty(u"Options", &TColumnTitle::options).SetOf(TitleOptionsType)}},
    {Binding<TGridColumn>(), u"TGridColumn", u"TComponent", {
        Published(u"FieldName", &TGridColumn::FieldName, &TGridColumn::SetFieldName),
        Published(u"Width", &TGridColumn::Width, &TGridColumn::SetWidth),
        Published(u"Visible", &TGridColumn::Visible, &TGridColumn::SetVisible).Default(true),
        Published(u"Fixed", &TGridColumn::Fixed, &TGridColumn::SetFixed).Default(false),
        Published(u"ReadOnly", &TGridColumn::ReadOnly, &TGridColumn::SetReadOnly).Default(false),
        Published(u"Options", &TGridColumn::Options, &TGridColumn::SetOptions).SetOf(ColumnOptionsType),
        Published<TGridColumn>(u"EditStyle", &TGridColumn::EditStyle,
            [](TGridColumn& column, TEditorButtonStyles style) { column.SetEditStyle(style); })
            .SetOf(EditStylesType),
        Published(u"PickList", &TGridColumn::PickList, &TGridColumn::SetPickList),
        Published(u"SortedFields", &TGridColumn::SortedFields, &TGridColumn::SetSortedFields),
        Published(u"CopyFields", &TGridColumn::CopyFields, &TGridColumn::SetCopyFields),
        Published(u"ClearFields", &TGridColumn::ClearFields, &TGridColumn::SetClearFields),
        Published(u"Tag", &TGridColumn::Tag, &TGridColumn::SetTag).Default(0),
        Published<TGridColumn>(u"Title", TitleOf).Type(u"TColumnTitle")}},
    {Binding<TBevelColumn>(), u"TBevelColumn", u"TGridColumn"},
    {Binding<TCheckColumn>(), u"TCheckColumn", u"TGridColumn"},
    {Binding<TMemoColumn>(), u"TMemoColumn", u"TGridColumn"},
    {Binding<TBinaryColumn>(), u"TBinaryColumn", u"TGridColumn"},
    {Binding<TBitmapColumn>(), u"TBitmapColumn", u"TBinaryColumn"},
    {Binding<TImageColumn>(), u"TImageColumn", u"TGridColumn"},
    {Binding<TImageIndexColumn>(), u"TImageIndexColumn", u"TImageColumn"},
    {Binding<TNodeColumn>(), u"TNodeColumn", u"TGridColumn"},
};
// clang-format on

} // namespace
} // namespace tessara
