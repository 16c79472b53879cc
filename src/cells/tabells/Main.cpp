#include "cells/tabells/Program.h"
#include "cells/tabells/Revudud.h"
#include "cells/tabells/TabellsWindow.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Peers.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

using namespace tessara;

namespace {

TComServer& Classes() {
    static TComServer classes{FactoryOf<cells::TRevudud>(CLSID_Revudud, u"Tabells.Revudud"_s)};
    return classes;
}

/// A program started for a client keeps its window hidden until the client shows it.
std::unique_ptr<QWidget> CreateWindow(const QStringList& arguments) {
    auto* server = new TLocalServer(Classes(), arguments);
    auto window = std::make_unique<cells::TTabellsWindow>(server->IsEmbedded());
    server->setParent(window.get());
    cells::TRevudud::SetWindow(window.get());
    // A client that ended without letting its documents go leaves the modified ones to the user.
    auto* peers = new TPeerListener();
    QObject::connect(window.get(), &QObject::destroyed, [peers] { delete peers; });
    auto clientLost = std::make_shared<bool>(false);
    peers->OnPeerLost = [clientLost](int) { *clientLost = true; };
    server->OnLastRelease = [clientLost, main = window.get()](bool& ends) {
        if (std::exchange(*clientLost, false) && main->ClientWasLost())
            ends = false;
    };
    if (server->IsEmbedded())
        QApplication::setQuitOnLastWindowClosed(false);
    else
        window->show();
    server->Start();
    if (const QString file = StartFileArgument(arguments); !file.isEmpty())
        window->OpenStartFile(StartFilePath(file));
    return window;
}

} // namespace

int main(int argc, char** argv) {
    return RunProgram(argc, argv, cells::TabellsProgram(),
                      {CreateWindow, ProgramServerRegistration(Classes)});
}
