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
    return RunProgram(
        argc, argv, info,
        {.createWindow = [](const QStringList& arguments) -> std::unique_ptr<QWidget> {
            auto window = std::make_unique<creator::TClmTmpEditor>();
            window->show();
            if (!arguments.isEmpty())
                window->OpenFile(arguments.first());
            return window;
        }});
}
