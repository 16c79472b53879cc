#include "editors/fixededit/StaticMainForm.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    using namespace tessara;
    const TProgramInfo info{u"FixedEdit"_s,
                            u"Редактор шаблонов"_s,
                            u"x-office-spreadsheet"_s,
                            {{u".sts"_s, u"Шаблон для консолидированного отчета"_s}}};
    return RunProgram(argc, argv, info,
                      {.createWindow = ShowWindowAndOpen<fixededit::TStaticMainForm>(
                           &fixededit::TStaticMainForm::OpenStartFile)});
}
