#include "TextModule.h"
#include "platform/com/LocalServer.h"

using namespace tessara;

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    TComServer classes{
        FactoryOf<test::TServedTextModule>(test::CLASS_TextModule, u"Test.TextModule"_s)};
    TLocalServer server(classes, QCoreApplication::arguments());
    return server.Start() ? QCoreApplication::exec() : 0;
}
