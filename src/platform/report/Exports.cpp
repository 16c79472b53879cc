#include "platform/com/PluginExports.h"
#include "platform/report/FuncInfo.h"
#include "platform/report/StylesStorage.h"
#include "platform/report/ZorStyle.h"
#include "platform/report/ZorTemplates.h"
#include "platform/report/ZorViewer.h"

using namespace tessara;
using namespace tessara::report;

static TComServer& Server() {
    static TComServer server{
        FactoryOf<TVariables>(CLSID_Variables, u"Tessara.Variables"_s),
        FactoryOf<TZorStyle>(CLSID_ZorStyle, u"Tessara.ZorStyle"_s),
        FactoryOf<TStylesStorage>(CLSID_StylesStorage, u"Tessara.StylesStorage"_s),
        FactoryOf<TTableInfo>(CLSID_TableInfo, u"Tessara.TableInfo"_s),
        FactoryOf<TTableList>(CLSID_TableList, u"Tessara.TableList"_s),
        FactoryOf<TZorSheet>(CLSID_ZorSheet, u"Tessara.ZorSheet"_s),
        FactoryOf<TZorTemplates>(CLSID_Templates, u"Tessara.Templates"_s),
        FactoryOf<TZorViewer>(CLSID_ZorViewer, u"Tessara.ZorViewer"_s),
        FactoryOf<TFuncInfo>(CLSID_axFuncInfo, u"Tessara.axFuncInfo"_s),
    };
    return server;
}

TESSARA_EXPORT_SERVER(Server)
