#pragma once

#include "platform/api/ReportTemplates.h"

/// New report objects for code that links this library. Other code creates the same objects by
/// class identifier.
namespace tessara::report {

Ref<IVariables> NewVariables();
Ref<ITableInfoX> NewTableInfo();
Ref<ITableListX> NewTableList();
Ref<IZorTemplates> NewTemplates();
Ref<IZorSheet> NewSheet();
Ref<IZorStyle> NewStyle();
Ref<IZorStorage> NewStylesStorage();
Ref<IZorViewer> NewViewer();

} // namespace tessara::report
