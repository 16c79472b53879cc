#include "debugger/window/MainWindow.h"
#include "debugger/window/StyleDialog.h"
#include "debugger/window/Watches.h"
#include "platform/com/Peers.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/ui/DesktopSession.h"
#include "scriptedit/model/Folding.h"
#include "support/WindowTest.h"
#include "support/XServer.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QWindow>

namespace tessara::debugger {
namespace {

using namespace tessara::test;

Ref<IStream> Program(const QStringList& lines, quint32 state = 0) {
    std::vector<debugstream::TProgramLine> records;
    for (const QString& line : lines)
        records.push_back({state, line});
    const Ref<IStream> stream = MakeStream();
    debugstream::WriteProgramLinesForReading(stream->Data(), records);
    return stream;
}

class DebuggerWindowTest : public WindowTest {
protected:
    DebuggerWindowTest() {
        window.ResetControl(CurrentThreadId());
        posts.OnMessage = [this](const TThreadMessage& message) { posted.push_back(message); };
    }

    TDebugEditor& Open(int id, const QStringList& lines, bool readOnly = false) {
        window.OpenProgram(id, u"Программа %1"_s.arg(id), &Program(lines)->Data(), readOnly);
        return *window.FindEditor(id);
    }
    std::vector<int> Codes() {
        Settle();
        std::vector<int> codes;
        for (const TThreadMessage& message : posted)
            codes.push_back(message.code);
        posted.clear();
        return codes;
    }
    QTabWidget& Tabs() { return Find<QTabWidget>(window, u"tcMain"); }

    TfmUlxDebugger window{false};
    TPeerListener posts;
    std::vector<TThreadMessage> posted;
};

TEST_F(DebuggerWindowTest, ProgramsTravelInTheirStreams) {
    TDebugEditor& editor = Open(5, {u"начало"_s, u"  Ы := 1;"_s, u"конец."_s});
    EXPECT_EQ(editor.LineCount(), 3);
    EXPECT_TRUE(window.ProgramIsOpen(5));
    EXPECT_EQ(window.GetProgramText(5), u"начало\r\n  Ы := 1;\r\nконец.\r\n");

    const Ref<IStream> saved = MakeStream();
    window.SaveProgram(5, saved->Data());
    EXPECT_EQ(debugstream::ReadSavedProgramLines(saved->Data()).size(), 3);
    EXPECT_EQ(ErrorOf([&] { window.SaveProgram(6, saved->Data()); }), u"Редактор не найден (ID=6)");

    // An existing tab is neither reloaded nor retitled.
    window.OpenProgram(5, u"Другое"_s, &Program({u"x"_s})->Data(), false);
    EXPECT_EQ(window.GetProgramTitle(5), u"Программа 5");
    EXPECT_EQ(editor.LineCount(), 3);

    window.OpenProgramEx(7, u"Ещё"_s, u"а\r\nб"_s, Variant::Array({1, 3, 99}), false);
    EXPECT_EQ(window.GetBreaks(7).Items().size(), 2);
    EXPECT_EQ(window.GetBreaks(7).Items()[1].ToInt(), 3);
}

TEST_F(DebuggerWindowTest, HostFlagsMergeIntoTheLineStates) {
    window.OpenProgram(1, u"П"_s, &Program(QStringList(5, u"x"_s), 0x00030002)->Data(), false);
    const Ref<IStream> flags = MakeStream();
    debugstream::WriteLineFlags(flags->Data(), {1, 0});
    window.ResetProgGutters(1, flags->Data());
    TDebugEditor& editor = *window.FindEditor(1);
    EXPECT_EQ(editor.LineState(0), 0x00030003u);
    EXPECT_EQ(editor.LineState(1), 0x00030000u);
    EXPECT_EQ(editor.LineState(4), 0x00030000u);
    EXPECT_EQ(flags->Data().Size(), 8);

    window.SetBreaks(1, 10, true);
    EXPECT_FALSE(window.Breaks(1, 10));
    window.SetBreaks(1, 1, true);
    EXPECT_TRUE(window.Breaks(1, 1));
}

TEST_F(DebuggerWindowTest, ACompileMessageGetsTheLineOfItsFirstCharacter) {
    Open(1, {u"12345"_s, u"абв"_s, u"где"_s});
    // Offsets count each line break as two.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {7, 1}, {12, 2}, {500, 2}};
    for (const auto& [offset, line] : cases) {
        window.AddCompileMessage(1, TCompileMessageKind::cmdError, offset, offset + 1, u"х"_s);
        EXPECT_EQ(window.FindEditor(1)->Problems().back().Line, line) << offset;
    }
    EXPECT_TRUE(Find<QListWidget>(window, u"lbMessages").isVisible());
    window.ResetMessages(1);
    EXPECT_FALSE(Find<QListWidget>(window, u"lbMessages").isVisibleTo(&window));
}

TEST_F(DebuggerWindowTest, RunCommandsFollowTheStatusAndPostNothingWhenDisabled) {
    TDebugEditor& editor = Open(3, {u"начало"_s, u"конец."_s});
    Activate(window);
    Codes();
    Press(editor, u"F6");
    EXPECT_TRUE(Codes().empty());
    Press(editor, u"F9");
    EXPECT_EQ(Codes(), (std::vector<int>{DebugMessage::Run}));
    window.ResetStatus(DebugStatus::Running);
    Press(editor, u"F9");
    Press(editor, u"F6");
    EXPECT_EQ(Codes(), (std::vector<int>{DebugMessage::Pause}));
    window.ResetStatus(DebugStatus::Paused);
    Press(editor, u"F4");
    EXPECT_EQ(Codes(), (std::vector<int>{DebugMessage::RunToCursor, DebugMessage::Run}));
}

TEST_F(DebuggerWindowTest, RunningOnGivesTheFrontBackToTheHostsWindow) {
    TXServer server;
    if (server.Display().isEmpty())
        GTEST_SKIP() << "no Xvfb";
    server.UseInThisProcess();
    TWindowManagerStub manager(server.Display());
    const quint64 host = manager.CreateWindow();
    TDebugEditor& editor = Open(3, {u"начало"_s, u"конец."_s});
    Activate(window);
    Press(editor, u"F9");
    EXPECT_EQ(manager.NextActivation(300), 0u) << "no line was reported yet";

    // The host stops at a line while its own window is in front.
    manager.SetActiveWindow(host);
    window.ResetStatus(DebugStatus::Paused);
    window.ScrollToLine2(3, 1, -1);
    Press(editor, u"F7");
    EXPECT_EQ(manager.NextActivation(300), 0u) << "a step stays in the debugger";
    Press(editor, u"F9");
    EXPECT_EQ(manager.NextActivation(), host);
    Press(editor, u"F4");
    EXPECT_EQ(manager.NextActivation(), host);
}

TEST_F(DebuggerWindowTest, TheKeyboardLayoutOfTheLastSessionComesBack) {
    TXServer server;
    if (const std::string why = server.PrepareKeyboard(u"us,ru"_s); !why.empty())
        GTEST_SKIP() << why;
    {
        TfmUlxDebugger first(false);
        Activate(first);
        ASSERT_TRUE(LockXkbLayout(u"ru"));
        first.close();
        Settle();
    }
    ASSERT_TRUE(LockXkbLayout(u"us"));
    TfmUlxDebugger next(false);
    EXPECT_EQ(ActiveXkbLayout(), u"ru");

    // A desktop without the saved layout keeps its own.
    next.close();
    Settle();
    ASSERT_TRUE(server.SetKeyboardLayouts(u"us,de"_s));
    ASSERT_TRUE(LockXkbLayout(u"de"));
    TfmUlxDebugger third(false);
    EXPECT_EQ(ActiveXkbLayout(), u"de");
}

TEST_F(DebuggerWindowTest, SizePlaceAndPanesComeBackAtTheNextStart) {
    QRect placed;
    {
        TfmUlxDebugger first(false);
        Activate(first);
        first.setGeometry(40, 50, 700, 500);
        Settle();
        placed = first.geometry();
        Trigger(first, u"miStructure");
        Trigger(first, u"miCallStack");
        ASSERT_TRUE(first.Action(u"miStructure")->isChecked());
        // The program ends with the window on screen, as when its host lets it go.
    }
    TfmUlxDebugger next(false);
    Activate(next);
    Settle();
    EXPECT_EQ(next.geometry(), placed);
    EXPECT_TRUE(next.Action(u"miStructure")->isChecked());
    EXPECT_TRUE(next.Action(u"miCallStack")->isChecked());
    EXPECT_FALSE(next.Action(u"miAsm")->isChecked());
}

TEST_F(DebuggerWindowTest, UncheckedTabsInRowWrapTheTabsIntoRowsThatStayInSight) {
    for (int id = 1; id <= 12; ++id)
        Open(id, {u"x"_s});
    window.resize(500, 400);
    Activate(window);
    auto& bar = *static_cast<TRowsTabBar*>(Tabs().tabBar());
    EXPECT_EQ(bar.RowCount(), 1);
    const int oneRow = bar.height();

    Trigger(window, u"miTabsInRow");
    Settle();
    EXPECT_GT(bar.RowCount(), 2);
    EXPECT_GE(bar.height(), bar.RowCount() * oneRow - 2);
    for (int i = 0; i < Tabs().count(); ++i) {
        const QRect area = bar.TabArea(i);
        EXPECT_TRUE(bar.rect().contains(area)) << i;
        EXPECT_GE(area.width(), bar.fontMetrics().horizontalAdvance(Tabs().tabText(i))) << i;
    }
    SavePicture(window, u"DebuggerTabRows"_s);
    // A tab of the last row is clicked where it shows.
    Click(bar, bar.TabArea(11).center());
    EXPECT_EQ(window.ActiveEditor()->ProgId(), 12);
    const int lastRow = bar.TabArea(11).top();
    Click(bar, bar.TabArea(0).center());
    EXPECT_EQ(window.ActiveEditor()->ProgId(), 1);
    // The clicked tab's row comes down next to the program.
    EXPECT_EQ(bar.TabArea(0).top(), lastRow);
    EXPECT_LT(bar.TabArea(11).top(), lastRow);

    // Wider, the rows are fewer; checked again, one scrolling row.
    window.resize(1400, 400);
    Settle();
    const int wide = bar.RowCount();
    EXPECT_LT(wide, 3);
    Trigger(window, u"miTabsInRow");
    Settle();
    EXPECT_EQ(bar.RowCount(), 1);
    EXPECT_LE(bar.height(), oneRow + 1);
}

TEST_F(DebuggerWindowTest, TabKeysGoRoundAndTheCodePaneStepsByInstruction) {
    Open(1, {u"a"_s});
    Open(2, {u"b"_s});
    TDebugEditor& last = Open(3, {u"c"_s});
    Activate(window);
    Press(last, u"Ctrl+Tab");
    EXPECT_EQ(window.ActiveEditor()->ProgId(), 1);
    Press(*window.ActiveEditor(), u"Ctrl+Shift+Backtab");
    EXPECT_EQ(window.ActiveEditor()->ProgId(), 3);

    Codes();
    const auto steps = [&](QWidget& focus) {
        focus.setFocus();
        Press(focus, u"F7");
        Press(focus, u"F8");
        Settle();
        std::vector<int> modes;
        for (const TThreadMessage& message : posted)
            if (message.code == DebugMessage::Run && message.wParam == 3)
                modes.push_back(message.lParam);
        posted.clear();
        return modes;
    };
    EXPECT_EQ(steps(last), (std::vector<int>{RunMode::TraceInto, RunMode::StepOver}));
    Trigger(window, u"miAsm");
    EXPECT_EQ(steps(Find<QPlainTextEdit>(window, u"pnAsm")),
              (std::vector<int>{RunMode::StepInstruction, RunMode::StepInstruction}));
}

TEST_F(DebuggerWindowTest, EditorKeysInsertBlocksAndCloseBrackets) {
    TDebugEditor& editor = Open(1, {u"  Ы := 1;"_s});
    Activate(window);
    // The block goes in one column right of the caret, indented as the caret's line.
    editor.GoToLine(0, 9);
    Press(editor, u"Ctrl+Return");
    EXPECT_EQ(editor.LineTexts(), (QStringList{u"  Ы := 1; начало"_s, u"    "_s, u"  конец;"_s}));
    EXPECT_EQ(editor.Caret(), QPoint(4, 1));

    Type(editor, u"Ф("_s);
    EXPECT_EQ(editor.GetLineText(1), u"    Ф(");
    // "(" closes an open completion list on its item, and the bracket closes too.
    window.DropDownPropList(1, u"Функция(А: целое)\r\nФормат"_s);
    ASSERT_TRUE(editor.DropDownShown());
    Press(editor, u"Down");
    Type(editor, u"("_s);
    EXPECT_FALSE(editor.DropDownShown());
    EXPECT_EQ(editor.GetLineText(1).count(u')'), 1);
    EXPECT_EQ(editor.GetLineText(1)[editor.CaretX()], u')');
}

TEST_F(DebuggerWindowTest, QueuedCommandsComeOutInOrder) {
    debugstream::TParameterList first;
    first.Add(u"Name"_s, u"а"_s);
    window.Queue(DebugMessage::OpenModule, first);
    window.Queue(DebugMessage::FunctionHint, {});
    EXPECT_EQ(window.GetCommandData()->Id(), DebugMessage::OpenModule);
    EXPECT_EQ(window.GetCommandData()->Id(), DebugMessage::FunctionHint);
    EXPECT_FALSE(window.GetCommandData());
    EXPECT_EQ(Codes(),
              (std::vector<int>{DebugMessage::CommandQueued, DebugMessage::CommandQueued}));
}

TEST_F(DebuggerWindowTest, WatchesAreWrittenByProgramAndState) {
    Open(2, {u"x"_s});
    window.Watches() = {
        {1, 2, true, u"А"_s, {}}, {2, 2, false, u"Б"_s, {}}, {3, 9, true, u"В"_s, {}}};
    TStream stream;
    window.GetWatchExpressions(2, 0, stream);
    EXPECT_EQ(debugstream::ReadWatchItems(stream),
              (std::vector<debugstream::TWatchItem>{{1, u"А"_s}}));
    window.GetWatchExpressions(2, 2, stream);
    EXPECT_EQ(debugstream::ReadWatchItems(stream),
              (std::vector<debugstream::TWatchItem>{{2, u"Б"_s}}));
    window.GetWatchExpressions(4, 0, stream);
    EXPECT_EQ(stream.Size(), 4);

    debugstream::WriteWatchItems(stream, {{2, u"5"_s}, {8, u"?"_s}});
    window.SetWatchConclusions(2, stream);
    EXPECT_EQ(window.Watches()[1].Conclusion, u"5");
}

TEST_F(DebuggerWindowTest, NewWatchesGoToThePickListOnce) {
    Open(2, {u"x"_s});
    auto& watches = Find<TfmWatches>(window, u"fmWatches");
    auto& grid = Find<QTableWidget>(watches, u"cgWatches");
    const auto enter = [&](const QString& text) {
        grid.item(grid.rowCount() - 1, 1)->setText(text);
        Settle();
    };
    for (int i = 1; i <= 11; ++i)
        enter(u"В%1"_s.arg(i));
    enter(u"В5"_s);
    EXPECT_EQ(window.Watches().size(), 12);
    EXPECT_EQ(watches.PickList().size(), 10);
    EXPECT_EQ(watches.PickList().front(), u"В11");
    EXPECT_EQ(watches.PickList().back(), u"В2");
    EXPECT_EQ(window.Watches().back().ProgId, 2);

    // The ellipsis of an expression asks for that watch alone.
    Codes();
    const QRect cell = grid.visualItemRect(grid.item(0, 1));
    Click(*grid.viewport(), {cell.right() - 5, cell.center().y()});
    EXPECT_EQ(Codes(), (std::vector<int>{DebugMessage::EvaluateWatch}));
}

TEST_F(DebuggerWindowTest, TheWatchesStayBelowTheDialogsOfTheMainWindow) {
    // A window that asks to stay on top covers the modal dialogs of its program.
    Open(2, {u"x"_s});
    window.show();
    window.ShowWatches();
    auto& watches = Find<TfmWatches>(window, u"fmWatches");
    ASSERT_TRUE(watches.isVisible());
    const auto belowDialogs = [&](QWidget& dialog) {
        return dialog.windowHandle()->transientParent() == window.windowHandle() &&
               !watches.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    EXPECT_EQ(watches.windowHandle()->transientParent(), window.windowHandle());
    bool profilerBelow = false;
    bool reportBelow = false;
    dialogs.Handle([&](QWidget& profiler) {
        profilerBelow = belowDialogs(profiler);
        dialogs.Handle([&](QWidget& save) {
            reportBelow = save.windowHandle()->transientParent() == profiler.windowHandle();
            static_cast<QDialog&>(save).reject();
        });
        Find<QToolButton>(profiler, u"btSave").click();
        static_cast<QDialog&>(profiler).reject();
    });
    TStream profile;
    debugstream::WriteProfile(
        profile, {1, {{1, 0, 1, 0, 1, 5, 5}}, {{1, 1, 3 << 16, u"Ф"_s, u"Ф"_s, 1, 5, 5}}});
    window.SetData(DebugMessage::ProfileOff, &profile);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(profilerBelow);
    EXPECT_TRUE(reportBelow);
}

TEST_F(DebuggerWindowTest, PropertiesShowWhereAndWhenTheProgramIsKept) {
    Open(1, {u"x"_s});
    window.SetProperties(1, {u"\\Ресурсы\\Отчёт"_s, u"Иванов"_s, {}, 45000.5, 0});
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, u"edValueName").text(), u"Отчёт");
        EXPECT_EQ(Find<QLineEdit>(dialog, u"edNodeName").text(), u"\\Ресурсы\\");
        EXPECT_EQ(Find<QLabel>(dialog, u"lbCreateTime").text(), u"15.03.2023 12:00:00");
        EXPECT_EQ(Find<QLabel>(dialog, u"lbUpdateTime").text(), u"30.12.1899");
        EXPECT_EQ(Find<QLabel>(dialog, u"lbCreateUser").text(), u"Иванов");
        static_cast<QDialog&>(dialog).accept();
    });
    Trigger(window, u"miProperties");
}

TEST_F(DebuggerWindowTest, AnEmptyHostPanelLeavesItsRoomToTheSourcePath) {
    Open(1, {u"x"_s});
    Activate(window);
    window.resize(700, 400);
    const QString path = u"/home/designer/templates/reports/quarterly/income-and-expenses.ulx"_s;
    window.SetStatusText(4, path);
    Settle();
    auto& source = Find<QLabel>(window, u"Panel4");
    EXPECT_GE(source.contentsRect().width(), source.fontMetrics().horizontalAdvance(path));
    // A host text takes its panel's room back.
    window.SetStatusText(1, u"Отчёт"_s);
    Settle();
    EXPECT_GE(Find<QLabel>(window, u"Panel1").width(), 250);
}

TEST_F(DebuggerWindowTest, FindDeclarationKeepsAHistoryToGoBackAndOn) {
    TDebugEditor& editor = Open(1, QStringList(10, u"слово"_s));
    const auto findAt = [&](int line) {
        editor.GoToLine(line);
        Trigger(window, u"miFindDeclaration");
    };
    findAt(1);
    findAt(4);
    EXPECT_EQ(window.GetCursorText(1), u"слово");
    editor.GoToLine(7);
    Trigger(window, u"tbtnHistoryBack");
    EXPECT_EQ(editor.CaretLine(), 4);
    Trigger(window, u"tbtnHistoryBack");
    EXPECT_EQ(editor.CaretLine(), 1);
    Trigger(window, u"tbtnHistoryNext");
    EXPECT_EQ(editor.CaretLine(), 4);
    // A new search drops what lay ahead.
    findAt(8);
    EXPECT_FALSE(window.Action(u"tbtnHistoryNext")->isEnabled());
    std::vector<int> codes = Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), DebugMessage::FindDeclaration), 3);
}

QStringList Regions(TDebugEditor& editor) {
    QStringList regions;
    for (const auto& region : editor.Regions())
        if (region->Kind == scriptedit::fkHost)
            regions.append(
                u"%1 %2-%3"_s.arg(region->Caption).arg(region->StartLine()).arg(region->EndLine()));
    return regions;
}

TEST_F(DebuggerWindowTest, FunctionsAndIncludesFoldAndFollowTheText) {
    TDebugEditor& editor = Open(1, {u"включить \"а\";"_s, u"включить \"б\";"_s, u"функция Ф;"_s,
                                    u"начало"_s, u"конец;"_s, u"начало"_s, u"  Ф;"_s, u"конец."_s});
    EXPECT_EQ(Regions(editor), (QStringList{u"Ф 2-4"_s, u"включить 0-1"_s}));
    // A new program is folded completely when the settings say so.
    EXPECT_TRUE(editor.Regions()[0].Collapsed());

    editor.SetProgramLines({{0, u"функция Г;"_s},
                            {0, u"начало"_s},
                            {0, u"конец;"_s},
                            {0, u"начало"_s},
                            {0, u"конец."_s}});
    Trigger(window, u"tbCompile");
    EXPECT_EQ(Regions(editor), (QStringList{u"Г 0-2"_s}));
    editor.SetProgramLines({{0, u"функция"_s}});
    Trigger(window, u"tbCompile");
    EXPECT_TRUE(Regions(editor).isEmpty());
}

TEST_F(DebuggerWindowTest, ClosingTabsKeepsWhatIsModified) {
    Open(1, {u"a"_s});
    TDebugEditor& modified = Open(2, {u"b"_s});
    Open(3, {u"c"_s});
    Open(4, {u"d"_s});
    modified.MarkModified(true);
    Tabs().setCurrentIndex(0);
    Trigger(window, u"miCloseOthers");
    EXPECT_EQ(Tabs().count(), 2);
    EXPECT_TRUE(window.ProgramIsOpen(2));

    // Closing the active tab asks first; Yes asks the host to save, and the tab closes once it has.
    Tabs().setCurrentIndex(1);
    dialogs.Answer(Button::Yes, u"Сохранить изменения для \"Программа 2\""_s);
    Trigger(window, u"miCloseProgram");
    EXPECT_EQ(Codes(), (std::vector<int>{DebugMessage::Save}));
    EXPECT_TRUE(window.ProgramIsOpen(2));
    window.ProgramSaved(2);
    EXPECT_TRUE(WaitFor([&] { return !window.ProgramIsOpen(2); }));
    // Ctrl+F4, the menu's shortcut, closes the active tab from the editor.
    Open(5, {u"e"_s});
    Activate(window);
    Press(*window.ActiveEditor(), u"Ctrl+F4");
    EXPECT_TRUE(WaitFor([&] { return Tabs().count() == 1; }));
    window.CloseProgram(1);
    EXPECT_EQ(window.ActiveEditor(), nullptr);
    EXPECT_FALSE(window.Action(u"tbCompile")->isEnabled());
}

TEST_F(DebuggerWindowTest, TheFileMenuSavesAModifiedProgram) {
    TDebugEditor& program = Open(1, {u"a"_s});
    const QMenu& file = Find<QMenu>(window, u"mnFile");
    QAction* save = window.Action(u"tbSave");
    ASSERT_TRUE(file.actions().contains(save));
    EXPECT_FALSE(save->isEnabled());
    program.MarkModified(true);
    window.RefreshCommands();
    ASSERT_TRUE(save->isEnabled());
    Codes();
    save->trigger();
    EXPECT_EQ(Codes(), (std::vector<int>{DebugMessage::Save}));
}

TEST_F(DebuggerWindowTest, AReadOnlyProgramCannotBeChangedFromTheWindow) {
    TDebugEditor& editor = Open(1, {u"начало"_s, u"конец."_s}, true);
    Activate(window);
    EXPECT_FALSE(window.Action(u"miFormat")->isEnabled());
    EXPECT_FALSE(window.Action(u"miLoadFile")->isEnabled());
    editor.GoToLine(0, 2);
    for (const auto keys : {u"Ctrl+Return", u"Ctrl+=", u"Ctrl+;"})
        Press(editor, keys);
    EXPECT_EQ(window.GetProgramText(1), u"начало\r\nконец.\r\n");
    // The host may still load it.
    window.LoadProgram(1, Program({u"выход"_s})->Data());
    EXPECT_EQ(window.GetProgramText(1), u"выход\r\n");

    // Only the keyword itself unlocks, typed in any case.
    InstallKeyword(u"DebuggerKeyword"_s, u"КЛЮЧ"_s);
    QWidget& panel = Find(window, u"tbPanel");
    const QPoint empty(panel.width() - 3, panel.height() / 2);
    dialogs.Enter(u"клю"_s);
    Click(panel, empty, Qt::ShiftModifier, Qt::RightButton);
    EXPECT_TRUE(editor.ReadOnly());
    dialogs.Enter(u"ключ"_s);
    Click(panel, empty, Qt::ShiftModifier, Qt::RightButton);
    EXPECT_FALSE(editor.ReadOnly());
    EXPECT_TRUE(window.Action(u"miFormat")->isEnabled());
}

TEST_F(DebuggerWindowTest, FormattingAndCommentingChangeTheProgram) {
    TDebugEditor& editor = Open(1, {u"начало Ы:=1; конец."_s});
    dialogs.Answer(Button::No, u"Отформатировать весь текст программы?"_s)
        .ExpectMessage(u"Действие отменено."_s);
    Trigger(window, u"miFormat");
    EXPECT_FALSE(editor.IsModified());
    dialogs.Answer(Button::Yes, u"Отформатировать весь текст программы?"_s);
    Trigger(window, u"miFormat");
    EXPECT_EQ(editor.LineTexts(), (QStringList{u"начало"_s, u"Ы := 1; конец."_s}));
    EXPECT_TRUE(editor.IsModified());

    // Lines 1 to 2 of a selection that ends at the first column of line 3.
    editor.SetProgramLines({{0, u"а"_s}, {0, u"  //б"_s}, {0, u"в"_s}, {0, u"г"_s}});
    editor.SelectBlock({0, 1}, {0, 3});
    Trigger(window, u"miInvertComment");
    EXPECT_EQ(editor.LineTexts(), (QStringList{u"а"_s, u"//  //б"_s, u"//в"_s, u"г"_s}));
    Trigger(window, u"miInvertComment");
    EXPECT_EQ(editor.LineTexts(), (QStringList{u"а"_s, u"  //б"_s, u"в"_s, u"г"_s}));
}

TEST_F(DebuggerWindowTest, TheHtmlFragmentIsOfferedExactAndAsPlainHtml) {
    Open(1, {u"начало"_s, u"  Ы := 1;"_s, u"конец."_s});
    dialogs.ExpectMessage(u"Текст программы помещен в буфер обмена как HTML-фрагмент."_s);
    Trigger(window, u"miCopyFragment");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QByteArray fragment = data->data(u"HTML Format"_s);
    EXPECT_TRUE(fragment.startsWith("Version:1.0\nStartHTML:00000093"));
    EXPECT_TRUE(data->html().startsWith(u"<!DOCTYPE"));
    EXPECT_TRUE(data->html().contains(u"<b><font color=#000000>начало</font></b>"));

    // The colours are the editor's: numbers in red and bold.
    TDebuggerEditorSettings red = window.Settings();
    red.Scheme[SchemeIndex::NumberColour] = 0x0000FF;
    red.Scheme[SchemeIndex::NumberStyle] = FontStyle::Bold;
    window.SetSettings(red);
    dialogs.ExpectMessage(u"как текст с HTML-тегами."_s);
    Trigger(window, u"miCopyHtml");
    EXPECT_TRUE(QApplication::clipboard()->text().contains(u"<b><font color=#FF0000>1</font></b>"));
}

TEST_F(DebuggerWindowTest, TheStyleDialogKeepsEachTemplateAndTheFontSizeInRange) {
    TDebuggerEditorSettings settings;
    settings.Templates = {{u"а=первый"_s, 1}, {u"а=второй"_s, 0}};
    TfmStyle dialog(settings, &window);
    EXPECT_EQ(dialog.TemplateGrid()->item(1, 2)->text(), u"второй");
    EXPECT_EQ(dialog.Settings().Templates, settings.Templates);
    EXPECT_EQ(Find<QSpinBox>(dialog, u"seSize").maximum(), 30);
    EXPECT_EQ(dialog.PresetText(), u"По умолчанию");
    dialog.ChoosePreset(3);
    EXPECT_EQ(dialog.PresetText(), u"Desert");
    EXPECT_EQ(dialog.Settings().Background, 0x333333u);
}

TEST_F(DebuggerWindowTest, TheStyleStaysForTheNextStart) {
    TDebuggerEditorSettings desert = window.Settings();
    ApplyPreset(desert, 3);
    desert.Templates.resize(2);
    window.SetSettings(desert);
    Activate(window);
    window.close();
    Settle();
    TfmUlxDebugger next(false);
    EXPECT_EQ(next.Settings(), desert);
}

TEST_F(DebuggerWindowTest, ALostHostLeavesUnsavedTextToBeSavedToAFile) {
    TDebugEditor& editor = Open(1, {u"начало"_s, u"конец."_s});
    editor.MarkModified(true);
    dialogs.ExpectMessage(u"Связь с программой"_s);
    window.HostWasLost();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.ProgramIsOpen(1));
    const QString path = TempPath(u"спасено.ulx"_s);
    dialogs.ChooseFile(path);
    Trigger(window, u"miSaveFile");
    EXPECT_EQ(DecodeTextFile(ReadFile(path)), u"начало\r\nконец.\r\n");
    EXPECT_FALSE(editor.IsModified());

    // The proposal is the tab's caption with the extension, given once.
    window.OpenProgram(2, u"пример.ulx"_s, &Program({u"x"_s})->Data(), false);
    window.ActivateProgram(2);
    QStringList proposed;
    for (const int id : {1, 2}) {
        window.ActivateProgram(id);
        dialogs.Handle([&](QWidget& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            proposed.append(QFileInfo(files.selectedFiles().value(0)).fileName());
            files.reject();
        });
        Trigger(window, u"miSaveFile");
    }
    EXPECT_EQ(proposed, (QStringList{u"Программа 1.ulx"_s, u"пример.ulx"_s}));
}

TEST_F(DebuggerWindowTest, TabGoesThroughEveryControlOfEachDialogInTheOrderOfItsLayout) {
    Open(1, {u"x"_s});
    window.show();
    TStream profile;
    debugstream::WriteProfile(
        profile, {1, {{1, 0, 1, 0, 1, 5, 5}}, {{1, 1, 3 << 16, u"Ф"_s, u"Ф"_s, 1, 5, 5}}});
    // The named controls in the order that Tab reaches them, and how many controls it reaches in
    // all: the style dialog's rows of colours and check boxes have no names of their own.
    const struct {
        const char* dialog;
        std::function<void()> open;
        QStringList named;
        qsizetype count;
        int page = 0;
    } cases[] = {
        {"properties",
         [&] { Trigger(window, u"miProperties"); },
         {u"edValueName"_s, u"edNodeName"_s, u"btOk"_s},
         3},
        {"style",
         [&] { window.FindEditor(1)->OnCustomize(); },
         {u"qt_tabwidget_tabbar"_s, u"cbPreset"_s, u"cbFont"_s, u"seSize"_s, u"btOk"_s,
          u"btCancel"_s},
         50},
        {"style templates",
         [&] { window.FindEditor(1)->OnCustomize(); },
         {u"qt_tabwidget_tabbar"_s, u"cgTemplates"_s, u"btAddTemplate"_s, u"btDeleteTemplate"_s,
          u"btOk"_s, u"btCancel"_s},
         6,
         1},
        {"profiler",
         [&] { window.SetData(DebugMessage::ProfileOff, &profile); },
         {u"btTree"_s, u"btPack"_s, u"btSec"_s, u"btSave"_s, u"btClose"_s, u"cgTree"_s},
         6},
    };
    for (const auto& test : cases) {
        QStringList order;
        dialogs.Handle([&](QWidget& dialog) {
            if (auto* pages = dialog.findChild<QTabWidget*>())
                pages->setCurrentIndex(test.page);
            order = TabOrder(dialog);
            static_cast<QDialog&>(dialog).reject();
        });
        profile.Seek(0);
        test.open();
        EXPECT_TRUE(dialogs.IsDone()) << test.dialog;
        QStringList named;
        for (const QString& control : order) {
            if (!control.contains(u'/'))
                named << control;
        }
        EXPECT_EQ(named, test.named) << test.dialog;
        EXPECT_EQ(order.size(), test.count) << test.dialog;
    }
    // The watches are a grid alone, which Tab goes through cell by cell.
    window.ShowWatches();
    EXPECT_EQ(TabOrder(Find<TfmWatches>(window, u"fmWatches")),
              (QStringList{u"cgWatches"_s, u"(keeps Tab)"_s}));
}

} // namespace
} // namespace tessara::debugger
