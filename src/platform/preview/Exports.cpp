#include "platform/com/PluginExports.h"
#include "platform/preview/PreviewControl.h"

using namespace tessara;

static TComServer& Server() {
    static TComServer server{
        FactoryOf<preview::TPreviewControl>(CLSID_PreviewControl, u"Preview.PreviewControl"_s)};
    return server;
}

TESSARA_EXPORT_SERVER(Server)
