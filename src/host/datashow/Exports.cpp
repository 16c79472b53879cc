#include "host/datashow/DataShow.h"
#include "platform/com/PluginExports.h"

namespace {

using namespace tessara;

TComServer& Server() {
    static TComServer server{
        FactoryOf<host::TDataShow>(CLASS_AXDATASHOW, u"SetViewers.AxDataShow"_s)};
    return server;
}

} // namespace

TESSARA_EXPORT_SERVER(Server)
