#include "editors/creator/ClmTmpEditor.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    using namespace tessara;
    // The "с" of "наcтроек" is a Latin letter: the type has always been registered so.
    const TProgramInfo info{u"Creator"_s,
                            u"Редактор шаблонов"_s,
                            u"view-list-details"_s,
                            {{u".clm"_s, u"Файл наcтроек колонок"_s}}};
    return RunProgram(argc, argv, info,
                      {.createWindow = ShowWindowAndOpen<creator::TClmTmpEditor>(
                           &creator::TClmTmpEditor::OpenFile)});
}
