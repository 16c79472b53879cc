#include "host/deref/Dereference.h"
#include "platform/com/PluginExports.h"

using namespace tessara;
using namespace tessara::host;

static TComServer& Server() {
    static TComServer server{
        FactoryOf<TDereferenceMapper>(CLASS_DereferenceMapper, u"HostDereference.Mapper"_s),
        FactoryOf<TDereferenceDialog>(CLASS_DereferenceDialog, u"HostDereference.Dialog"_s),
    };
    return server;
}

TESSARA_EXPORT_SERVER(Server)
