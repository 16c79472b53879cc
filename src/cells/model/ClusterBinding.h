#pragma once

#include "cells/model/Cell.h"

/// Making a cell a cluster cell, and tying the cells inside it to their columns.
namespace tessara::cells {

constexpr TCellOutLines OutLinesBarredInClusters = olPageBreaker | olRichText;

/// Turns a cell into a cluster cell, whose present size becomes that of one record, or back, which
/// drops the records. A direct change from one direction to the other is ignored.
void SetClusterKind(TCell& cell, TClusterKind kind);

/// Binds the members of every cluster cell at or inside `cell`, which is no member, to their
/// columns, and names those
/// without a name by their place.
void BindClusters(TCell& cell);

/// A name for a cell of a tree after its place, which no other cell has.
QString NameByPlace(const TCell& cell);

/// Raises for a member of a cluster, whose name and structure are fixed.
void CheckNotMember(const TCell& cell);

/// Raises for a cluster cell as well.
void CheckNotClustered(const TCell& cell);

} // namespace tessara::cells
