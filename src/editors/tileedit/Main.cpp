#include "editors/tileedit/CellsTmpEditor.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunningCopy.h"

#include <QTimer>

int main(int argc, char** argv) {
    using namespace tessara;
    const TProgramInfo info{tileedit::ProgramName,
                            u"Редактор шаблонов"_s,
                            u"document-print-preview"_s,
                            {{u".clx"_s, u"Шаблон печатного документа"_s}}};
    const auto showAndOpen =
        ShowWindowAndOpen<tileedit::TCellsTmpEditor>(&tileedit::TCellsTmpEditor::OpenStartFile);
    return RunProgram(
        argc, argv, info,
        {.createWindow = [showAndOpen](const QStringList& arguments) -> std::unique_ptr<QWidget> {
            // A start on a file that a running copy holds shows it there and ends at once.
            if (!arguments.isEmpty() &&
                ShowInRunningCopy(tileedit::ProgramName,
                                  StartFilePath(arguments.first().trimmed()))) {
                QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                return std::make_unique<QWidget>();
            }
            return showAndOpen(arguments);
        }});
}
