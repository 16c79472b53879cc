#include "platform/ui/Application.h"
#include "support/Sandbox.h"

#ifdef TESSARA_TEST_X11
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace tessara;

/// Gives every test an empty home of its own.
class TSandboxListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_sandbox.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { m_sandbox.reset(); }

    std::optional<test::TSandbox> m_sandbox;
};

void ReportMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(u"missing icon"))
        ADD_FAILURE() << text.toStdString();
    else if (!text.startsWith(u"This plugin does not support"))
        std::cerr << text.toStdString() << '\n';
}

/// The default off-screen display is smaller than our windows. TESSARA_TEST_SCALE scales every
/// window as a desktop's scaling would.
void UseOffscreenDisplay() {
    const QByteArray scale = qgetenv("TESSARA_TEST_SCALE");
    const QString screens = test::WriteTempFile("screens.json", R"({"screens": [{"name": "test",
        "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "QT_SCALE_FACTOR"})
        qunsetenv(name);
    if (!scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
}

#ifdef TESSARA_TEST_X11
/// Windows of other programs shown inside ours need an X server: a private one runs for as long
/// as the tests do. Without Xvfb the tests run off screen, where they skip.
class TXDisplay {
public:
    TXDisplay() {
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
    ~TXDisplay() {
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }
    bool Running() const { return m_running; }

private:
    pid_t m_server = 0;
    bool m_running = false;
};
#endif

} // namespace

// What Qt's plug-ins and the font libraries keep until exit is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libglib-2.0\nleak:libgobject-2.0\nleak:libdbus\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const test::TSandbox sandbox;
#ifdef TESSARA_TEST_X11
    const TXDisplay display;
    if (!display.Running())
        UseOffscreenDisplay();
#else
    UseOffscreenDisplay();
#endif
    qInstallMessageHandler(ReportMessage);
    const TApplication application(argc, argv);
    TApplication::setQuitOnLastWindowClosed(false);
    testing::UnitTest::GetInstance()->listeners().Append(new TSandboxListener);
    return RUN_ALL_TESTS();
}
