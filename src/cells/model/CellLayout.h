#pragma once

#include "cells/model/Cell.h"

/// Sizes, positions and hit tests, in the document's pixels.
namespace tessara::cells {

/// The distance between the two edges across an axis.
int ExtentOf(const QRect& edges, TCellOrientation axis);

/// Moves the children from index `from` on, and tells nobody.
void ShiftChildren(TCell& cell, int from, int distance);

/// The edges of the row that a cell's children are laid out in: its own, except in a cluster cell.
QRect RowEdges(const TCell& cell, const QRect& edges);

/// The edges of a child within the RowEdges of its parent.
QRect ChildEdges(const TCell& child, const QRect& rowEdges);

/// The children of a cell that meet `area` along its orientation, found by halving.
std::span<const std::unique_ptr<TCell>> ChildrenWithin(const TCell& cell, const QRect& rowEdges,
                                                       const QRect& area);

/// Calls `visit` with the edges of each row that meets `area`, under a TRecordPeek of that row.
void ForEachRow(TCell& cell, const QRect& edges, const QRect& area,
                const std::function<void(const QRect& rowEdges)>& visit);

/// The pixels between the edges.
QRect InnerRect(const QRect& edges);

/// The pixels between the borders, which an editor covers.
QRect ContentRect(const TCell& cell, const QRect& edges);

/// The pixels that the text is laid out in.
QRect TextRect(const TCell& cell, const QRect& edges);

/// The least extent that the contents need.
int GetMinSize(TCell& cell, TCellOrientation axis);

/// The height that the cell's text needs at its present width.
int GetAutoHeight(TCell& cell);

/// Makes a leaf with olAutoSize as high as its text; without `exact` it only grows.
void AdjustAutoHeight(TCell& cell, bool exact);

/// The layout step before painting or printing: grows the leaves with olAutoSize that meet `area`
/// to their texts, in one pass. It does not mark the document modified. True when any grew.
bool FitAutoHeights(TRoot& root, const QRect& area);

/// Moves the leading edge of a cell to the point. False when the neighbours have no room for that.
bool MoveBoundary(TCell& cell, QPoint point);

/// Moves the leading edge of a cell as near to the position as the neighbours allow.
void SetPosition(TCell& cell, int position);

/// The leaf that has the point between its edges. Cluster cells note the row as their FocusRow.
TCell* CellAt(TCell& cell, QPoint point);

/// How far from an edge the pointer still takes hold of it.
constexpr int GripDistance = 2;

/// The cell whose leading edge the point takes hold of; never a first child. Cluster cells note
/// the row as their HitRow.
TCell* BoundaryAt(TCell& cell, QPoint point);

} // namespace tessara::cells
