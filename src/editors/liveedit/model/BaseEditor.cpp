#include "editors/liveedit/model/BaseEditor.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Process.h"
#include "platform/core/Text.h"

#include <cerrno>

namespace tessara::liveedit {
namespace {

struct TBaseEditor {
    const char16_t* extension;
    const char16_t* program;
};

constexpr TBaseEditor BaseEditors[] = {
    {u".xlc", u"Editor"},    {u".xlp", u"Editor"},   {u".sts", u"FixedEdit"},
    {u".xlm", u"GuardEdit"}, {u".clx", u"TileEdit"},
};

[[noreturn]] void FailOpening(const QString& path, int code, const QString& reason) {
    throw Exception(
        u"Ошибка при открытии файла \"%1\".  Код ошибки: %2.\r\n%3"_s.arg(path).arg(code).arg(
            reason));
}

} // namespace

QString BaseEditorProgram(const QString& fileName) {
    const QString extension = ExtractFileExt(fileName);
    for (const TBaseEditor& editor : BaseEditors)
        if (extension.compare(QStringView(editor.extension), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(editor.program);
    return {};
}

void OpenBaseInEditor(const QString& path) {
    if (!FileExists(path))
        FailOpening(path, ENOENT, u"Файл не найден."_s);
    const QString program = BaseEditorProgram(path);
    if (program.isEmpty())
        FailOpening(path, ENOEXEC, u"Для шаблонов этого вида нет редактора."_s);
    try {
        StartProgram(program, {path});
    } catch (const Exception& error) {
        FailOpening(path, ENOENT, error.Message());
    }
}

} // namespace tessara::liveedit
