#include "platform/ui/Application.h"
#include "support/Sandbox.h"

#ifdef TESSARA_TEST_X11
#include "XDisplay.h"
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

} // namespace

// What Qt's plug-ins and the font libraries keep until exit is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libglib-2.0\nleak:libgobject-2.0\nleak:libdbus\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const test::TSandbox sandbox;
#ifdef TESSARA_TEST_X11
    const test::TXDisplay display;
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
