#pragma once

#include <QStringList>

namespace tessara {

/// Starts a program, without a shell, and lets it run on its own. A bare name is looked for among
/// the suite's programs and then on the search path. Raises when it cannot be started.
void StartProgram(const QString& program, const QStringList& arguments = {});

/// How a program that RunProgram waited for ended.
struct TProgramRun {
    int exitCode = 0;
    /// What it wrote to its error output, trimmed.
    QString errors;
};

/// Runs a program, without a shell, and waits for it up to `timeoutMs`. Raises when it cannot be
/// started, and when it has not ended in time, after ending it.
TProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs);

/// The file that StartProgram would run; empty when there is none.
QString FindProgram(const QString& program);

/// Whether the arguments hold the switch `name` after "-" or "/", in any letter case.
bool HasSwitch(const QStringList& arguments, QStringView name);

} // namespace tessara
