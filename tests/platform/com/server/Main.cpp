#include "platform/com/Counter.h"
#include "platform/com/LocalServer.h"

using namespace tessara;

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    TComServer classes{
        FactoryOf<test::TCounter>(test::CLASS_ServerCounter, u"Test.ServerCounter"_s)};
    TLocalServer server(classes, QCoreApplication::arguments());
    return server.Start() ? QCoreApplication::exec() : 0;
}
