#include "host/modulehost/HostWindow.h"
#include "platform/core/Installation.h"
#include "platform/ui/Application.h"

using namespace tessara;

int main(int argc, char** argv) {
    const TProgramInfo info{u"ModuleHost"_s, u"Шаблоны хоста"_s, u"folder-templates"_s, {}};
    return RunProgram(argc, argv, info,
                      {[](const QStringList& arguments) {
                           auto window = std::make_unique<host::TModuleHostWindow>(
                               UserDataFolder() + u"/ModuleHost.sqlite"_s);
                           QStringList files;
                           for (const QString& argument : arguments)
                               files.append(StartFilePath(argument));
                           window->AddMissingFiles(files);
                           window->show();
                           return std::unique_ptr<QWidget>(std::move(window));
                       },
                       {}});
}
