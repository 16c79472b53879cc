#pragma once

#include "platform/api/ReportColumns.h"
#include "platform/api/ReportSheet.h"

namespace tessara::templates {

/// Refills `fresh` for a changed column set: it gets one column for each of `newColumns`, named
/// as they are, and each takes the values of the old column of that name from `old`. A column
/// new to the set starts empty, and the values of columns that left it are dropped, trailing
/// ones included.
void RebuildStratumForColumns(const Ref<IZorStratum>& old, const Ref<IZorStratum>& fresh,
                              const Ref<ITableInfoX>& newColumns,
                              const Ref<ITableInfoX>& oldColumns);

} // namespace tessara::templates
