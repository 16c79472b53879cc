#include "editors/tileedit/CellsTmpEditor.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    using namespace tessara;
    const TProgramInfo info{u"TileEdit"_s,
                            u"Редактор шаблонов"_s,
                            u"document-print-preview"_s,
                            {{u".clx"_s, u"Шаблон печатного документа"_s}}};
    return RunProgram(argc, argv, info,
                      {.createWindow = ShowWindowAndOpen<tileedit::TCellsTmpEditor>(
                           &tileedit::TCellsTmpEditor::OpenStartFile)});
}
