#include "host/execulx/ViewerFunctions.h"
#include "host/script/ExecUlx.h"
#include "host/script/ScriptEngine.h"
#include "platform/ui/Application.h"

namespace {

/// A session with a screen, or with a Qt platform named, may show windows; a terminal over SSH
/// or a scheduled job runs without them.
bool HasScreen(int argc, char** argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (qEnvironmentVariableIsSet(name))
            return true;
    return std::any_of(argv + 1, argv + argc,
                       [](const char* argument) { return qstrcmp(argument, "-platform") == 0; });
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> application;
    if (HasScreen(argc, argv))
        application = std::make_unique<tessara::TApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    tessara::host::TScriptEngine::AddExtension(tessara::host::DeclareViewerFunctions);
    return tessara::host::ExecUlx(QCoreApplication::arguments().mid(1));
}
