#include "host/client/MainWindow.h"
#include "platform/ui/Application.h"

#include <QLabel>
#include <QProgressBar>

using namespace tessara;

// ZepHost's start, after which the first page of the tree is chosen as the user would; its
// section is made and entered before the window is told shown.
int main(int argc, char** argv) {
    const TProgramInfo info{u"ZepHost"_s, u"Зеп - рабочее место"_s, u"user-desktop"_s, {}};
    return RunProgram(argc, argv, info,
                      {[](const QStringList&) {
                           auto window = std::make_unique<host::TZepHostWindow>();
                           window->show();
                           if (!window->ShowPage(1))
                               throw std::runtime_error("the seed has no first page");
                           return std::unique_ptr<QWidget>(std::move(window));
                       },
                       {}});
}
