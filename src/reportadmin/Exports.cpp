#include "framework/sections/SectionLibrary.h"
#include "platform/com/PluginExports.h"
#include "reportadmin/ReportAdmin.h"

TESSARA_EXPORT_SERVER(tessara::TSectionLibrary<tessara::reportadmin::TaxReportAdm>::Server)
