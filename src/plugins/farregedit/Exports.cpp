#include "framework/sections/SectionLibrary.h"
#include "platform/com/PluginExports.h"
#include "plugins/farregedit/RegDialogs.h"
#include "plugins/farregedit/RegEdit.h"

namespace {

/// The options are the user's from the moment the library is loaded.
const bool OptionsRead = [] {
    tessara::farregedit::RegOptions().Read();
    return true;
}();

} // namespace

TESSARA_EXPORT_SERVER(tessara::TSectionLibrary<tessara::farregedit::TaxRegEdit>::Server)
