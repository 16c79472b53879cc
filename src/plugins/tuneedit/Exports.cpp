#include "framework/sections/SectionLibrary.h"
#include "platform/com/PluginExports.h"
#include "plugins/tuneedit/TuneEditor.h"

TESSARA_EXPORT_SERVER(tessara::TSectionLibrary<tessara::tuneedit::TTuneEditor>::Server)
