#include "framework/sections/SectionLibrary.h"
#include "framework/sections/plugin/SampleSection.h"
#include "platform/com/PluginExports.h"

TESSARA_EXPORT_SERVER(tessara::TSectionLibrary<tessara::test::TSampleSection>::Server)
