#pragma once

#include "cells/model/CellTypes.h"

/// The constants that TCellReader and TCellWriter share.
namespace tessara::cells {

/// The bits of a cell's flags that announce its optional blocks.
enum TBlock : int {
    PictureBlock = 0x10,
    BordersBlock = 0x80,
    ClusterBlock = 0x200,
    MaskBlock = 0x2000,
    RunsBlock = 0x10000,
    PickListBlock = 0x80000,
    EditingBlock = 0x800000,
    LinkBlock = 0x1000000,
    TabBlock = 0x20000000,
    TitleBlock = 0x40000000,
};

struct TStoredOutLine {
    TCellOutLine OutLine;
    int Bit;
};

/// The bits of the attributes. Two of them are the bits of their blocks.
constexpr TStoredOutLine StoredOutLines[] = {
    {olLeft, 0x1},
    {olTop, 0x2},
    {olRight, 0x4},
    {olBottom, 0x8},
    {olStretch, 0x20},
    {olAutoSize, 0x40},
    {olWordBreak, 0x100},
    {olHideText, 0x400},
    {olVerticalText, 0x800},
    {olPageBreaker, 0x1000},
    {olWholePrint, 0x4000},
    {olDontPrint, 0x8000},
    {olRichText, RunsBlock},
    {olNoEditing, 0x20000},
    {olSingleLine, 0x40000},
    {olPickList, PickListBlock},
    {olEllipsis, 0x100000},
    {olNoSelect, 0x200000},
    {olReadOnly, 0x400000},
    {olDefault, 0x2000000},
    {olAutoInc, 0x4000000},
    {olRichFormat, 0x8000000},
    {olEditFormat, 0x10000000},
};

enum TRunKind : int { FontRun = 1, ColorRun = 2, OtherValueRun = 3 };

constexpr quint8 FontRecordMark = 1;
constexpr int FontNameSize = 32;
constexpr int FontStyleMask = 0xF;

constexpr int BorderPadding = 3;
constexpr int PrintOptionsMask = 0xF;
constexpr int LandscapeFlag = 0x10;

/// Cells, clusters and data together nest no deeper than this.
constexpr int MaxNesting = 500;

} // namespace tessara::cells
