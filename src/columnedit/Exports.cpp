#include "columnedit/TemplateStorage.h"
#include "columnedit/TmpEditor.h"
#include "platform/com/PluginExports.h"

using namespace tessara;
using namespace tessara::columnedit;

static TComServer& Server() {
    static TComServer server{
        FactoryOf<TTmpEditor>(CLASS_ZorEditor, u"ZorEdit.ZorEditor"_s),
        FactoryOf<TTemplateStorage, TMultiFactory>(CLASS_TemplateStorage,
                                                   u"ZorEdit.TemplateStorage"_s),
    };
    return server;
}

TESSARA_EXPORT_SERVER(Server)
