#pragma once

#include "cells/model/CellDocument.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellLinks.h"
#include "cells/model/CellPaths.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellStructure.h"
#include "cells/model/CellValues.h"

/// Small and large documents for tests and benchmarks.
namespace tessara::cells::test {

constexpr int RowHeight = 20;
constexpr int ColumnWidth = 100;

/// Divides the root into rows of leaves, each RowHeight by ColumnWidth.
void MakeGrid(TCellDocument& document, int rows, int columns);

TCell& At(const TCellDocument& document, int row, int column);

/// Gives the cell a name and a text, and returns it.
TCell& Fill(TCell& cell, const QString& name, const QString& text = {});

/// Rows of five cells: a counter, a price of 12,5, a quantity of 4, their product and its running
/// total.
void MakeRunningTotal(TCellDocument& document, int rows);

/// Makes the row a cluster cell with a record for each value, which goes into its first member.
void MakeRecords(TCell& row, const QStringList& values);

/// The positions of the children.
std::vector<int> Positions(const TCell& cell);

} // namespace tessara::cells::test
