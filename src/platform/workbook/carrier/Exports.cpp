#include "platform/com/PluginExports.h"
#include "platform/workbook/carrier/XLSContainer.h"

using namespace tessara;

static TComServer& Server() {
    static TComServer server{
        FactoryOf<workbook::TXLSContainer>(CLSID_XLSContainer, u"SheetCarrier.XLSContainer"_s)};
    return server;
}

TESSARA_EXPORT_SERVER(Server)
