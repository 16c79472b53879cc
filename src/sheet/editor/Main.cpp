#include "platform/api/FixedEdit.h"
#include "platform/com/LocalServer.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"
#include "platform/ui/Application.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/ShellOpen.h"

#include <QTimer>

using namespace tessara;

namespace {

class TEditorObject : public templates::TCustomEditorObj {};

TComServer& Classes() {
    static TComServer classes{FactoryOf<TEditorObject>(CLSID_Editor, u"FixedEdit.Editor"_s)};
    return classes;
}

std::unique_ptr<QWidget> CreateWindow(const QStringList& arguments) {
    // A start on a file that the user's running Editor opened ends at once.
    if (const QString file = StartFileArgument(arguments);
        !file.isEmpty() && !HasSwitch(arguments, u"EMBEDDING") &&
        !HasSwitch(arguments, u"AUTOMATION") && sheet::OfferToRunning(StartFilePath(file))) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return std::make_unique<QWidget>();
    }
    auto window = std::make_unique<sheet::TSheetMainForm>();
    const TLocalServer& server =
        templates::ServeEditorWindow(Classes(), arguments, *window, *window);
    if (!server.IsEmbedded()) {
        sheet::TSheetMainForm* main = window.get();
        sheet::ListenForOpenCommands(main, [main](const QStringList& commands) {
            main->DDECommands(commands);
            main->raise();
            main->activateWindow();
        });
        if (const QString file = StartFileArgument(arguments); !file.isEmpty()) {
            window->OpenStartFile(StartFilePath(file));
        } else {
            window->NewEmptyWindow();
        }
    }
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const TProgramInfo info{u"Editor"_s,
                            u"Редактор шаблонов"_s,
                            u"x-office-spreadsheet"_s,
                            {{u".xlc"_s, u"Шаблон для макроотчетов"_s},
                             {u".xlp"_s, u"Пакетный шаблон для макроотчетов"_s}}};
    return RunProgram(argc, argv, info, {CreateWindow, ProgramServerRegistration(Classes)});
}
