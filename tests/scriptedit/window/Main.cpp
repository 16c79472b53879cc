#include "scriptedit/support/ScriptWindow.h"

#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    const tessara::TApplication application(argc, argv);
    tessara::scriptedit::test::TScriptWindow window;
    window.resize(900, 600);
    window.show();
    return tessara::TApplication::exec();
}
