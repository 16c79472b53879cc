#include "host/client/MainWindow.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"

#include <QLabel>
#include <QProgressBar>

using namespace tessara;

// ZepHost's start, after which the first page of the tree is chosen as the user would; its
// section is made and entered before the window is told shown.
int main(int argc, char** argv) {
    return host::RunZepHost(argc, argv, [](host::TZepHostWindow& window) {
        if (!window.ShowPage(1))
            throw Exception(u"В начальной конфигурации нет первой страницы"_s);
    });
}
