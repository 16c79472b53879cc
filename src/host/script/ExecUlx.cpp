#include "host/script/ExecUlx.h"

#include "host/script/DebugSession.h"
#include "host/script/ScriptEngine.h"
#include "platform/core/Files.h"
#include "platform/ulx/run/Interpreter.h"

#include <QFileInfo>
#include <QTextStream>

namespace tessara::host {
namespace {

int Fail(const QString& message, int status = ExecStatus::Failed) {
    QTextStream(stderr) << ToLf(message) << Qt::endl;
    return status;
}

int FailAt(const QString& module, int line, const QString& message) {
    return Fail(module + u". "_s + ulx::ErrorAtLine(line, message));
}

bool TakeSwitch(QStringList& arguments, QStringView name) {
    return arguments.removeIf([&](const QString& each) { return SameText(each, name); }) > 0;
}

void RunScript(const QString& path, const QStringList& arguments) {
    TScriptEngine engine;
    ulx::TInterpreter interpreter(engine.Compile(LoadModuleFile(path)));
    interpreter.Run({arguments.begin(), arguments.end()});
}

} // namespace

int ExecUlx(QStringList arguments) {
    const bool edit = TakeSwitch(arguments, u"-EDIT");
    const bool debug = TakeSwitch(arguments, u"-DEBUG");
    if (arguments.isEmpty())
        return Fail(u"Запуск: ExecUlx файл_скрипта [параметр...] [-EDIT | -DEBUG]"_s,
                    ExecStatus::BadCommandLine);
    const QString path = LocatePath(arguments.takeFirst());
    try {
        if (edit || debug) {
            TScriptEngine engine;
            TDebugSession session(engine, debug);
            const QFileInfo file(path);
            if (!file.exists())
                return Fail(u"Файл \"%1\" не найден"_s.arg(path));
            return session.Run({file.fileName(),
                                file.absoluteFilePath(),
                                nullptr,
                                !file.isWritable(),
                                {arguments.begin(), arguments.end()}})
                       ? ExecStatus::Done
                       : ExecStatus::Failed;
        }
        RunScript(path, arguments);
        return ExecStatus::Done;
    } catch (const ulx::ECompileError& error) {
        return FailAt(path, error.Lexeme().Line, error.Message());
    } catch (const ulx::EScriptError& error) {
        return FailAt(error.Module(), error.Line(), error.Message());
    } catch (const std::exception& error) {
        return Fail(ErrorText(error));
    }
}

} // namespace tessara::host
