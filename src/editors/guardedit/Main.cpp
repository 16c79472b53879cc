#include "editors/guardedit/ControlMainForm.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    using namespace tessara;
    const TProgramInfo info{u"GuardEdit"_s,
                            u"Редактор шаблонов"_s,
                            u"document-edit-verify"_s,
                            {{u".xlm"_s, u"Шаблон кесторного контроля"_s}}};
    return RunProgram(argc, argv, info,
                      {.createWindow = ShowWindowAndOpen<guardedit::TControlMainForm>(
                           &guardedit::TControlMainForm::OpenStartFile)});
}
