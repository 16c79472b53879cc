#include "framework/sections/SectionLibrary.h"
#include "platform/com/PluginExports.h"
#include "plugins/areaeditor/RegionsEditor.h"

TESSARA_EXPORT_SERVER(tessara::TSectionLibrary<tessara::areaeditor::TfrmEditor>::Server)
