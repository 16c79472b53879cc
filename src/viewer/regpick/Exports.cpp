#include "platform/com/PluginExports.h"
#include "viewer/regpick/RegPickDlg.h"

namespace {

using namespace tessara;

/// A new dialog object for every client, all on one form.
TComServer& Server() {
    static TComServer server{FactoryOf<viewer::TaxRegPickDlg>(
        CLASS_RegPickDlg, RegPickDlgProgId.toString(), u"Диалог для работы с реестром"_s)};
    return server;
}

} // namespace

TESSARA_EXPORT_SERVER(Server)
