#include "framework/sections/SectionLibrary.h"
#include "platform/com/PluginExports.h"
#include "plugins/wpzepadm/AdminSections.h"
#include "plugins/wpzepadm/DocsLayout.h"
#include "plugins/wpzepadm/ReportsLayout.h"

namespace {

using namespace tessara::wpzepadm;

// The order in which the sections are registered is fixed.
using TWorkplaceAdminLibrary =
    tessara::TSectionLibrary<TZepRevAdm, TZepDocsAdm, TZepCtrlAdm, TZepDocsLayout,
                             TZepReportsLayout, TZepImportAdm, TZepExportAdm, TZepGenAdm>;

} // namespace

TESSARA_EXPORT_SERVER(TWorkplaceAdminLibrary::Server)
