#include "XDisplay.h"

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tessara::test {

TXDisplay::TXDisplay() {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    const std::string fd = std::to_string(pipe[1]);
    const char* arguments[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                               "1280x1024x24", "-nolisten",  "tcp",      nullptr};
    if (::posix_spawnp(&m_server, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments),
                       environ) != 0)
        m_server = 0;
    ::close(pipe[1]);
    std::string display;
    pollfd wait{pipe[0], POLLIN, 0};
    char digit = 0;
    while (m_server && ::poll(&wait, 1, 10'000) > 0 && ::read(pipe[0], &digit, 1) == 1 &&
           digit != '\n')
        display += digit;
    ::close(pipe[0]);
    if (display.empty())
        return;
    qputenv("DISPLAY", ":" + QByteArray::fromStdString(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("XDG_SESSION_TYPE", "x11");
    qunsetenv("WAYLAND_DISPLAY");
    m_running = true;
}

TXDisplay::~TXDisplay() {
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        ::waitpid(m_server, nullptr, 0);
    }
}

} // namespace tessara::test
