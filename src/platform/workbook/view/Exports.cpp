#include "platform/com/PluginExports.h"
#include "platform/workbook/view/F1Control.h"

using namespace tessara;

static TComServer& Server() {
    static TComServer server{FactoryOf<workbook::TF1Control>(CLSID_F1Book, u"TTF16.F1Book"_s)};
    return server;
}

TESSARA_EXPORT_SERVER(Server)
