#pragma once

#include "cells/model/CellPaths.h"

/// How values are computed; CellValues.h is the face of it. Names are looked up in the cell's own
/// document. `context` is the cell that asks, which relative paths in stored texts start from.
/// Each of these raises when the value cannot be computed.
namespace tessara::cells {

/// The text of the cell, or of a member's current record.
QString StoredValue(const TCell& cell);

QString RawValue(TCell& cell);
QString Value(TCell& cell, TCell* context);

/// Raises ESyntaxError, saying what is wrong, for a formula of `cell` that cannot be computed.
void CheckFormula(const TCell& cell, const QString& formula);

/// A stored text may be an expression; one that is none comes back as it is.
QString EvaluateText(const QString& text, const TPathScope& scope);

} // namespace tessara::cells
