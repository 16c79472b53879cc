#include "platform/core/Process.h"

#include "platform/core/Errors.h"
#include "platform/core/Installation.h"

#include <QProcess>
#include <QStandardPaths>

namespace tessara {

void StartProgram(const QString& program, const QStringList& arguments) {
    const QString path = FindProgram(program);
    if (path.isEmpty() || !QProcess::startDetached(path, arguments))
        throw Exception(u"Не удалось запустить программу \"%1\""_s.arg(program));
}

QString FindProgram(const QString& program) {
    if (program.isEmpty())
        return {};
    const QString own = QStandardPaths::findExecutable(SuiteProgram(program));
    return own.isEmpty() ? QStandardPaths::findExecutable(program) : own;
}

bool HasSwitch(const QStringList& arguments, QStringView name) {
    return std::ranges::any_of(arguments, [&](QStringView argument) {
        return (argument.startsWith(u'-') || argument.startsWith(u'/')) &&
               SameText(argument.sliced(1), name);
    });
}

} // namespace tessara
