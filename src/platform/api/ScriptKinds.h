#pragma once

#include "platform/api/ReportScripts.h"

namespace tessara {

/// The kind that a script of `kind` has among `columns`: the column and result scripts of a
/// multi-row table are of their multi-row kinds; every other kind stays.
inline int ScriptKindForColumn(int kind, const ITableInfoX* columns) {
    if (!columns || !columns->MultiRow())
        return kind;
    if (kind == ScriptKind::Column)
        return ScriptKind::MultiRowColumn;
    if (kind == ScriptKind::ColumnResult)
        return ScriptKind::MultiRowColumnResult;
    return kind;
}

} // namespace tessara
