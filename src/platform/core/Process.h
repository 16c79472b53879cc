#pragma once

#include <QStringList>

namespace tessara {

/// Starts a program, without a shell, and lets it run on its own. A bare name is looked for among
/// the suite's programs and then on the search path. Raises when it cannot be started.
void StartProgram(const QString& program, const QStringList& arguments = {});

/// The file that StartProgram would run; empty when there is none.
QString FindProgram(const QString& program);

/// Whether the arguments hold the switch `name` after "-" or "/", in any letter case.
bool HasSwitch(const QStringList& arguments, QStringView name);

} // namespace tessara
