#pragma once

#include <QFlags>

namespace tessara {

/// What a grid cell or an inspector row offers beside its text. Any combination is valid.
enum TEditorButtonStyle {
    ebsCheck = 0x01,     ///< A check box before the text.
    ebsPickList = 0x02,  ///< A drop-down list whose chosen item becomes the text.
    ebsEllipsis = 0x04,  ///< A "..." button.
    ebsCheckList = 0x08, ///< A tick before each item of the drop-down list.
    ebsUpDown = 0x10,    ///< Buttons that step a number.
    ebsColor = 0x20,     ///< A colour sample before the text.
};
Q_DECLARE_FLAGS(TEditorButtonStyles, TEditorButtonStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEditorButtonStyles)

/// The mark in a check box.
enum TMultiCheckState {
    mcsUnchecked,
    mcsChecked,
    mcsGrayed,
    mcsVertical,
    mcsHorizontal,
    mcsLeftArrow,
    mcsRightArrow,
    mcsUpArrow,
    mcsDownArrow,
};

constexpr TMultiCheckState CheckStateOf(bool checked) {
    return checked ? mcsChecked : mcsUnchecked;
}

/// The state of a row in a tree. The numbers are stored in data sets.
enum TNodeState { nsNone = 0, nsClosed = 1, nsOpen = 2, nsLeaf = 3 };

} // namespace tessara
