#include "host/registry/Registry.h"
#include "platform/com/PluginExports.h"

namespace {

using namespace tessara;

TComServer& Server() {
    static TComServer server{
        FactoryOf<host::TFileRegistry>(CLSID_FileRegistry, u"HostRegistry.FileRegistry"_s),
        FactoryOf<host::TDatabaseRegistry>(CLSID_DatabaseRegistry,
                                           u"HostRegistry.DatabaseRegistry"_s)};
    return server;
}

} // namespace

TESSARA_EXPORT_SERVER(Server)
