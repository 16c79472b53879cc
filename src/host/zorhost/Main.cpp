#include "host/zorhost/HostWindow.h"
#include "platform/ui/Application.h"

using namespace tessara;

int main(int argc, char** argv) {
    const TProgramInfo info{u"ZorHost"_s, u"Страница отчета"_s, u"document-properties"_s, {}};
    return RunProgram(argc, argv, info,
                      {[](const QStringList& arguments) {
                           auto window = std::make_unique<host::THostWindow>();
                           if (!arguments.isEmpty())
                               window->OpenFile(arguments.first());
                           else
                               window->OpenFile(QString());
                           window->show();
                           return std::unique_ptr<QWidget>(std::move(window));
                       },
                       {}});
}
