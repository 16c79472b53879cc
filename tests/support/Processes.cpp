#include "support/Processes.h"

#include "support/WindowTest.h"

#include <QFile>
#include <QTimer>

#include <csignal>

namespace tessara::test {

bool EndsSoon(int process, int msecs) {
    return WaitFor(
        [process] {
            QFile status(u"/proc/%1/status"_s.arg(process));
            return !status.open(QFile::ReadOnly) || status.readAll().contains("zombie");
        },
        msecs);
}

void KillDuringTheNextCall(int process, int msecs) {
    ASSERT_EQ(::kill(process, SIGSTOP), 0);
    QTimer::singleShot(msecs, [process] { ::kill(process, SIGKILL); });
}

} // namespace tessara::test
