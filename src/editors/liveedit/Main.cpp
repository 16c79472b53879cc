#include "editors/liveedit/TmpEdit.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    using namespace tessara;
    const TProgramInfo info{u"LiveEdit"_s,
                            u"Редактор динамических настроек"_s,
                            u"document-properties"_s,
                            {{u".cld"_s, u"Шаблон динамического отчета"_s}}};
    return RunProgram(argc, argv, info,
                      {.createWindow = ShowWindowAndOpen<liveedit::TTmpEdit>(
                           &liveedit::TTmpEdit::OpenStartFile)});
}
