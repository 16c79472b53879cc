#pragma once

#include "sheet/model/F1Tools.h"

#include <vector>

/// Rebuilding a sheet after the report table's columns moved, came or went.
namespace tessara::sheet {

/// One entry for each table column: its new index within the table, or -1 for a dropped one.
using TColumnMap = std::vector<int>;

/// Rebuilds the active sheet of `source` into `dest`, which the caller has cleared: the cells
/// around the block stay where they are, the block's columns go where `map` sends them, and every
/// formula keeps pointing at the same cells. `source` is left with its merges at the block's edges
/// split.
void RemapTableColumns(const TColumnMap& map, const TArea& block, IF1Book& dest,
                       const Ref<IF1Book>& source);
/// Splits the merges of `area` that reach across its right edge, and empties the cells right of
/// the area that a split merge covered.
void UnmergeRange(const TArea& area, IF1Book& book);
/// A formula with its references into the block moved by `map`; a reference, or a range, that
/// touches a dropped column becomes "#REF!".
QString FixFormulaReferences(const TColumnMap& map, const TArea& block, const QString& formula);
void CopyColumn(int firstRow, int lastRow, int sourceColumn, IF1Book& dest,
                const Ref<IF1Book>& source, int destColumn);

} // namespace tessara::sheet
