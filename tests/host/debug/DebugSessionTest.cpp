#include "host/script/DebugSession.h"
#include "debugger/window/DebuggerObject.h"
#include "debugger/window/MainWindow.h"
#include "platform/api/RegPickDlg.h"
#include "platform/api/ScriptHost.h"
#include "platform/com/Activation.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/grid/TableTreeView.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>

namespace tessara::host {
namespace {

using namespace tessara::test;
using debugger::TfmUlxDebugger;

const QString Script = u"Пример;\r\n"
                       "переменные\r\n"
                       "  Итог, Ы: целое;\r\n"
                       "функция Квадрат(З: целое): целое;\r\n"
                       "начало\r\n"
                       "  результат := З * З;\r\n"
                       "конец;\r\n"
                       "начало\r\n"
                       "  от Ы := 1 до 3 делать\r\n"
                       "    Итог := Итог + Квадрат(Ы);\r\n"
                       "конец."_s;

/// The debugger's window in this process, served to the session as the debugger's class.
class DebugSessionTest : public WindowTest {
protected:
    DebugSessionTest() { debugger::TUlxDebugger::SetWindow(&window); }
    ~DebugSessionTest() override { debugger::TUlxDebugger::SetWindow(nullptr); }

    /// Runs the session on `text` while `steps` act, each once the one before has been taken.
    bool Run(const QString& text, bool stopAtStart, std::vector<std::function<bool()>> steps,
             std::vector<Variant> arguments = {}) {
        path = WriteTempFile(u"пример.ulx"_s, ToWin1251(text));
        size_t next = 0;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (next < steps.size() && steps[next]())
                ++next;
        });
        driver.start();
        // A step that never comes closes every tab, which ends the session.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [&] { window.ResetPrograms(); });
        deadline.start(30'000);
        TDebugSession session(engine, stopAtStart);
        const bool ok = session.Run({u"пример.ulx"_s, path, nullptr, false, arguments});
        EXPECT_EQ(next, steps.size()) << "the session ended before its last step";
        return ok;
    }

    debugger::TDebugEditor* Editor() { return window.FindEditor(1); }
    bool PausedAt(int line) {
        return window.Status() == DebugStatus::Paused && Editor()->ExecLine() == line;
    }
    static bool Do(const std::function<void()>& action) {
        action();
        return true;
    }

    TClassOverride debuggerClass{
        FactoryOf<debugger::TUlxDebugger>(CLSID_UlxDebugger, u"UlxDebug.UlxDebugger"_s)};
    TfmUlxDebugger window{true};
    TScriptEngine engine;
    QString path;
};

TEST_F(DebugSessionTest, ATypoGetsAMessageAndAGutterMark) {
    Run(u"начало\r\n  Итог := 1;\r\nконец."_s, false,
        {[&] { return Editor() != nullptr; },
         [&] {
             Editor()->GoToLine(1, 10);
             Editor()->InsertText(u" Ж"_s, false);
             dialogs.Answer(Button::Ok, u"Неизвестное имя"_s);
             return Do([&] { Trigger(window, u"tbCompile"); });
         },
         [&] { return !Editor()->Problems().empty(); },
         [&] {
             EXPECT_EQ(Editor()->Problems().front().Line, 1);
             return Do([&] { window.CloseProgram(1); });
         }});
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DebugSessionTest, BreakpointsStepsWatchesAndTheCallStack) {
    const bool ok =
        Run(Script, false,
            {[&] { return Editor() && Editor()->LineState(9) & LineState::CanBreak; },
             [&] {
                 window.SetBreaks(1, 9, true);
                 window.Post(DebugMessage::BreakToggled, 1, 9);
                 window.Watches().push_back({window.NewWatchId(), 1, true, u"Итог * 10"_s, {}});
                 return Do([&] { Trigger(window, u"tbRun"); });
             },
             [&] { return PausedAt(9); },
             [&] { return Do([&] { window.Post(DebugMessage::RefreshWatches, 1, 0); }); },
             [&] { return window.Watches().back().Conclusion == u"0"; },
             [&] { return Do([&] { Trigger(window, u"tbTrace"); }); }, [&] { return PausedAt(5); },
             [&] { return Do([&] { window.Post(DebugMessage::CallStack); }); },
             [&] {
                 auto& stack = Find<QListWidget>(window, u"lbCallStack");
                 return stack.count() == 2 && stack.item(0)->text().startsWith(u"Квадрат");
             },
             [&] { return Do([&] { window.Post(DebugMessage::Run, 1, RunMode::Run); }); },
             [&] { return PausedAt(9); },
             [&] { return Do([&] { window.Post(DebugMessage::RefreshWatches, 1, 0); }); },
             [&] { return window.Watches().back().Conclusion == u"10"; },
             [&] { return Do([&] { Trigger(window, u"tbStop"); }); },
             [&] { return window.Status() == DebugStatus::Idle; },
             [&] { return Do([&] { window.CloseProgram(1); }); }});
    EXPECT_TRUE(ok);
}

TEST_F(DebugSessionTest, AnEndlessScriptCanBeStopped) {
    Run(u"переменные Ы: целое;\r\nначало\r\n  пока 1 делать\r\n    Ы := Ы + 1;\r\nконец."_s, false,
        {[&] { return Editor() != nullptr; },
         [&] { return Do([&] { window.Post(DebugMessage::Run, 1, RunMode::Run); }); },
         [&] { return window.Status() == DebugStatus::Running; },
         [&] { return Do([&] { Trigger(window, u"tbStop"); }); },
         [&] { return window.Status() == DebugStatus::Idle; },
         [&] { return Do([&] { window.CloseProgram(1); }); }});
}

TEST_F(DebugSessionTest, AnEndlessLoopPausesStopsAndTakesRequestsInEveryRun) {
    // Each run is told apart from the one before: a second run heard nothing for as long as the
    // first had lasted.
    const QString loop = u"переменные Ы: целое;\r\nначало\r\n  пока 1 делать\r\n    Ы := Ы + 1;\r\n"
                         "конец."_s;
    QElapsedTimer clock;
    QElapsedTimer runClock;
    const auto since = [&](qint64 ms) { return clock.elapsed() >= ms; };
    const auto start = [&](QStringView action) {
        clock.start();
        return Do([&] { Trigger(window, action); });
    };
    const auto running = [&] { return window.Status() == DebugStatus::Running; };
    int askedWhileRunning = 0;
    Run(loop, false,
        {[&] { return Editor() != nullptr; },
         [&] {
             window.Watches().push_back({window.NewWatchId(), 1, true, u"Ы"_s, {}});
             window.ShowWatches();
             return start(u"tbRun");
         },
         [&] { return running() && since(1500); }, [&] { return start(u"tbStop"); },
         [&] { return window.Status() == DebugStatus::Idle; },
         [&] {
             EXPECT_LT(clock.elapsed(), 1000) << "the stop took too long";
             runClock.start();
             return start(u"tbRun");
         },
         // This window shares the host's thread: it hears of the run only when the run lets
         // requests in, and the pause follows at once.
         [&] { return running() && start(u"tbPause"); },
         [&] { return window.Status() == DebugStatus::Paused; },
         [&] {
             EXPECT_LT(clock.elapsed(), 100) << "the pause took too long";
             EXPECT_LT(runClock.elapsed(), 300) << "the run let no request in";
             const int line = Editor()->ExecLine();
             EXPECT_TRUE(line == 2 || line == 3) << line;
             EXPECT_GT(window.Watches().back().Conclusion.toInt(), 0)
                 << window.Watches().back().Conclusion.toStdString();
             return start(u"tbRun");
         },
         [&] { return running() && since(200); },
         [&] {
             // The host asks for the file's name while the loop still runs.
             dialogs.Handle([&](QWidget& dialog) {
                 askedWhileRunning += running() ? 1 : 0;
                 static_cast<QDialog&>(dialog).reject();
             });
             return start(u"miOpen");
         },
         [&] { return dialogs.IsDone() && running(); }, [&] { return start(u"tbStop"); },
         [&] { return window.Status() == DebugStatus::Idle; },
         [&] { return Do([&] { window.CloseProgram(1); }); }});
    EXPECT_EQ(askedWhileRunning, 1);
}

TEST_F(DebugSessionTest, TheWatchesShowWhatTheRunLeftWhenItEnds) {
    const QString text = u"переменные Ы: целое;\r\nначало\r\n  Ы := 5;\r\n  Ы := 7;\r\nконец."_s;
    Run(text, false,
        {[&] { return Editor() && Editor()->LineState(2) & LineState::CanBreak; },
         [&] {
             window.SetBreaks(1, 2, true);
             window.Watches().push_back({window.NewWatchId(), 1, true, u"Ы * 10"_s, {}});
             window.ShowWatches();
             return Do([&] { Trigger(window, u"tbRun"); });
         },
         [&] { return PausedAt(2) && window.Watches().back().Conclusion == u"0"; },
         [&] { return Do([&] { Trigger(window, u"tbRun"); }); },
         [&] { return window.Status() == DebugStatus::Idle; },
         [&] {
             EXPECT_EQ(window.Watches().back().Conclusion, u"70");
             return Do([&] { window.CloseProgram(1); });
         }});
}

TEST_F(DebugSessionTest, StepsOverAFunctionFromTheStartAndRunsToTheCursor) {
    const bool ok =
        Run(Script, false,
            {[&] { return Editor() != nullptr; },
             [&] { return Do([&] { window.Post(DebugMessage::Run, 1, RunMode::StepOver); }); },
             [&] { return PausedAt(8); },
             [&] { return Do([&] { window.Post(DebugMessage::Run, 1, RunMode::StepOver); }); },
             [&] { return PausedAt(9); },
             [&] { return Do([&] { window.Post(DebugMessage::Run, 1, RunMode::StepOver); }); },
             [&] { return PausedAt(8); },
             [&] {
                 window.Post(DebugMessage::RunToCursor, 1, 5);
                 return Do([&] { window.Post(DebugMessage::Run, 1, RunMode::Run); });
             },
             [&] { return PausedAt(5); }, [&] { return Do([&] { Trigger(window, u"tbStop"); }); },
             [&] { return window.Status() == DebugStatus::Idle; },
             [&] { return Do([&] { window.CloseProgram(1); }); }});
    EXPECT_TRUE(ok);
}

TEST_F(DebugSessionTest, ClosingTheTabOfAPausedRunStopsIt) {
    const bool ok =
        Run(Script, false,
            {[&] { return Editor() != nullptr; },
             [&] { return Do([&] { Trigger(window, u"tbTrace"); }); }, [&] { return PausedAt(8); },
             [&] { return Do([&] { window.CloseProgram(1); }); }});
    EXPECT_TRUE(ok);
}

TEST_F(DebugSessionTest, ClosingAModifiedTabSavesTheFileWhenAskedTo) {
    Run(Script, false,
        {[&] { return Editor() != nullptr; },
         [&] {
             Editor()->GoToLine(0);
             Editor()->InsertText(u"// правка\r\n"_s, false);
             dialogs.Answer(Button::Yes, u"Сохранить изменения"_s);
             return Do([&] { Trigger(window, u"miCloseProgram"); });
         }});
    // The text had no line break at its end, and gets none.
    EXPECT_EQ(DecodeTextFile(ReadFile(path)), u"// правка\r\n"_s + Script);
}

/// A program that the host keeps itself, as a template keeps its scripts.
class TTextProgram : public TInterfacedObject<IUlxProgram> {
public:
    explicit TTextProgram(QString text) : m_text(std::move(text)) {}

    int Kind() override { return 1; }
    int Flags() override { return 0; }
    QString GetName() override { return u"Событие"_s; }
    void SetName(const QString&) override {}
    QString GetText() override { return m_text; }
    void SetText(const QString& text) override { m_text = text; }
    QString GetFullName() override { return u"Шаблон.Событие"_s; }
    bool GetReadOnly() override { return false; }

private:
    QString m_text;
};

TEST_F(DebugSessionTest, TheServersEditingActionSavesIntoTheProgram) {
    // A stored program whose text ends with a line break keeps it.
    const auto program = MakeRef<TTextProgram>(Script + u"\r\n"_s);
    const auto server = CreateObject<IUlxServer>(CLSID_UlxServer);
    QTimer driver;
    int step = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (step == 0 && Editor()) {
            EXPECT_EQ(window.GetProgramTitle(1), u"Событие");
            Editor()->GoToLine(0);
            Editor()->InsertText(u"// правка\r\n"_s, false);
            dialogs.Answer(Button::Yes, u"Сохранить изменения"_s);
            Trigger(window, u"miCloseProgram");
            ++step;
        }
    });
    driver.start(20);
    server->Execute(UlxAction::Edit, program);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(program->GetText(), u"// правка\r\n"_s + Script + u"\r\n"_s);
}

TEST_F(DebugSessionTest, TheXmlExportKeepsTitleAndTextAndSparesOtherFiles) {
    Run(Script, false,
        {[&] { return Editor() != nullptr; },
         [&] { return Do([&] { Trigger(window, u"miExportXml"); }); },
         [&] { return FileExists(TempPath(u"пример.xml"_s)); },
         [&] {
             const QString xml = DecodeTextFile(ReadFile(TempPath(u"пример.xml"_s)));
             EXPECT_TRUE(xml.contains(u"Title=\"пример.ulx\""));
             EXPECT_TRUE(xml.contains(u"функция Квадрат(З: целое): целое;"));
             SaveFile(TempPath(u"пример.xml"_s), "чужой файл");
             dialogs.Answer(Button::Ok, u"уже существует"_s);
             return Do([&] { Trigger(window, u"miExportXml"); });
         },
         [&] { return dialogs.IsDone(); }, [&] { return Do([&] { window.CloseProgram(1); }); }});
    EXPECT_EQ(ReadFile(TempPath(u"пример.xml"_s)), "чужой файл");
}

TEST_F(DebugSessionTest, TheFileGivesTheProgramsProperties) {
    Run(Script, false,
        {[&] { return Editor() != nullptr; },
         [&] {
             const debugger::TProgramProperties& shown = Editor()->Properties;
             EXPECT_EQ(shown.Source, path);
             EXPECT_EQ(shown.UpdateUser, QFileInfo(path).owner());
             EXPECT_NEAR(shown.UpdateDate, Now(), 1.0 / 24) << "written a moment ago";
             EXPECT_LE(shown.CreateDate, shown.UpdateDate + 1.0 / 86400);
             return Do([&] { window.CloseProgram(1); });
         }});
}

TEST_F(DebugSessionTest, ACtrlClickOnACallGoesToTheFunction) {
    Run(Script, false,
        {[&] { return Editor() != nullptr; },
         [&] {
             // The caret stands elsewhere: the word sought is the one clicked on, without the
             // call's arguments that the editor's expression includes.
             debugger::TDebugEditor& editor = *Editor();
             editor.GoToLine(0);
             const int row = editor.LineToRow(9) - editor.LineToRow(editor.TopLine());
             const QPoint at{editor.GutterWidth() + (21 - editor.LeftCol()) * editor.CharWidth() +
                                 editor.CharWidth() / 2,
                             row * editor.LineHeight() + editor.LineHeight() / 2};
             return Do([&] { Click(editor, at, Qt::ControlModifier); });
         },
         [&] { return Editor()->CaretLine() == 3; },
         [&] {
             EXPECT_EQ(window.GetCursorText(1), u"Квадрат(Ы)");
             EXPECT_TRUE(window.Action(u"tbtnHistoryBack")->isEnabled());
             return Do([&] { window.CloseProgram(1); });
         }});
}

TEST_F(DebugSessionTest, WithDebugTheScriptStopsAtOnceAndTheSessionEndsWithIt) {
    const bool ok = Run(Script, true,
                        {[&] { return Editor() && PausedAt(8); },
                         [&] { return Do([&] { Trigger(window, u"tbRun"); }); }});
    EXPECT_TRUE(ok);
    EXPECT_TRUE(window.ProgramIsOpen(1));
}

TEST_F(DebugSessionTest, TheParametersOfTheCommandLineReachTheDebuggedScript) {
    const QString text = u"Пример(Имя: строка);\r\nначало\r\n  Имя := Имя + \"!\";\r\nконец."_s;
    const bool ok =
        Run(text, true,
            {[&] { return Editor() && PausedAt(2); },
             [&] {
                 window.Watches().push_back({window.NewWatchId(), 1, true, u"Имя"_s, {}});
                 return Do([&] { window.Post(DebugMessage::RefreshWatches, 1, 0); });
             },
             [&] { return window.Watches().back().Conclusion.contains(u"копия.kit"); },
             [&] { return Do([&] { Trigger(window, u"tbRun"); }); }},
            {Variant(u"копия.kit"_s)});
    EXPECT_TRUE(ok);
}

TEST_F(DebugSessionTest, AProfiledRunShowsItsTreeFlatListAndReport) {
    bool shown = false;
    Run(Script, false,
        {[&] { return Editor() != nullptr; },
         [&] { return Do([&] { Find<QAction>(window, u"tbProfile").setChecked(true); }); },
         [&] { return Do([&] { Trigger(window, u"tbRun"); }); },
         [&] { return window.Status() == DebugStatus::Idle; },
         [&] {
             dialogs.Handle([&](QWidget& dialog) {
                 auto& tree = Find<QTableWidget>(dialog, u"cgTree");
                 shown = tree.rowCount() == 2 && tree.item(1, 1)->text() == u"Квадрат" &&
                         tree.item(1, 2)->text() == u"3";
                 static_cast<QDialog&>(dialog).accept();
             });
             return Do([&] { Find<QAction>(window, u"tbProfile").setChecked(false); });
         },
         [&] { return dialogs.IsDone(); }, [&] { return Do([&] { window.CloseProgram(1); }); }});
    EXPECT_TRUE(shown);
}

TEST_F(DebugSessionTest, ProgramsOpenFromTheRegistryAndNewOnesAreMadeThere) {
    const auto key = CreateObject<IRegistry>(CLSID_FileRegistry)->Key();
    key->OpenNode(u"Программы\\Отчеты"_s)
        ->Entry(u"итог.ulx"_s)
        ->SetData(ToWin1251(Script), RegType::Program);
    key->OpenNode(u"Программы\\Отчеты"_s)->Entry(u"ширина"_s)->SetAsInteger(1);
    // Picks `name` at the node of that text, and checks what the dialog offers.
    const auto pick = [&](const QString& caption, const QString& node, const QString& name) {
        dialogs.Handle([=](QWidget& dialog) {
            EXPECT_EQ(dialog.windowTitle(), caption);
            EXPECT_EQ(Find<QComboBox>(dialog, u"cbFilter").currentText(), u"Программы");
            auto& tree = Find<TTableTreeView>(dialog, u"tvNodes");
            // The user opens the nodes down to the one to pick.
            tree.expandAll();
            const auto found = tree.findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
            if (found.size() == 1)
                tree.SelectNode(found[0]);
            if (caption == u"Открыть") {
                // A value of another type is no program to open: the dialog stays.
                Retype(Find<QLineEdit>(dialog, u"eName"), u"ширина"_s);
                Trigger(dialog, u"bChoose");
                EXPECT_TRUE(dialog.isVisible());
            }
            Retype(Find<QLineEdit>(dialog, u"eName"), name);
            Trigger(dialog, u"bChoose");
        });
    };
    const auto entry = [&](const QString& name) {
        return key->OpenNode(u"Программы\\Отчеты"_s)->Entry(name);
    };
    Run(u"начало\r\nконец."_s, false,
        {[&] { return Editor() != nullptr; },
         [&] {
             pick(u"Открыть"_s, u"Отчеты"_s, u"итог.ulx"_s);
             return Do([&] { window.Post(DebugMessage::OpenProgram); });
         },
         [&] { return window.FindEditor(2) != nullptr; },
         [&] {
             EXPECT_EQ(window.GetProgramTitle(2), u"итог.ulx");
             window.FindEditor(2)->GoToLine(0);
             window.FindEditor(2)->InsertText(u"// правка\r\n"_s, false);
             dialogs.Answer(Button::Yes, u"Сохранить изменения"_s);
             return Do([&] { Trigger(window, u"miCloseProgram"); });
         },
         [&] { return window.FindEditor(2) == nullptr; },
         [&] {
             EXPECT_TRUE(entry(u"итог.ulx"_s)->AsString().startsWith(u"// правка\r\nПример;"));
             pick(u"Создать новую"_s, u"Отчеты"_s, u"отчет.ulx"_s);
             return Do([&] { window.Post(DebugMessage::NewProgram); });
         },
         [&] { return window.FindEditor(3) != nullptr; },
         [&] {
             EXPECT_EQ(entry(u"отчет.ulx"_s)->DataType(), RegType::Program);
             EXPECT_TRUE(entry(u"отчет.ulx"_s)->AsString().contains(u"отчет"_s));
             pick(u"Создать новую"_s, u"Отчеты"_s, u"отчет.ulx"_s);
             dialogs.Answer(Button::Ok, u"уже существует"_s);
             return Do([&] { window.Post(DebugMessage::NewProgram); });
         },
         [&] { return dialogs.IsDone(); },
         [&] {
             window.CloseProgram(3);
             return Do([&] { window.CloseProgram(1); });
         }});
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(DebugSessionTest, AProgramWhoseTabWasClosedOpensAgainFromTheRegistry) {
    const auto key = CreateObject<IRegistry>(CLSID_FileRegistry)->Key();
    key->OpenNode(u"Программы\\Отчеты"_s)
        ->Entry(u"итог.ulx"_s)
        ->SetData(ToWin1251(Script), RegType::Program);
    const auto open = [&] {
        dialogs.Handle([](QWidget& dialog) {
            auto& tree = Find<TTableTreeView>(dialog, u"tvNodes");
            // The user opens the nodes down to the one to pick.
            tree.expandAll();
            const auto found = tree.findItems(u"Отчеты"_s, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            tree.SelectNode(found[0]);
            Retype(Find<QLineEdit>(dialog, u"eName"), u"итог.ulx"_s);
            Trigger(dialog, u"bChoose");
        });
        return Do([&] { window.Post(DebugMessage::OpenProgram); });
    };
    Run(u"начало\r\nконец."_s, false,
        {[&] { return Editor() != nullptr; }, open, [&] { return window.FindEditor(2) != nullptr; },
         [&] { return Do([&] { window.CloseProgram(2); }); },
         [&] { return window.FindEditor(2) == nullptr; }, open,
         [&] { return window.FindEditor(3) != nullptr; },
         [&] {
             EXPECT_EQ(window.GetProgramTitle(3), u"итог.ulx");
             window.CloseProgram(3);
             return Do([&] { window.CloseProgram(1); });
         }});
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace tessara::host
