#include "editors/assetedit/AssetEditor.h"
#include "editors/assetedit/ResourceMainForm.h"
#include "platform/com/LocalServer.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"
#include "platform/ui/Application.h"

using namespace tessara;

namespace {

TComServer& Classes() {
    static TComServer classes{
        FactoryOf<assetedit::TAssetEditor>(CLSID_AssetEditor, u"FixedEdit.AssetEditor"_s)};
    return classes;
}

bool IsServerSwitch(const QString& argument) {
    const QStringList one{argument};
    return HasSwitch(one, u"AUTOMATION") || HasSwitch(one, u"EMBEDDING") ||
           HasSwitch(one, u"REGSERVER") || HasSwitch(one, u"UNREGSERVER");
}

/// A program started for a host keeps its window hidden until the host's first Exec, and ends
/// once the host has let its object go.
std::unique_ptr<QWidget> CreateWindow(const QStringList& arguments) {
    auto* server = new TLocalServer(Classes(), arguments);
    auto window = std::make_unique<assetedit::TResourceMainForm>();
    server->setParent(window.get());
    templates::TCustomEditorObj::SetWindow(window.get(), window.get());
    server->OnLastRelease = [](bool& shutDown) {
        shutDown = false;
        templates::TCustomEditorObj::WhenReleased([] { QCoreApplication::exit(0); });
    };
    if (server->IsEmbedded())
        QApplication::setQuitOnLastWindowClosed(false);
    else
        window->show();
    server->Start();
    if (!server->IsEmbedded() && !arguments.isEmpty() && !IsServerSwitch(arguments.first()))
        window->OpenStartFile(StartFilePath(arguments.first().trimmed()));
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const TProgramInfo info{
        u"AssetEdit"_s,
        u"Редактор шаблонов"_s,
        u"document-new-from-template"_s,
        {{u".tmf"_s, u"Шаблон документа"_s}, {u".eds"_s, u"Шаблон документа для подписи"_s}}};
    return RunProgram(argc, argv, info, {CreateWindow, [](bool registering) {
                                             Classes().UpdateRegistry(
                                                 registering, ServerKind::Program, ProgramPath());
                                         }});
}
