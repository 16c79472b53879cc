#pragma once

#include <QStringList>

namespace tessara::host {

namespace ExecStatus {
enum : int { Done, Failed, BadCommandLine };
}

/// The program `ExecUlx script [argument...]`: runs the script file with the arguments as texts.
/// A failure is told on the standard error stream, in UTF-8. Answers an ExecStatus.
int ExecUlx(QStringList arguments);

} // namespace tessara::host
