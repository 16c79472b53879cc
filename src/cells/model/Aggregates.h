#pragma once

#include "cells/model/CellPaths.h"

/// Sums, extremes, averages and counts. An average of nothing raises.
namespace tessara::cells {

/// The cell's Aggregate over its children, or, for a leaf, over the stored texts of the cells of
/// its name in all open documents.
QString OwnAggregate(TCell& cell, TCell* context);

/// The value of a reference such as `SUM!Table!Price` or `MAX!Table!1\0`; nothing when the text is
/// not one, or names no cell.
std::optional<QString> AggregateReference(const QString& reference, const TPathScope& scope);

} // namespace tessara::cells
