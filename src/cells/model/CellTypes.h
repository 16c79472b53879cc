#pragma once

#include <QFlags>
#include <QStringList>

/// The enumerations of a cell document. Their ordinals are stored in files and cross ICell.
namespace tessara::cells {

// The operators of our flags would otherwise hide those of Qt, as in Qt::CTRL | Qt::Key_S.
using ::operator|;

/// The least extent that dividing gives a cell, in pixels.
constexpr int MinCellExtent = 3;

/// No size or position exceeds this, so sums of coordinates stay far from overflow.
constexpr int MaxCellExtent = 1 << 26;

/// The axis along which the children of a cell follow each other.
enum TCellOrientation : quint8 { coHorizontal, coVertical };

constexpr TCellOrientation Across(TCellOrientation axis) {
    return axis == coVertical ? coHorizontal : coVertical;
}

enum THorzAlignment : quint8 { haLeft, haRight, haCenter };
enum TVertAlignment : quint8 { vaTop, vaBottom, vaCenter };

enum TCellOutType : quint8 {
    otNone,
    otMoney,
    otTextMoney,
    otWeight,
    otInteger,
    otFloat,
    otDate,
    otTextDate,
    otTime,
    otPageIndex,
    otPageCount,
    otCalcMoney,
    otCounter,
    otDoubleLine,
    otCalcMoneyDot,
};

enum TCellAggregate : quint8 { agNone, agSumChild, agMinChild, agMaxChild, agAvgChild, agCntChild };

/// Display and editing attributes. Each is the bit of its place in OutLineNames.
enum TCellOutLine : quint32 {
    olLeft = 1U << 0,
    olRight = 1U << 1,
    olTop = 1U << 2,
    olBottom = 1U << 3,
    olStretch = 1U << 4,
    olAutoSize = 1U << 5,
    olWordBreak = 1U << 6,
    olHideText = 1U << 7,
    olVerticalText = 1U << 8,
    olPageBreaker = 1U << 9,
    olWholePrint = 1U << 10,
    olDontPrint = 1U << 11,
    olNoEditing = 1U << 12,
    olRichText = 1U << 13,
    olSingleLine = 1U << 14,
    olPickList = 1U << 15,
    olEllipsis = 1U << 16,
    olNoSelect = 1U << 17,
    olReadOnly = 1U << 18,
    olDefault = 1U << 19,
    olAutoInc = 1U << 20,
    olRichFormat = 1U << 21,
    olEditFormat = 1U << 22,
};
Q_DECLARE_FLAGS(TCellOutLines, TCellOutLine)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCellOutLines)

/// The names of the attributes as users see them, lowest bit first.
QStringList OutLineNames();

/// How a cluster cell repeats its children, once for each record.
enum TClusterKind : quint8 { ckNone, ckDown, ckRight };

enum TLinkKind : quint8 {
    lkNone,
    lkScrollBar, ///< a scroll bar in one cell browses the records of the other
    lkPosition,  ///< the linked cell's boundary follows this one's
    lkJump,      ///< selecting this cell starts editing the linked one
    lkCondition, ///< the link is "condition;then;else" and gives the value
};

enum TSelectionState : quint8 {
    ssNone,
    ssHighlighted, ///< selected in a control without the focus
    ssFocused,     ///< selected
    ssMarked,      ///< marked, or inside a selected cell
    ssEditing,
};

enum TCellRecordOperation : quint8 { recNone, recInsert, recMoving, recDelete, recModify };

/// What a cell tells its document.
enum class TCellChange {
    Content, ///< anything that is saved and may show or feed a formula
    Bounds,  ///< sizes or positions; no value depends on them
    Record,  ///< the current record of a cluster cell; nothing that is saved
};

} // namespace tessara::cells
