#pragma once

#include "platform/com/rtti/PropInfo.h"

/// The names by which scripts and stored layouts know the bits of the grid's option sets.
namespace tessara {

inline constexpr TEnumInfo GridOptionsType{
    u"TCoolGridOptions",
    u"goEditing goTitles goIndicator goColumnResize goColumnMove goLines goMultiSelect goInsert "
    u"goDelete goConfirmDelete goIncSearch goAutoFilter goFooter goTitleResize goStretchLast"};
inline constexpr TEnumInfo ColumnOptionsType{
    u"TGridColumnOptions",
    u"coEditing coSizing coMoving coSpare3 coRowTitle coTextHint coSpare6 coHidden coSpare8 "
    u"coSpare9 coSpare10 coNoCopy"};
inline constexpr TEnumInfo TitleOptionsType{
    u"TColumnTitleOptions",
    u"toSortable toFilterable toSpare2 toSpare3 toSpare4 toGroupable toGroupTree"};
inline constexpr TEnumInfo EditStylesType{
    u"TEditorButtonStyles", u"ebsCheck ebsPickList ebsEllipsis ebsCheckList ebsUpDown ebsColor"};

} // namespace tessara
