#pragma once

#include "platform/api/ReportColumns.h"

namespace tessara::report {

class TTableInfo;

/// With a `base`, each column is stored as its difference from the base's column of its name.
void WriteTable(XmlElement element, const TTableInfo& table, const Ref<ITableInfoX>& base);
Ref<TTableInfo> ReadTable(XmlElement element, const Ref<ITableInfoX>& base);

} // namespace tessara::report
