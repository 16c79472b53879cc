#pragma once

#include "platform/core/Variant.h"
#include "platform/grid/GridTypes.h"
#include "platform/grid/RecordMarks.h"

#include <optional>

namespace tessara {

class TDataSet;
class TField;

/// What a grid does with the records of its data set. Rows count from 0.
/// Without an open data set there are no rows and the commands do nothing.
class TGridRecords {
public:
    explicit TGridRecords(TCoolGrid& grid) : m_grid(grid) {}

    int Count() const;
    /// -1 when there are no records.
    int CurrentRow() const;
    /// Goes to the nearest existing row. Throws, staying, when the edited record is refused.
    void MoveTo(int row);
    /// Runs `read` while the data set answers for a row. The cursor stays and no event is raised.
    void Read(int row, const std::function<void()>& read) const;
    TBookmark BookmarkAt(int row) const;
    /// -1 when the record is gone or filtered out.
    int RowOf(TBookmark record) const;

    /// Whether the options, the data set and `OnModifyQuery` allow a change.
    bool CanModify(TModifyKind kind) const;
    bool IsEditing() const;
    /// Puts the current record into editing; in an empty table starts the first one.
    void EditRecord();
    /// Starts a record before the current one, or at the end.
    void InsertRecord(bool append = false);
    void PostRecord();
    void CancelRecord();
    /// Deletes the selected records, or the current one, as far as `CanModify` allows.
    /// Asks first when `confirm` is set and the grid has `goConfirmDelete`.
    void DeleteRecords(bool confirm = true);

    /// Visits the selected records in the order of selection, through `OnWalkRecord` when set.
    /// With `orCurrent`, visits the current record when none is selected.
    void ForSelection(const TRecordVisitor& visit, bool orCurrent = false) const;
    /// Runs `read` while the data set answers for each selected record, or for each record.
    void ReadRecords(bool selectedOnly, const std::function<void()>& read) const;
    /// Appends the selected records, or all, to a data set; fields are matched by name.
    void CopyRecordsToDataSet(TDataSet& target, bool selectedOnly) const;
    /// An aggregate over the selected records, or over all when none is selected. Nulls do not
    /// count; `gkList` gives the different values as comma text.
    Variant ListField(const TField& field, TGroupKind kind) const;

    /// Goes to the next record, from `fromRow` on and round the end, whose text in the selected
    /// column starts with `text`, or failing that contains it.
    bool Search(const QString& text, int fromRow);
    /// Goes to the next bookmarked record, round the end.
    void NextBookmark();

private:
    TDataSet* OpenSet() const;

    TCoolGrid& m_grid;
    mutable std::optional<int> m_rowWhileReading; ///< The cursor's row, which a peek hides.
};

} // namespace tessara
