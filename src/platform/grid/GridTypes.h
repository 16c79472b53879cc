#pragma once

#include <QFlags>

// Scripts and stored layouts hold the numbers of these enumerations: never renumber them.

namespace tessara {

enum TCoolGridOption {
    goEditing = 0x0001,
    goTitles = 0x0002,
    goIndicator = 0x0004,
    goColumnResize = 0x0008,
    goColumnMove = 0x0010,
    goLines = 0x0020,
    goMultiSelect = 0x0040,
    goInsert = 0x0080,
    goDelete = 0x0100,
    goConfirmDelete = 0x0200,
    goIncSearch = 0x0400,   ///< Typing in a cell that takes no text searches its column.
    goAutoFilter = 0x0800,  ///< Titles with `toFilterable` show a filter button.
    goFooter = 0x1000,      ///< A line of totals under the records.
    goTitleResize = 0x2000, ///< The lower edge of the titles can be dragged.
    goStretchLast = 0x4000, ///< The last column takes the spare width.
};
Q_DECLARE_FLAGS(TCoolGridOptions, TCoolGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCoolGridOptions)

constexpr TCoolGridOptions DefaultGridOptions =
    goEditing | goTitles | goIndicator | goColumnResize | goColumnMove | goLines | goMultiSelect |
    goInsert | goDelete | goConfirmDelete | goIncSearch;

enum TGridColumnOption {
    coEditing = 0x001,
    coSizing = 0x002,
    coMoving = 0x004,
    coRowTitle = 0x010, ///< The cells look like titles.
    coTextHint = 0x020, ///< The edit text is the hint, even when the cell shows all of its text.
    coHidden = 0x080,   ///< Not shown, and not offered to the user either.
    coNoCopy = 0x800,   ///< Left out when records are copied as text.
};
Q_DECLARE_FLAGS(TGridColumnOptions, TGridColumnOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridColumnOptions)

enum TColumnTitleOption {
    toSortable = 0x01,
    toFilterable = 0x02,
    toGroupable = 0x20, ///< The title's menu offers to group the records by the column.
    toGroupTree = 0x40, ///< The title's menu offers to cancel the grouping.
};
Q_DECLARE_FLAGS(TColumnTitleOptions, TColumnTitleOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TColumnTitleOptions)

enum class TColumnKind { Plain, Bevel, Check, Memo, Bitmap, Binary, Image, Node, ImageIndex };

/// An aggregate over a field. As a column's total, `gkList` means that there is none.
enum TGroupKind { gkAvg, gkCount, gkMax, gkMin, gkList, gkSum };

enum TSortDirection { sdNone, sdAscending, sdDescending };

enum TModifyKind { mkInsert = 0, mkDelete = 1, mkEdit = 2 };

enum TGridNotification {
    gnColumnChanged = 1, ///< Another column is selected.
    gnModified = 4,      ///< The user stored a cell, or pasted or deleted records.
    gnRecordsDeleted = 6,
    gnSelectionChanged = 7,
    gnColumnsSized = 12,  ///< The user changed the width of a column or the height of the titles.
    gnRecordChanged = 18, ///< The user went to another record.
    gnViewScrolled = 19,  ///< `TopRow` changed.
    gnBeforePaste = 24,
    gnAfterPaste = 25,
    gnAfterFilter = 32,
    gnBeforeReorder = 33, ///< Records are about to be sorted or filtered.
    gnAfterSort = 34,
};

/// Keys whose work the owner may take over.
enum TKeyMission {
    kmApply = 0,   ///< Ctrl+S.
    kmRefresh = 1, ///< F5.
    kmCancel = 2,  ///< Ctrl+Z.
};

} // namespace tessara
