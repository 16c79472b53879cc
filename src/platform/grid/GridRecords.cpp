#include "platform/grid/GridRecords.h"

#include "platform/data/DataSet.h"
#include "platform/data/RecordPeek.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/Totals.h"
#include "platform/ui/Dialogs.h"

namespace tessara {
namespace {

bool ConfirmDelete(int count) {
    return AskYesNo(count > 1 ? u"Удалить выделенные записи (%1)?"_s.arg(count)
                              : u"Удалить запись?"_s);
}

} // namespace

TDataSet* TGridRecords::OpenSet() const {
    TDataSet* dataSet = m_grid.DataSet();
    return dataSet && dataSet->Active() ? dataSet : nullptr;
}

int TGridRecords::Count() const {
    return OpenSet() ? OpenSet()->RowCount() : 0;
}

int TGridRecords::CurrentRow() const {
    if (m_rowWhileReading)
        return *m_rowWhileReading;
    return OpenSet() ? OpenSet()->RowIndex() : -1;
}

void TGridRecords::MoveTo(int row) {
    if (Count() == 0)
        return;
    // Posting may move the edited record, so the target is held by its bookmark.
    const TBookmark target = BookmarkAt(std::clamp(row, 0, Count() - 1));
    if (target == OpenSet()->Bookmark())
        return;
    m_grid.Editor().Commit();
    OpenSet()->CheckBrowseMode();
    OpenSet()->TryGotoBookmark(target);
}

void TGridRecords::Read(int row, const std::function<void()>& read) const {
    if (row < 0 || row >= Count())
        return;
    const QScopedValueRollback cursor(m_rowWhileReading, std::optional(CurrentRow()));
    const TRecordPeek peek(*OpenSet(), row);
    read();
}

TBookmark TGridRecords::BookmarkAt(int row) const {
    return OpenSet() ? OpenSet()->BookmarkAt(row) : NoBookmark;
}

int TGridRecords::RowOf(TBookmark record) const {
    return OpenSet() ? OpenSet()->RowOfBookmark(record) : -1;
}

bool TGridRecords::CanModify(TModifyKind kind) const {
    static constexpr std::array OptionOf{goInsert, goDelete, goEditing};
    const TDataSet* dataSet = OpenSet();
    if (!dataSet || static_cast<size_t>(kind) >= OptionOf.size())
        return false;
    const bool hasRecord = Count() > 0 && dataSet->UpdateStatus() != TUpdateStatus::Deleted;
    const bool possible = !m_grid.ReadOnly() && m_grid.Options().testFlag(OptionOf[kind]) &&
                          dataSet->CanModify() && (kind == mkInsert || hasRecord);
    bool allow = possible;
    Fire(m_grid.OnModifyQuery, kind, allow);
    return possible && allow;
}

bool TGridRecords::IsEditing() const {
    return OpenSet() && OpenSet()->IsEditing();
}

void TGridRecords::EditRecord() {
    if (OpenSet() && !IsEditing())
        OpenSet()->Edit();
}

void TGridRecords::InsertRecord(bool append) {
    if (!CanModify(mkInsert))
        return;
    m_grid.Editor().Commit();
    append ? OpenSet()->Append() : OpenSet()->Insert();
    m_grid.Selection().Clear();
}

void TGridRecords::PostRecord() {
    m_grid.Editor().Commit();
    if (IsEditing())
        OpenSet()->CheckBrowseMode();
}

void TGridRecords::CancelRecord() {
    m_grid.Editor().Cancel();
    if (IsEditing())
        OpenSet()->Cancel();
}

void TGridRecords::DeleteRecords(bool confirm) {
    QList<TBookmark> records = m_grid.Selection().Items();
    if (records.isEmpty() && CanModify(mkDelete))
        records.append(OpenSet()->Bookmark());
    if (records.isEmpty() || (confirm && m_grid.Options().testFlag(goConfirmDelete) &&
                              !ConfirmDelete(static_cast<int>(records.size()))))
        return;
    m_grid.Editor().Cancel();
    bool deleted = false;
    for (const TBookmark record : records) {
        if ((record == OpenSet()->Bookmark() || OpenSet()->TryGotoBookmark(record)) &&
            CanModify(mkDelete)) {
            OpenSet()->Delete();
            deleted = true;
        }
    }
    if (!deleted)
        return;
    m_grid.Selection().Clear();
    m_grid.Notify(gnRecordsDeleted);
    m_grid.Notify(gnModified);
}

void TGridRecords::ForSelection(const TRecordVisitor& visit, bool orCurrent) const {
    const TRecordVisitor step = [&] {
        return m_grid.OnWalkRecord ? m_grid.OnWalkRecord(visit) : visit();
    };
    if (!m_grid.Selection().IsEmpty())
        m_grid.Selection().ForEach(step);
    else if (orCurrent && Count() > 0)
        step();
}

void TGridRecords::ReadRecords(bool selectedOnly, const std::function<void()>& read) const {
    if (!selectedOnly && OpenSet()) {
        OpenSet()->ForEachRecord(read);
    } else if (m_grid.OnWalkRecord) {
        ForSelection([&] {
            read();
            return true;
        });
    } else {
        for (const int row : m_grid.Selection().Rows())
            Read(row, read);
    }
}

void TGridRecords::CopyRecordsToDataSet(TDataSet& target, bool selectedOnly) const {
    ReadRecords(selectedOnly, [&] {
        target.Append();
        for (TField* field : target.Fields())
            if (const TField* source = OpenSet()->FindField(field->FieldName());
                source && field->FieldKind() == TFieldKind::Data)
                field->SetValue(source->Value());
        target.Post();
    });
}

Variant TGridRecords::ListField(const TField& field, TGroupKind kind) const {
    TTotal total(kind);
    ReadRecords(!m_grid.Selection().IsEmpty(), [&] { total.Add(field); });
    return total.Result();
}

bool TGridRecords::Search(const QString& text, int fromRow) {
    const TGridColumn* column = m_grid.SelectedColumn();
    int found = -1;
    qsizetype position = -1;
    for (int i = 0; column && i < Count() && position != 0; ++i) {
        const int row = (std::max(fromRow, 0) + i) % Count();
        Read(row, [&] { position = column->ViewText().indexOf(text, 0, Qt::CaseInsensitive); });
        if (position == 0 || (position > 0 && found < 0))
            found = row;
    }
    if (found >= 0)
        MoveTo(found);
    return found >= 0;
}

void TGridRecords::NextBookmark() {
    QList<int> rows = m_grid.Bookmarks().Rows();
    std::ranges::sort(rows);
    if (const auto next = std::ranges::upper_bound(rows, CurrentRow()); !rows.isEmpty())
        MoveTo(next == rows.end() ? rows.first() : *next);
}

} // namespace tessara
