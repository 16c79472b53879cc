#include "host/datacache/DataCache.h"
#include "platform/com/PluginExports.h"

namespace {

using namespace tessara;

TComServer& Server() {
    // One manager for each process: every request gets it.
    static TComServer server{
        MakeRef<TClassFactory>(CLASS_DataCacheManager, u"HostDataCache.Manager"_s,
                               [] { return Ref<TComObject>(host::CacheManager()); })};
    return server;
}

} // namespace

TESSARA_EXPORT_SERVER(Server)
