#include "host/client/MainWindow.h"
#include "platform/ui/Application.h"

using namespace tessara;

int main(int argc, char** argv) {
    const TProgramInfo info{u"ZepHost"_s, u"Зеп - рабочее место"_s, u"user-desktop"_s, {}};
    return RunProgram(argc, argv, info,
                      {[](const QStringList&) {
                           auto window = std::make_unique<host::TZepHostWindow>();
                           window->show();
                           return std::unique_ptr<QWidget>(std::move(window));
                       },
                       {}});
}
