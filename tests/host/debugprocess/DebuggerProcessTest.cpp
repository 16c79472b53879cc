#include "host/script/DebugSession.h"
#include "host/script/ScriptEngine.h"
#include "platform/api/UlxDebugStreams.h"
#include "platform/api/UlxDebugger.h"
#include "platform/com/Activation.h"
#include "platform/com/Peers.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "support/Processes.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "support/XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace tessara::test {
namespace {

/// The debugger in a process of its own, as a script host drives it.
TEST(DebuggerProcess, EveryKindOfArgumentCrossesToTheDebugger) {
    const auto debugger = CreateObject<IUlxDebugger>(CLSID_UlxDebugger);
    EXPECT_NE(ThreadIdOf(debugger), CurrentThreadId());
    debugger->ResetControl(CurrentThreadId());

    const Ref<IStream> lines = MakeStream();
    debugstream::WriteProgramLinesForReading(lines->Data(), {{1, u"начало"_s}, {3, u"конец."_s}});
    debugger->OpenProgram(4, u"Пример"_s, lines, false);
    EXPECT_TRUE(debugger->ProgramIsOpen(4));
    EXPECT_EQ(debugger->GetProgramTitle(4), u"Пример");
    EXPECT_EQ(debugger->GetBreaks(4).Items().at(1).ToInt(), 3);

    // Streams come back filled, out arguments set.
    const Ref<IStream> saved = MakeStream();
    debugger->SaveProgram(4, saved);
    EXPECT_EQ(debugstream::ReadSavedProgramLines(saved->Data()).size(), 2);
    QString before = u"старое"_s;
    QString word;
    debugger->ProgramTextState(4, before, word);
    EXPECT_EQ(before, u"");
    EXPECT_EQ(ErrorOf([&] { debugger->SaveProgram(5, saved); }), u"Редактор не найден (ID=5)");
    EXPECT_FALSE(debugger->GetCommandData());

    debugger->SetBreaks(4, 0, true);
    EXPECT_TRUE(debugger->Breaks(4, 0));
    debugger->CloseProgram(4);
    EXPECT_FALSE(debugger->ProgramIsOpen(4));
}

/// The process of that name that runs in this test's home, or 0: the programs that this one
/// starts are not its children.
int ProcessInThisHome(const QString& name) {
    const QByteArray home = "HOME=" + qgetenv("HOME");
    for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(u"/proc/%1/comm"_s.arg(entry));
        if (!comm.open(QFile::ReadOnly) || comm.readAll().trimmed() != name.toLatin1())
            continue;
        QFile environment(u"/proc/%1/environ"_s.arg(entry));
        if (environment.open(QFile::ReadOnly) && environment.readAll().split('\0').contains(home))
            return entry.toInt();
    }
    return 0;
}

// The script host serves the debugger that it started; when the debugger dies while the host
// waits for it, the host says so and ends the session, and the script's file stays as it was.
TEST(DebuggerProcess, ADebuggerKilledInTheMiddleOfACallEndsTheSessionWithAWord) {
    const QByteArray script = ToWin1251(u"Пример;\r\nначало\r\nконец."_s);
    const QString path = WriteTempFile(u"пример.ulx"_s, script);
    host::TScriptEngine engine;
    host::TDebugSession session(engine, false);
    int debugger = 0;
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if ((debugger = ProcessInThisHome(u"UlxDebug"_s)) == 0)
            return;
        look.stop();
        // Once the debugger shows the program, the host looks after it at its next call.
        QTimer::singleShot(500, [&] { KillDuringTheNextCall(debugger, 700); });
    });
    look.start();
    QElapsedTimer taken;
    taken.start();
    testing::internal::CaptureStderr();
    session.Run({u"пример.ulx"_s, path, nullptr, false});
    const QString told = QString::fromStdString(testing::internal::GetCapturedStderr());
    ASSERT_NE(debugger, 0);
    EXPECT_THAT(told, HasText(u"Связь с отладчиком потеряна"));
    EXPECT_LT(taken.elapsed(), 15'000);
    EXPECT_TRUE(EndsSoon(debugger));
    EXPECT_EQ(ReadFile(path), script);
}

// The debugger hears of the end of the script host that started it, and with nothing unsaved it
// ends too rather than stay behind unseen.
TEST(DebuggerProcess, ADebuggerWhoseHostIsKilledEndsWithIt) {
    const QString path =
        WriteTempFile(u"пример.ulx"_s, ToWin1251(u"Пример;\r\nначало\r\nконец."_s));
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedChannels);
    host.start(SuiteProgram(u"ExecUlx"_s), {path, u"-EDIT"_s});
    int debugger = 0;
    ASSERT_TRUE(WaitFor([&] { return (debugger = ProcessInThisHome(u"UlxDebug"_s)) != 0; }));
    // The debugger shows the program before the host goes.
    QTest::qWait(500);
    host.kill();
    host.waitForFinished();
    EXPECT_TRUE(EndsSoon(debugger));
}

// A debugger whose host is killed while the user has unsaved text stays on screen, says so and
// keeps the text, to be saved to a file.
TEST(DebuggerUser, AHostKilledUnderUnsavedTextLeavesTheDebuggerOnScreenWithAWord) {
    const TXServer x;
    if (x.Display().isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    const QString path =
        WriteTempFile(u"пример.ulx"_s, ToWin1251(u"Пример;\r\nначало\r\nконец."_s));
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, x.Display());
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedChannels);
    host.start(SuiteProgram(u"ExecUlx"_s), {path, u"-EDIT"_s});
    int debugger = 0;
    ASSERT_TRUE(WaitFor([&] { return (debugger = ProcessInThisHome(u"UlxDebug"_s)) != 0; }));
    const auto end = qScopeGuard([&] {
        ::kill(debugger, SIGKILL);
        host.kill();
        host.waitForFinished();
    });
    QString window;
    ASSERT_TRUE(WaitFor([&] { return !(window = x.WindowOf(debugger)).isEmpty(); }));
    // The host compiles the program it opened before the user types into it.
    QTest::qWait(1'000);
    x.Tool({u"windowfocus"_s, window});
    x.Tool({u"key"_s, u"Return"_s});
    QTest::qWait(300);

    host.kill();
    host.waitForFinished();
    // The program's name follows the box's title.
    EXPECT_TRUE(WaitFor([&] {
        return !x.TitlesOf(debugger).filter(QRegularExpression(u"^Предупреждение"_s)).isEmpty();
    })) << "the debugger does not say that its host is gone";
    EXPECT_FALSE(EndsSoon(debugger, 1'000)) << "the debugger ended with the unsaved text";
}

} // namespace
} // namespace tessara::test
