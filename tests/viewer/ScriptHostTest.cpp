#include "platform/core/Installation.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "viewer/UlxShow.h"
#include "viewer/showdst/ShowDst.h"

#include <QProcess>

namespace tessara::viewer {
namespace {

struct TRun {
    int status;
    QString errors;
};

/// Runs a script as a terminal without a screen would.
TRun RunWithoutScreen(const QString& script) {
    const QString path = test::WriteTempFile(u"script.ulx"_s, script.toUtf8());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(SuiteProgram(u"ExecUlx"_s), {path});
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(ScriptHostTest, WithoutAScreenScriptsRunAndShowingEndsWithAnError) {
    const test::TSandbox sandbox;
    const TRun quiet = RunWithoutScreen(
        u"Тихо;\nпеременные Н: БезТипа;\nначало\n  Н := НовыйНаборДанных;\nконец.\n"_s);
    EXPECT_EQ(quiet.status, 0) << quiet.errors.toStdString();
    const TRun shown =
        RunWithoutScreen(u"Показ;\nначало\n  ПоказатьОбъект(НовыйНаборДанных);\nконец.\n"_s);
    EXPECT_NE(shown.status, 0);
    EXPECT_TRUE(shown.errors.contains(u"у сеанса нет экрана"_s)) << shown.errors.toStdString();
    const TRun caught = RunWithoutScreen(
        u"Ловит;\nначало\n  попытка\n    ПоказатьОбъект(НовыйНаборДанных);\n  неудача\n  "
        "конец;\nконец.\n"_s);
    EXPECT_EQ(caught.status, 0) << caught.errors.toStdString();
}

class LauncherTest : public test::WindowTest {
protected:
    test::TSandbox sandbox;
};

TEST_F(LauncherTest, TheProgramGoesThroughTheLibrarysExportAndAnswersItsResult) {
    EXPECT_EQ(ShowDstProgram({test::TempPath(u"none.dst"_s)}), 1);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    const QString bad = test::WriteTempFile(u"bad.dst"_s, "1VDX");
    dialogs.ExpectMessage(u"Не удалось показать файл \"%1\""_s.arg(bad));
    EXPECT_EQ(ShowDstProgram({bad}), int(HResult::Fail));
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(LauncherTest, AnEmptyCommandLineAsksForTheFileAndACancelFails) {
    dialogs.CancelFileDialog();
    EXPECT_EQ(RunShowDst({}), int(HResult::Fail));
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(LauncherTest, TheNextStartAsksForTheFileWhereTheLastChoseOne) {
    const QString chosen = test::WriteTempFile(u"данные/плохой.dst"_s, "1VDX");
    dialogs.ChooseFile(chosen).ExpectMessage({});
    EXPECT_EQ(RunShowDst({}), int(HResult::Fail));
    QString shown;
    dialogs.NoteFolder(shown);
    EXPECT_EQ(RunShowDst({}), int(HResult::Fail));
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(shown, QFileInfo(chosen).absolutePath());
}

} // namespace
} // namespace tessara::viewer
