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

TProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs) {
    const QString path = FindProgram(program);
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    if (!path.isEmpty())
        process.start(path, arguments);
    if (path.isEmpty() || !process.waitForStarted())
        throw Exception(u"Не удалось запустить программу \"%1\""_s.arg(program));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw Exception(
            u"Программа \"%1\" не завершилась за %2 с"_s.arg(program).arg(timeoutMs / 1000));
    }
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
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
