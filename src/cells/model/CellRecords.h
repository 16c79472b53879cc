#pragma once

#include "cells/model/ClusterBinding.h"

/// Data clusters. A *cluster cell* repeats its children once for each record that fits; the cells
/// inside it are its *members* and have a value for each record. On any other cell the record
/// operations do nothing.
namespace tessara::cells {

/// The axis along which the records follow each other.
TCellOrientation RecordAxis(const TCell& cell);

int GetRecordCount(const TCell& cell);
int GetRecNo(const TCell& cell);
bool Bof(const TCell& cell);
bool Eof(const TCell& cell);

/// The index is clamped, and the rows scroll to show the record.
void GotoRecord(TCell& cell, int index);
void First(TCell& cell);
void Prior(TCell& cell);
void Next(TCell& cell);
void Last(TCell& cell);

/// A cluster cell without a link grows and shrinks with its records.
void InsertRecord(TCell& cell);
void AppendRecord(TCell& cell);
void DeleteRecord(TCell& cell);

int GetVisibleRecords(const TCell& cell);
void SetVisibleRecords(TCell& cell, int count);

/// How many times the children are drawn: 1 for an ordinary cell, and never less.
int VisibleRows(const TCell& cell);

/// Stores a member's value in the current record, and fills in default and counted values.
void SetMemberValue(TCell& member, const QString& value);

/// Whether every cluster cell around the cell lays out the row of its current record.
bool IsCurrentRow(const TCell& cell);

/// Whether the last CellAt hit the current rows of the cluster cells around the cell.
bool IsFocusSettled(const TCell& cell);

/// Gives the cell's coordinates for the rows in which BoundaryAt found it, until the next
/// SyncRecordPosition.
void TakeHitRow(TCell& cell);

/// Moves the cluster cells around the cell to the rows that the last CellAt hit.
void SyncRecordPosition(TCell& cell);

/// Brings the current record back into a cluster cell that has become too small to show it.
void KeepCurrentRowVisible(TCell& cell);

/// While it lives, the members of a cluster cell have the coordinates and values of another row.
/// Nobody is told. Harmless on an ordinary cell.
class TRecordPeek {
public:
    /// `row` counts from the first row shown, and may lie outside the cell.
    TRecordPeek(TCell& cell, int row);
    ~TRecordPeek();
    Q_DISABLE_COPY_MOVE(TRecordPeek)

private:
    TCell& m_cell;
    int m_layoutRow;
    int m_recNo;
    quint64 m_positionStamp;
};

} // namespace tessara::cells
