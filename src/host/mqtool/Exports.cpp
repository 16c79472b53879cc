#include "host/mqtool/ColumnSettingsDlg.h"
#include "host/mqtool/DataLimit.h"
#include "platform/com/PluginExports.h"

namespace {

using namespace tessara;

TComServer& Server() {
    static TComServer server{
        FactoryOf<host::TModalTranslation>(CLASS_ModalTranslation, u"mqTool.ModalTranslation"_s),
        FactoryOf<host::TDataLimit>(CLASS_DataLimit, DataLimitProgId.toString())};
    return server;
}

} // namespace

TESSARA_EXPORT_SERVER(Server)
