#include "debugger/window/DebuggerObject.h"
#include "debugger/window/MainWindow.h"
#include "platform/api/UlxDebugger.h"
#include "platform/com/LocalServer.h"
#include "platform/core/Installation.h"
#include "platform/core/Log.h"
#include "platform/ui/Application.h"

using namespace tessara;

namespace {

TComServer& Classes() {
    static TComServer classes{
        FactoryOf<debugger::TUlxDebugger>(CLSID_UlxDebugger, u"UlxDebug.UlxDebugger"_s)};
    return classes;
}

std::unique_ptr<QWidget> CreateWindow(const QStringList& arguments) {
    auto* server = new TLocalServer(Classes(), arguments);
    auto window = std::make_unique<debugger::TfmUlxDebugger>(server->IsEmbedded());
    server->setParent(window.get());
    debugger::TUlxDebugger::SetWindow(window.get());
    AppLog().Message(u"Программа запущена из "_s + ProgramFolder());
    if (server->IsEmbedded())
        QApplication::setQuitOnLastWindowClosed(false);
    else
        window->show();
    // A host that is gone leaves the window open while it holds unsaved text.
    server->OnLastRelease = [window = window.get()](bool& ends) {
        if (ends && window->HasModifiedPrograms()) {
            ends = false;
            window->HostWasLost();
        }
    };
    server->Start();
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const TProgramInfo info{u"UlxDebug"_s, u"Отладка программ"_s, u"debug-run"_s, {}};
    return RunProgram(argc, argv, info, {CreateWindow, ProgramServerRegistration(Classes)});
}
