#pragma once

#include "columnedit/model/ColumnList.h"

/// When each column is calculated, and which columns its script refers to.
namespace tessara::columnedit {

/// Gives every record, whatever the filter, its calculation order (0 for fields and query
/// columns; for a computed field 1 without a script, else 3, 2 or 4 as it is calculated as usual,
/// before grouping or on the form; 4 for every other kind) and the references and reverse
/// references that `table` computed for the column of its name. `forward` and `backward`, when
/// given, receive "name=order,references" lines.
void FillCalculationOrder(TColumnList& columns, const Ref<ITableInfoX>& table, QStringList* forward,
                          QStringList* backward);

} // namespace tessara::columnedit
