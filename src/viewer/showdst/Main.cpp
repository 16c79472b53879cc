#include "platform/ui/Application.h"
#include "viewer/showdst/ShowDst.h"

int main(int argc, char** argv) {
    const tessara::TApplication application(argc, argv);
    tessara::ObeyCloseWhenShown();
    const int result = tessara::viewer::ShowDstProgram(QApplication::arguments().mid(1));
    // A failure result of the library is a status above 255: it ends as 1, never as success.
    return result == 0 ? 0 : result == 1 || (result & 0xFF) == 0 ? 1 : result & 0xFF;
}
