#include "host/script/ScriptExecutor.h"
#include "host/script/UlxProject.h"
#include "host/script/UlxServer.h"
#include "platform/com/PluginExports.h"

namespace {

using namespace tessara;

TComServer& Server() {
    static TComServer server{FactoryOf<host::TUlxServer>(CLSID_UlxServer, u"UlxServer.Server"_s),
                             FactoryOf<host::TUlxProject>(CLSID_UlxProject, u"UlxServer.Project"_s),
                             FactoryOf<host::TUlxScriptExecutor>(CLSID_UlxScriptExecutor,
                                                                 u"UlxServer.ScriptExecutor"_s)};
    return server;
}

} // namespace

TESSARA_EXPORT_SERVER(Server)
