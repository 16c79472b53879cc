#include "host/layers/Layers.h"
#include "platform/com/PluginExports.h"

using namespace tessara;
using namespace tessara::host;

static TComServer& Server() {
    static TComServer server{
        FactoryOf<TLayerConnection>(CLASS_LayerConnection, u"HostLayers.Connection"_s),
        FactoryOf<TLayersManager>(CLASS_LayersManager, u"HostLayers.LayersManager"_s),
        FactoryOf<TCommonFunctions>(CLASS_CommonFunctions, u"HostLayers.CommonFunctions"_s),
        FactoryOf<TCachesFactory>(CLASS_CachesFactory, u"HostLayers.CachesFactory"_s),
    };
    return server;
}

TESSARA_EXPORT_SERVER(Server)
