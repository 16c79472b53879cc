#include "host/client/ScriptProject.h"

#include "platform/api/Registry.h"

namespace tessara::host {

QString TZepScriptProject::Name() const {
    return RegistryRootName.toString();
}

} // namespace tessara::host
