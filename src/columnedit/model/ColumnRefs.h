#pragma once

#include "platform/api/ReportColumns.h"

#include <QStringList>

namespace tessara::columnedit {

/// The names of the columns of `columns` that `script` uses, by name or by field name, once for
/// each use. The script is compiled with every undeclared name let through; it need not compile.
QStringList CollectColumnRefs(const Ref<ITableInfoX>& columns, const QString& script);

} // namespace tessara::columnedit
