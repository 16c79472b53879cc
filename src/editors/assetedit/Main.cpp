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

/// A program started for a host keeps its window hidden until the host's first Exec, and ends
/// once the host has let its object go.
std::unique_ptr<QWidget> CreateWindow(const QStringList& arguments) {
    auto window = std::make_unique<assetedit::TResourceMainForm>();
    const TLocalServer& server =
        templates::ServeEditorWindow(Classes(), arguments, *window, *window);
    if (const QString file = StartFileArgument(arguments); !server.IsEmbedded() && !file.isEmpty())
        window->OpenStartFile(StartFilePath(file));
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const TProgramInfo info{
        u"AssetEdit"_s,
        u"Редактор шаблонов"_s,
        u"document-new-from-template"_s,
        {{u".tmf"_s, u"Шаблон документа"_s}, {u".eds"_s, u"Шаблон документа для подписи"_s}}};
    return RunProgram(argc, argv, info, {CreateWindow, ProgramServerRegistration(Classes)});
}
