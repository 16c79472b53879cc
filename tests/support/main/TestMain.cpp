#include "support/Sandbox.h"

#include <QApplication>

namespace {

/// Gives every test an empty home of its own.
class TSandboxListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_sandbox.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { m_sandbox.reset(); }

    std::optional<tessara::test::TSandbox> m_sandbox;
};

} // namespace

// What Qt's plug-ins and the font libraries keep until exit is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libglib-2.0\nleak:libgobject-2.0\nleak:libdbus\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const tessara::test::TSandbox sandbox;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TSandboxListener);
    return RUN_ALL_TESTS();
}
