#pragma once

#include "columnedit/model/ColumnList.h"

/// Columns of kind "Колонка запроса" name a column of a data query in `FieldName`. These keep them
/// in step with the queries.
namespace tessara::columnedit {

/// Follows the listed query columns, matched by name, letter case ignored: a column whose name is
/// not listed loses it; a listed one takes the grouping mask and the algorithm, and with `full`
/// also the grouping, value type, size and moment of calculation. A record that already agrees is
/// not touched, so that following marks nothing changed.
void FollowQueryColumns(TColumnList& columns, const Ref<ITableInfoX>& listed, bool full);

/// A query column was renamed: the columns that took its old name take the new one.
void RenameQueryColumn(TColumnList& columns, const QString& oldName, const QString& newName);

} // namespace tessara::columnedit
