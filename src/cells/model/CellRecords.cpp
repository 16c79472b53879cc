#include "cells/model/CellRecords.h"

#include "cells/model/CellDocument.h"
#include "cells/model/GlobalContainer.h"
#include "cells/model/LooseText.h"
#include "cells/model/Recall.h"

namespace tessara::cells {

namespace {

/// Borders take up to this much of the last row.
constexpr int RowSlack = 2;

bool IsClusterCell(const TCell& cell) {
    return cell.ClusterKind() != ckNone && cell.Records.Cluster;
}

void ReportBefore(TCell& cell, TCellRecordOperation operation) {
    if (const TCellDocument* document = cell.FindDocument())
        Fire(document->BeforeRecordOperation, cell, operation);
}

void ReportAfter(TCell& cell, TCellRecordOperation operation) {
    if (const TCellDocument* document = cell.FindDocument())
        Fire(document->AfterRecordOperation, cell, operation);
}

/// What was typed belongs to the record it was typed in, so it is stored before anything moves.
void CommitEdit(const TCell& cell) {
    if (TCellDocument* document = cell.FindDocument())
        document->CommitEdit();
}

void PlaceAtRow(TCell& cell, int row) {
    TClusterState& records = cell.Records;
    records.LayoutRow = records.CurrentRow = records.FocusRow = row;
    records.Cluster->SetRecNo(records.TopRecord + row);
    ForgetPositions();
}

void Navigate(TCell& cell, const std::function<int()>& target) {
    CommitEdit(cell);
    ReportBefore(cell, recMoving);
    GotoRecord(cell, target());
    ReportAfter(cell, recMoving);
}

void AddRecord(TCell& cell, int (TCluster::*add)()) {
    if (!IsClusterCell(cell))
        return;
    CommitEdit(cell);
    ReportBefore(cell, recInsert);
    if (cell.Link().isEmpty() && GetRecordCount(cell) > 0)
        SetVisibleRecords(cell, GetVisibleRecords(cell) + 1);
    const int index = (cell.Records.Cluster->*add)();
    cell.Changed();
    GotoRecord(cell, index);
    ReportAfter(cell, recInsert);
}

void ApplyAutoValue(TCell& member) {
    TCluster* column = member.Records.Cluster;
    if (!member.ClusterOwner() || column->FindDatum())
        return;
    QString& text = member.Data().Text;
    if (member.HasOutLine(olAutoInc))
        text = QString::number(qint64{StrToIntLoose(text, 0)} + 1);
    if (member.OutLines().testAnyFlags(olAutoInc | olDefault))
        column->SetValue(text);
}

bool AllOwners(const TCell& cell, bool (*holds)(const TClusterState&)) {
    const TCell* owner = cell.ClusterOwner();
    return !owner || (holds(owner->Records) && AllOwners(*owner, holds));
}

} // namespace

TCellOrientation RecordAxis(const TCell& cell) {
    return cell.ClusterKind() == ckRight ? coHorizontal : coVertical;
}

int GetRecordCount(const TCell& cell) {
    return cell.Records.Cluster ? cell.Records.Cluster->RecordCount() : 0;
}

int GetRecNo(const TCell& cell) {
    return cell.Records.Cluster ? cell.Records.Cluster->RecNo() : 0;
}

bool Bof(const TCell& cell) {
    return GetRecordCount(cell) == 0 || (cell.Records.AtBof && GetRecNo(cell) == 0);
}

bool Eof(const TCell& cell) {
    const int count = GetRecordCount(cell);
    return count == 0 || (cell.Records.AtEof && GetRecNo(cell) + 1 == count);
}

void GotoRecord(TCell& cell, int index) {
    if (!IsClusterCell(cell))
        return;
    CommitEdit(cell);
    TClusterState& records = cell.Records;
    const int last = GetRecordCount(cell) - 1;
    records.AtBof = index < 0;
    records.AtEof = index > last;
    const int record = std::max(0, std::min(index, last));
    records.TopRecord = std::clamp(records.TopRecord, record - (VisibleRows(cell) - 1), record);
    PlaceAtRow(cell, record - records.TopRecord);
    cell.Changed(TCellChange::Record);
}

void First(TCell& cell) {
    Navigate(cell, [] { return -1; });
}

void Prior(TCell& cell) {
    Navigate(cell, [&] { return GetRecNo(cell) - 1; });
}

void Next(TCell& cell) {
    Navigate(cell, [&] { return GetRecNo(cell) + 1; });
}

void Last(TCell& cell) {
    Navigate(cell, [&] { return GetRecordCount(cell); });
}

void InsertRecord(TCell& cell) {
    AddRecord(cell, &TCluster::Insert);
}

void AppendRecord(TCell& cell) {
    AddRecord(cell, &TCluster::Append);
}

void DeleteRecord(TCell& cell) {
    if (!IsClusterCell(cell))
        return;
    CommitEdit(cell);
    ReportBefore(cell, recDelete);
    const int index = cell.Records.Cluster->Delete();
    cell.Changed();
    GotoRecord(cell, index);
    ReportAfter(cell, recDelete);
    if (cell.Link().isEmpty())
        SetVisibleRecords(cell, GetVisibleRecords(cell) - 1);
}

int GetVisibleRecords(const TCell& cell) {
    const int rowSize = cell.Data().RowSize;
    if (cell.ClusterKind() == ckNone || rowSize <= 0)
        return 1;
    return (cell.Extent(RecordAxis(cell)) + RowSlack) / rowSize;
}

void SetVisibleRecords(TCell& cell, int count) {
    const int rowSize = cell.Data().RowSize;
    if (cell.ClusterOwner() || cell.ClusterKind() == ckNone || rowSize <= 0)
        return;
    cell.SetExtent(RecordAxis(cell),
                   std::max(1, std::min(count, MaxCellExtent / rowSize)) * rowSize);
    KeepCurrentRowVisible(cell);
}

int VisibleRows(const TCell& cell) {
    const int rowSize = cell.Data().RowSize;
    if (cell.ClusterKind() == ckNone || rowSize <= 0)
        return 1;
    return std::max(1, cell.Extent(RecordAxis(cell)) / rowSize);
}

void SetMemberValue(TCell& member, const QString& value) {
    TCell& owner = *member.ClusterOwner();
    if (GetRecNo(owner) >= GetRecordCount(owner)) {
        ReportBefore(owner, recInsert);
        ReportAfter(owner, recInsert);
    }
    ReportBefore(owner, recModify);
    member.Records.Cluster->SetValue(value);
    for (const auto& child : owner.Children())
        child->ForEach(ApplyAutoValue);
    member.Changed();
    ReportAfter(owner, recModify);
}

bool IsCurrentRow(const TCell& cell) {
    return AllOwners(cell, [](const TClusterState& of) { return of.CurrentRow == of.LayoutRow; });
}

bool IsFocusSettled(const TCell& cell) {
    return AllOwners(cell, [](const TClusterState& of) { return of.CurrentRow == of.FocusRow; });
}

void TakeHitRow(TCell& cell) {
    for (TCell* owner = cell.ClusterOwner(); owner; owner = owner->ClusterOwner()) {
        owner->Records.FocusRow = owner->Records.CurrentRow;
        owner->Records.LayoutRow = owner->Records.HitRow;
    }
}

void SyncRecordPosition(TCell& cell) {
    TCell* owner = cell.ClusterOwner();
    if (!owner)
        return;
    SyncRecordPosition(*owner);
    TClusterState& records = owner->Records;
    records.LayoutRow = records.CurrentRow = records.FocusRow;
    if (records.TopRecord + records.CurrentRow == GetRecNo(*owner))
        return;
    ReportBefore(*owner, recMoving);
    PlaceAtRow(*owner, records.FocusRow);
    ReportAfter(*owner, recMoving);
    RecalculateAll();
}

void KeepCurrentRowVisible(TCell& cell) {
    if (!IsClusterCell(cell))
        return;
    const int hidden = cell.Records.CurrentRow - (VisibleRows(cell) - 1);
    if (hidden <= 0)
        return;
    cell.Records.TopRecord += hidden;
    PlaceAtRow(cell, cell.Records.CurrentRow - hidden);
}

TRecordPeek::TRecordPeek(TCell& cell, int row)
    : m_cell(cell), m_layoutRow(cell.Records.LayoutRow), m_recNo(GetRecNo(cell)),
      m_positionStamp(PositionStamp()) {
    if (!IsClusterCell(cell))
        return;
    cell.Records.LayoutRow = row;
    cell.Records.Cluster->SetRecNo(cell.Records.TopRecord + row);
    if (GetRecNo(cell) != m_recNo)
        ForgetPositions();
}

TRecordPeek::~TRecordPeek() {
    if (!IsClusterCell(m_cell))
        return;
    m_cell.Records.LayoutRow = m_layoutRow;
    m_cell.Records.Cluster->SetRecNo(m_recNo);
    RestorePositionStamp(m_positionStamp);
}

} // namespace tessara::cells
