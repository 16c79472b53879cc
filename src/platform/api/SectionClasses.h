#pragma once

#include "platform/core/Guid.h"

/// The class identifiers of the sections that the host creates, and of the host's own objects that
/// its configuration places on pages. Plug-ins' class tables, the host's settings and its
/// configuration name these.
namespace tessara {

/// TuneEdit: the configuration editor.
inline constexpr Guid CLASS_TuneEditor = "{4E2B7B01-93C5-4D18-B6F2-0A7C15D9E301}";
/// FarRegEdit: the server registry editor.
inline constexpr Guid CLASS_FarRegEdit = "{4E2B7B02-93C5-4D18-B6F2-0A7C15D9E301}";
/// AreaEditor: the document regions editor.
inline constexpr Guid CLASS_AreaEditor = "{4E2B7B03-93C5-4D18-B6F2-0A7C15D9E301}";
/// RevAdm: the report administrator, as a section of its own and embedded in WpZepAdm's.
inline constexpr Guid CLASS_axRevAdm = "{4E2B7B04-93C5-4D18-B6F2-0A7C15D9E301}";

/// WpZepAdm: the workplace administration sections, in the order the library registers them.
/// Administers report templates.
inline constexpr Guid CLASS_ZepRevAdm = "{4E2B7B11-93C5-4D18-B6F2-0A7C15D9E301}";
/// Administers printed-document templates.
inline constexpr Guid CLASS_ZepDocsAdm = "{4E2B7B12-93C5-4D18-B6F2-0A7C15D9E301}";
/// Administers control templates.
inline constexpr Guid CLASS_ZepCtrlAdm = "{4E2B7B13-93C5-4D18-B6F2-0A7C15D9E301}";
/// Administers the documents layout.
inline constexpr Guid CLASS_ZepDocsLayout = "{4E2B7B14-93C5-4D18-B6F2-0A7C15D9E301}";
/// Administers the reports layout.
inline constexpr Guid CLASS_ZepReportsLayout = "{4E2B7B15-93C5-4D18-B6F2-0A7C15D9E301}";
/// Administers import templates.
inline constexpr Guid CLASS_ZepImportAdm = "{4E2B7B16-93C5-4D18-B6F2-0A7C15D9E301}";
/// Administers export templates.
inline constexpr Guid CLASS_ZepExportAdm = "{4E2B7B17-93C5-4D18-B6F2-0A7C15D9E301}";
/// Administers data-generation templates.
inline constexpr Guid CLASS_ZepGenAdm = "{4E2B7B18-93C5-4D18-B6F2-0A7C15D9E301}";

/// The host's script-report object: the reports that the configuration lays on a page.
inline constexpr Guid CLASS_HostScriptReports = "{4E2B7B21-93C5-4D18-B6F2-0A7C15D9E301}";
/// The host's interface object, whose fields the workplace administration edits.
inline constexpr Guid CLASS_HostInterfaceObject = "{4E2B7B22-93C5-4D18-B6F2-0A7C15D9E301}";

} // namespace tessara
