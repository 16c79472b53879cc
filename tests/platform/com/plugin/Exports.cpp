#include "platform/com/Counter.h"
#include "platform/com/PluginExports.h"

using namespace tessara;

static TComServer& Server() {
    static TComServer server{FactoryOf<test::TCounter>(
        test::CLASS_PluginCounter, u"Test.PluginCounter"_s, u"Счётчик для проверок"_s)};
    return server;
}

TESSARA_EXPORT_SERVER(Server)
