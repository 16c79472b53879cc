#pragma once

#include "cells/model/Cell.h"

/// References to cells by text: `Total`, `Doc.Total`, `PARENT.CELLS[1+1]`, `SUM!Table!1\0`.
/// docs/cell-documents.md describes them.
namespace tessara::cells {

/// Where a path starts.
struct TPathScope {
    TCellDocument* Document = nullptr; ///< whose names are meant; without one nothing is found
    TCell* Context = nullptr;          ///< what relative steps start from
};

/// The current document of the registry, without a context cell.
TPathScope CurrentScope();

/// Null when the path leads nowhere.
TCell* FindCellByPath(QStringView path, const TPathScope& scope = CurrentScope());

/// The GetText of that cell, or nothing.
QString GetCellTextByPath(QStringView path, const TPathScope& scope = CurrentScope());

/// The value of a cell or of an aggregate reference; nothing for a name that is neither.
std::optional<QString> GetVariable(const QString& name, const TPathScope& scope = CurrentScope());

/// The name of the nearest named cell around it and the child indexes from there: `Table\0\1`.
QString GetCellPath(const TCell& cell);

/// The bookmarks at and inside the cell, in document order.
QStringList GetTabList(TCell& cell);

} // namespace tessara::cells
