#include "cells/tabells/TabellsWindow.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    using namespace tessara;
    const TProgramInfo info{u"Tabells"_s,
                            u"Редактор отчетов"_s,
                            u"x-office-spreadsheet"_s,
                            {{u".cll"_s, u"Cell Document File"_s}}};
    return RunProgram(argc, argv, info,
                      {.createWindow = ShowWindowAndOpen<cells::TTabellsWindow>(
                           &cells::TTabellsWindow::OpenStartFile)});
}
