#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <map>

/// A benchmark that times a whole process of its own starts this program again as
/// `PROGRAM --child NAME ARGUMENTS...`: the routine registered under NAME runs in the new process,
/// which ends with what the routine answers.
namespace tessara::bench {

using TChildRoutine = std::function<int(const QStringList& arguments)>;

inline std::map<QString, TChildRoutine>& ChildRoutines() {
    static std::map<QString, TChildRoutine> routines;
    return routines;
}

/// Registers a routine at start, as a static object of the benchmark's file.
struct TChildRegistration {
    TChildRegistration(const QString& name, TChildRoutine routine) {
        ChildRoutines().emplace(name, std::move(routine));
    }
};

/// Runs the routine `name` in a process of its own and waits for its end; answers its exit code,
/// or -1 when it did not end normally.
inline int RunChild(const QString& name, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--child"), name} + arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace tessara::bench
