#pragma once

#include "cells/model/Cell.h"

/// Edits of the tree. Those that would change a member of a data cluster raise and change nothing.
namespace tessara::cells {

/// Whether the new children of a named cell get derived names, and the formulas of a repeated
/// cell follow them. One setting for the process.
bool AutoNaming();
void SetAutoNaming(bool on);

/// `Base\0`, or the first of `Base\1`, `Base\2`... that no cell of the root has.
QString MakeDerivedName(TRoot& root, const QString& base);

/// Makes a child that starts at `position`, which is above 0. A leaf first gets a child at 0, which
/// takes over its text.
TCell& SplitAt(TCell& cell, int position);

/// Replaces the children with equal parts. False when there are that many already, and when
/// `count` is below 2 or does not fit; in the last two cases the cell is left without children.
bool DivideInto(TCell& cell, int count);

/// Frees the children.
void Clear(TCell& cell);

/// Repeats the cell with its structure and formats, but without its values, right after itself.
/// Null for a root and for a member.
TCell* InsertCellAfter(TCell& cell);

/// The row that holds a leaf; null when the cells around it are not stacked vertically.
TCell* FindRowCell(TCell& cell);

/// Repeats or deletes the row of a leaf, and returns the cell to select. The last two rows stay.
TCell* AddRow(TCell& cell);
TCell* DeleteRow(TCell& cell);

struct TRemoval {
    std::unique_ptr<TCell> Removed; ///< null for a cell that had no parent
    TCell* Next;                    ///< the cell to select
};

/// Takes a cell out of its tree. With `adjustNeighbour` the parent shrinks; otherwise a neighbour
/// takes the room. A parent left with one child takes that child's place.
TRemoval Remove(TCell& cell, bool adjustNeighbour);

/// Puts a cell from outside every tree in the place of `old`, which has a parent and is freed.
/// The cells that come in lose the names that are in use.
TCell& ReplaceChild(TCell& old, std::unique_ptr<TCell> replacement, QSize size);

} // namespace tessara::cells
