#include "debugger/window/MainWindow.h"

#include "debugger/window/CommandData.h"
#include "debugger/window/ProfilerDialog.h"
#include "debugger/window/Watches.h"
#include "platform/com/Peers.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolBar>

namespace tessara::debugger {

namespace {

/// The least widths of the status bar's panels while they show text: the caret, the host's two
/// texts and a spare one; the last, the source file, takes the rest.
constexpr int PanelWidths[] = {70, 250, 60, 50, 50};

/// An empty panel between the caret and the source file gives its room to the file's path.
void SetPanelText(QLabel& panel, int index, const QString& text) {
    panel.setText(text);
    if (index > 0 && index < 4)
        panel.setMinimumWidth(text.isEmpty() ? 0 : PanelWidths[index]);
}

} // namespace

TfmUlxDebugger::TfmUlxDebugger(bool embedded)
    : m_embedded(embedded), m_peers(std::make_unique<TPeerListener>()) {
    setObjectName(u"fmUlxDebugger"_s);
    setWindowTitle(u"Редактор программ"_s);
    setWindowIcon(QIcon::fromTheme(u"debug-run"_s));
    resize(900, 640);
    BuildActions();
    BuildLayout();
    BuildMenus();
    m_watchesWindow = new TfmWatches(this);
    m_tabs.BuildMenus();
    m_peers->OnPeerLost = [this](int) { HostWasLost(); };
    m_frame.Build();
    RefreshCommands();
}

TfmUlxDebugger::~TfmUlxDebugger() {
    m_frame.KeepStateOnScreen();
}

QAction* TfmUlxDebugger::Action(QStringView name) const {
    return findChild<QAction*>(name.toString());
}

void TfmUlxDebugger::BuildActions() {
    const auto make = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    make({u"tbCompile", u"Компиляция", u"run-build", u"", u"Компиляция (Ctrl+F9)"},
         [this] { m_run.Compile(); });
    make({u"tbRun", u"Выполнить", u"media-playback-start", u"", u"Выполнить (F9)"},
         [this] { m_run.Start(RunMode::Run); });
    make({u"tbTrace", u"Пошаговое выполнение", u"debug-step-into", u"",
          u"Пошаговое выполнение (F7)"},
         [this] { m_run.Step(false); });
    make({u"tbPause", u"Пауза", u"media-playback-pause"}, [this] { m_run.Pause(); });
    make({u"tbStop", u"Остановить процесс", u"media-playback-stop", u"",
          u"Остановить процесс (Ctrl+F2)"},
         [this] { m_run.Stop(); });
    QAction* profile = make(
        {u"tbProfile", u"Профайлинг кода", u"office-chart-line", u"", u"Профайлинг кода", true},
        {});
    connect(profile, &QAction::toggled, this,
            [this](bool down) { Guard([&] { m_run.ToggleProfile(down); }); });
    make(
        {u"tbSave", u"Сохранить программу", u"document-save", u"", u"Сохранить программу (Ctrl+S)"},
        [this] { m_files.Save(); });
    make({u"tbWatches", u"Окно просмотра значений", u"view-list-details", u"",
          u"Окно просмотра значений (Ctrl+F7)"},
         [this] { ShowWatches(); });
    make({u"tbHelp", u"Справка", u"help-contents", u"", u"Справка о функциях и объектах (F1)"},
         [this] { Post(DebugMessage::Help, ActiveProgId()); });
    make({u"tbtnHistoryBack", u"Назад", u"go-previous"}, [this] { m_navigation.Back(); });
    make({u"tbtnHistoryNext", u"Вперёд", u"go-next"}, [this] { m_navigation.Next(); });

    make({u"miLoadFile", u"Загрузить из файла ...", u"document-open"},
         [this] { m_files.LoadFromFile(); });
    make({u"miSaveFile", u"Сохранить в файл ...", u"document-save-as"},
         [this] { m_files.SaveToFile(); });
    make({u"miExportXml", u"Экспорт в XML файл ...", u"document-export"},
         [this] { m_files.ExportXml(); });
    make({u"miNew", u"Создать новую", u"document-new"}, [this] { m_files.New(); });
    make({u"miOpen", u"Открыть программу ...", u"document-open-folder"},
         [this] { m_files.Open(); });
    make({u"miProperties", u"Свойства", u"document-properties"},
         [this] { m_files.ShowProperties(); });
    make({u"miCloseProgram", u"Закрыть программу", u"document-close", u"Ctrl+F4"},
         [this] { m_tabs.CloseActiveByUser(); });
    make({u"miFormat", u"Форматировать", u"format-indent-more"}, [this] { m_listing.Format(); });
    make({u"miCopyHtml", u"Копировать как текст с HTML-тегами", u"edit-copy"},
         [this] { m_listing.CopyHtml(false); });
    make({u"miCopyFragment", u"Копировать как фрагмент HTML", u"edit-copy"},
         [this] { m_listing.CopyHtml(true); });
    make({u"miStructure", u"Структура", u"", u"F11", u"", true},
         [this] { m_panes.Show(TDebugPanes::Structure, Action(u"miStructure")->isChecked()); });
    make({u"miAsm", u"Ассемблер", u"", u"Ctrl+Alt+C", u"", true},
         [this] { m_panes.Show(TDebugPanes::Asm, Action(u"miAsm")->isChecked()); });
    make({u"miCallStack", u"Стек вызовов", u"", u"Ctrl+Alt+S", u"", true},
         [this] { m_panes.Show(TDebugPanes::CallStack, Action(u"miCallStack")->isChecked()); });
    make({u"miValues", u"Значения переменных", u"", u"", u"", true}, {})->setChecked(true);
    make({u"miFunctionInfo", u"Информация о функция", u"", u"", u"", true}, {})->setChecked(true);
    make({u"miTabsInRow", u"Закладки в ряд", u"", u"", u"", true}, [this] {
        m_tabs.Arrange(Action(u"miTabsInRow")->isChecked());
    })->setChecked(true);
    make({u"miFindDeclaration", u"Найти описание"}, [this] { m_navigation.FindDeclaration(); });
    make({u"miOpenModule", u"Открыть модуль под курсором"},
         [this] { m_navigation.OpenModuleUnderCursor(); });
    make({u"miComment", u"Комментировать"}, [this] { m_listing.Comment(TCommentAction::Comment); });
    make({u"miUncomment", u"Раскомментировать"},
         [this] { m_listing.Comment(TCommentAction::Uncomment); });
    make({u"miInvertComment", u"Инвертировать комментарий Ctrl+/"},
         [this] { m_listing.Comment(TCommentAction::Invert); });
    make({u"miCloseTab", u"Закрыть активную вкладку"}, [this] { m_tabs.CloseActiveByUser(); });
    make({u"miCloseOthers", u"Закрыть все, кроме активной"}, [this] { m_tabs.CloseOthers(); });
    make({u"miTrayClose", u"Закрыть"}, [this] { Post(DebugMessage::Close, ActiveProgId()); });
    make({u"miTrayKill", u"Закрыть (Аварийно)"}, [this] {
        Post(DebugMessage::Close, ActiveProgId());
        QCoreApplication::exit(1);
    });
    make({u"miTrayReset", u"Сбросить кеш"},
         [this] { Post(DebugMessage::ResetCache, ActiveProgId()); });
}

void TfmUlxDebugger::BuildLayout() {
    QToolBar* history =
        MakeToolBar(u"tbHistory", {Action(u"tbtnHistoryBack"), Action(u"tbtnHistoryNext")});
    // Each button drops down the places it would go back or on to.
    for (const bool back : {true, false}) {
        QAction* action = Action(back ? u"tbtnHistoryBack" : u"tbtnHistoryNext");
        auto* menu = new QMenu(this);
        action->setMenu(menu);
        connect(menu, &QMenu::aboutToShow, this,
                [this, menu, back] { m_navigation.FillMenu(*menu, back); });
    }
    addToolBar(history);
    QToolBar* panel =
        MakeToolBar(u"tbPanel", {Action(u"tbCompile"), Action(u"tbRun"), Action(u"tbTrace"),
                                 Action(u"tbPause"), Action(u"tbStop"), Action(u"tbProfile"),
                                 Action(u"tbSave"), Action(u"tbWatches"), Action(u"tbHelp")});
    addToolBar(panel);
    // Shift with the right button released over the tool panel asks for the unlock keyword.
    panel->setContextMenuPolicy(Qt::PreventContextMenu);
    panel->installEventFilter(this);

    auto* editorSplit = new QSplitter(Qt::Horizontal);
    editorSplit->addWidget(m_tabs.Widget());
    editorSplit->addWidget(m_panes.AsmPane());
    editorSplit->setStretchFactor(0, 1);
    auto* messageSplit = new QSplitter(Qt::Vertical);
    messageSplit->addWidget(editorSplit);
    messageSplit->addWidget(m_panes.MessageList());
    messageSplit->setStretchFactor(0, 1);
    messageSplit->setSizes({500, 100});
    auto* mainSplit = new QSplitter(Qt::Horizontal);
    mainSplit->setObjectName(u"spMap"_s);
    mainSplit->addWidget(m_panes.Side());
    mainSplit->addWidget(messageSplit);
    mainSplit->setStretchFactor(1, 1);
    mainSplit->setSizes({180, 700});
    setCentralWidget(mainSplit);

    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(u"Panel%1"_s.arg(i));
        m_panels[i]->setMinimumWidth(i > 0 && i < 4 ? 0 : PanelWidths[i]);
        if (i == 0)
            m_panels[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(m_panels[i], i == 4 ? 1 : 0);
    }
}

void TfmUlxDebugger::BuildMenus() {
    QList<QAction*> file{Action(u"tbSave"),
                         Separator,
                         Action(u"miLoadFile"),
                         Action(u"miSaveFile"),
                         Action(u"miExportXml"),
                         Separator,
                         Action(u"miNew"),
                         Action(u"miOpen"),
                         Separator,
                         Action(u"miProperties"),
                         Separator,
                         Action(u"miCloseProgram")};
    // Without a tray its menu's commands stay reachable here.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        file << Separator << Action(u"miTrayReset") << Action(u"miTrayClose")
             << Action(u"miTrayKill");
    menuBar()->addMenu(MakeMenu(this, u"mnFile", u"&Файл"_s, file));
    menuBar()->addMenu(MakeMenu(
        this, u"mnListing", u"&Листинг"_s,
        {Action(u"miFormat"), Separator, Action(u"miCopyHtml"), Action(u"miCopyFragment")}));
    menuBar()->addMenu(
        MakeMenu(this, u"mnView", u"&Вид"_s,
                 {Action(u"miStructure"), Action(u"miAsm"), Action(u"miCallStack"), Separator,
                  Action(u"miValues"), Action(u"miFunctionInfo"), Action(u"miTabsInRow")}));
}

void TfmUlxDebugger::Post(int code, int wParam, int lParam) {
    if (m_hostThread != 0 && !m_hostLost)
        PostThreadMessage(m_hostThread, {code, wParam, lParam});
}

void TfmUlxDebugger::Queue(int code, const debugstream::TParameterList& parameters) {
    const Ref<IStream> stream = MakeStream();
    parameters.Write(stream->Data());
    m_queue.push_back(MakeRef<TUlxCommandData>(code, stream));
    Post(DebugMessage::CommandQueued);
}

Ref<IUlxCommandData> TfmUlxDebugger::GetCommandData() {
    if (m_queue.empty())
        return nullptr;
    Ref<IUlxCommandData> first = std::move(m_queue.front());
    m_queue.pop_front();
    return first;
}

void TfmUlxDebugger::RefreshCommands() {
    TDebugEditor* active = ActiveEditor();
    const bool has = active != nullptr;
    const auto enable = [this](QStringView name, bool on) { Action(name)->setEnabled(on); };
    m_run.Refresh();
    m_files.Refresh();
    for (const auto name : {u"tbWatches", u"miCopyHtml", u"miCopyFragment", u"miCloseTab",
                            u"miFindDeclaration", u"miOpenModule"})
        enable(name, has);
    // A read-only program changes only through the host or after the unlock.
    for (const auto name : {u"miFormat", u"miComment", u"miUncomment", u"miInvertComment"})
        enable(name, has && !active->ReadOnly());
    enable(u"tbHelp", true);
    // Without a host nothing would answer these.
    if (m_hostLost)
        for (const auto name :
             {u"tbCompile", u"tbRun", u"tbTrace", u"tbPause", u"tbStop", u"tbProfile", u"tbSave",
              u"tbWatches", u"tbHelp", u"miExportXml", u"miNew", u"miOpen", u"miFindDeclaration",
              u"miOpenModule", u"miTrayReset", u"miTrayClose"})
            enable(name, false);
    enable(u"tbtnHistoryBack", m_navigation.CanGoBack());
    enable(u"tbtnHistoryNext", m_navigation.CanGoNext());
    m_watchesWindow->SetScope(has ? active->ProgId() : 0);
    if (!has)
        m_watchesWindow->hide();
    m_panels[0]->setText(has ? u"%1: %2"_s.arg(active->CaretY() + 1).arg(active->CaretX() + 1)
                             : QString());
    m_tabs.RefreshIcons();
    m_panes.RefreshStructure();
}

void TfmUlxDebugger::ShowWatches() {
    if (!Action(u"tbWatches")->isEnabled())
        return;
    m_watchesWindow->show();
    m_watchesWindow->raise();
    Post(DebugMessage::RefreshWatches, ActiveProgId(), 0);
}

void TfmUlxDebugger::ShowPanelText(int index, const QString& text) {
    SetPanelText(*m_panels[index], index, text);
}

int TfmUlxDebugger::ActiveProgId() const {
    const TDebugEditor* active = ActiveEditor();
    return active ? active->ProgId() : 0;
}

void TfmUlxDebugger::BringToFront() {
    if (isHidden())
        show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (TDebugEditor* active = ActiveEditor())
        active->setFocus();
}

// ---- what the host calls

void TfmUlxDebugger::OpenProgram(int progId, const QString& title, TStream* info, bool readOnly) {
    m_tabs.Open(progId, title, readOnly,
                info ? std::function([info] { return debugstream::ReadProgramLines(*info); })
                     : nullptr);
}

void TfmUlxDebugger::OpenProgramEx(int progId, const QString& title, const QString& text,
                                   const Variant& guts, bool readOnly) {
    m_tabs.Open(progId, title, readOnly, [&] {
        std::vector<debugstream::TProgramLine> lines;
        for (const QString& line : SplitLines(text))
            lines.push_back({0, line});
        if (guts.IsArray()) {
            const auto& items = guts.Items();
            const int low = guts.LowBound();
            for (int i = std::max(low, 0);
                 i - low < static_cast<int>(items.size()) && i < static_cast<int>(lines.size());
                 ++i)
                lines[i].State = static_cast<quint32>(items[i - low].ToInt64());
        }
        return lines;
    });
}

void TfmUlxDebugger::ShowProgram(int progId) {
    m_tabs.Show(progId);
}

void TfmUlxDebugger::LoadProgram(int progId, TStream& info) {
    if (TDebugEditor* editor = FindEditor(progId)) {
        editor->SetProgramLines(debugstream::ReadProgramLines(info));
        RefreshCommands();
    }
}

void TfmUlxDebugger::SaveProgram(int progId, TStream& info) {
    TDebugEditor* editor = FindEditorOrFail(progId);
    debugstream::WriteSavedProgramLines(info, editor->ProgramLines());
    editor->ClearUndo();
}

void TfmUlxDebugger::SaveProgramEx(int progId, QString& text, Variant& states) {
    TDebugEditor* editor = FindEditorOrFail(progId);
    text = editor->Text();
    states = GetBreaks(progId);
}

Variant TfmUlxDebugger::GetBreaks(int progId) {
    TDebugEditor* editor = FindEditorOrFail(progId);
    std::vector<Variant> items;
    for (int line = 0; line < editor->LineCount(); ++line)
        items.emplace_back(static_cast<int>(editor->LineState(line)));
    return Variant::Array(std::move(items));
}

bool TfmUlxDebugger::IsProgramModified(int progId) const {
    const TDebugEditor* editor = FindEditor(progId);
    return editor && editor->IsModified();
}

void TfmUlxDebugger::ProgramSaved(int progId) {
    if (TDebugEditor* editor = FindEditor(progId))
        editor->MarkModified(false);
    RefreshCommands();
}

void TfmUlxDebugger::ShowCompileError(const QString& message, int progId, int startPos,
                                      int endPos) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return;
    m_tabs.Widget()->setCurrentWidget(editor);
    BringToFront();
    editor->GoToLine(editor->OffsetToLineCount(startPos));
    editor->SelectRange(startPos, endPos);
    tessara::ShowError(message);
}

void TfmUlxDebugger::ResetProgGutters(int progId, TStream& info) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return;
    const QByteArray bytes = info.Bytes();
    std::vector<quint32> entries = debugstream::ReadLineFlags(info);
    for (int line = 0; line < editor->LineCount(); ++line) {
        const bool has = line < static_cast<int>(entries.size());
        quint32 flags = has ? entries[line] & 0xFFFF : 0;
        const quint32 state = editor->LineState(line);
        if (flags & LineState::CanBreak && state & LineState::Breakpoint)
            flags |= LineState::Breakpoint;
        const quint32 merged = (state & 0xFFFF0000) | flags;
        editor->SetLineState(line, merged);
        if (has)
            entries[line] = merged;
    }
    editor->MarkModified(false);
    RefreshCommands();
    info.Clear();
    debugstream::WriteLineFlags(info, entries);
    info.WriteBytes(bytes.mid(static_cast<qsizetype>(entries.size()) * 4));
}

void TfmUlxDebugger::ResetStatus(int status) {
    m_run.ResetStatus(status);
}

void TfmUlxDebugger::ScrollToLine2(int progId, int line, int instruction) {
    m_run.ScrollToLine(progId, line, instruction);
}

void TfmUlxDebugger::ProgramTextState(int progId, QString& textBefore, QString& currentWord) {
    m_hints.TextState(progId, textBefore, currentWord);
}

void TfmUlxDebugger::DropDownPropList(int progId, const QString& listText) {
    m_hints.DropDownList(progId, listText);
}

void TfmUlxDebugger::ActivateParamHint(int progId, const QString& hintText) {
    m_hints.ParamHint(progId, hintText);
}

void TfmUlxDebugger::ShowHint(int progId, const QString& hintText) {
    m_hints.ValueHint(progId, hintText);
}

void TfmUlxDebugger::ShowSymbolHint(int progId, const QString& kind, const QString& symbol,
                                    const QString& module, const QString& help) {
    m_hints.SymbolHint(progId, kind, symbol, module, help);
}

bool TfmUlxDebugger::HelpConfirmation(const QString& moduleText, QString& selectText) {
    return m_hints.ChooseHelp(moduleText, selectText);
}

QString TfmUlxDebugger::GetProgramText(int progId) const {
    const TDebugEditor* editor = FindEditor(progId);
    return editor ? editor->Text() : QString();
}

QString TfmUlxDebugger::GetProgramTitle(int progId) const {
    return m_tabs.Title(progId);
}

void TfmUlxDebugger::GetWatchExpressions(int progId, int watchId, TStream& info) {
    std::vector<debugstream::TWatchItem> items;
    std::vector<const TWatch*> ordered;
    for (const TWatch& watch : m_watches)
        if (watch.ProgId == progId)
            ordered.push_back(&watch);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return a->Id < b->Id; });
    for (const TWatch* watch : ordered)
        if (watchId != 0 ? watch->Id == watchId : watch->Enabled)
            items.push_back({watch->Id, watch->Expression});
    debugstream::WriteWatchItems(info, items);
    info.Seek(4);
}

void TfmUlxDebugger::SetWatchConclusions(int progId, TStream& info) {
    for (const auto& item : debugstream::ReadWatchItems(info))
        for (TWatch& watch : m_watches)
            if (watch.ProgId == progId && watch.Id == item.Id)
                watch.Conclusion = item.Text;
    m_watchesWindow->Refresh();
}

bool TfmUlxDebugger::WatchActive() const {
    return m_watchesWindow->isVisible();
}

bool TfmUlxDebugger::EnterProgramTitle(QString& title) {
    const auto entered = InputQuery(u"Название программы"_s, u"Новое название"_s);
    if (!entered || entered->isEmpty())
        return false;
    title = *entered;
    return true;
}

void TfmUlxDebugger::DebugError(int progId, int line, const QString& message) {
    m_run.DebugError(progId, line, message);
}

QString TfmUlxDebugger::GetCursorText(int progId) const {
    return m_navigation.CursorText(progId);
}

void TfmUlxDebugger::SetStatusText(int index, const QString& text) {
    if (index < 1 || index > 4)
        return;
    SetPanelText(*m_panels[index], index, text);
    if (index == 4 && ActiveEditor()) {
        ActiveEditor()->SourceName = text;
        RefreshCommands();
    }
}

void TfmUlxDebugger::ResetStatusText() {
    for (int i = 1; i <= 4; ++i)
        SetPanelText(*m_panels[i], i, {});
    if (TDebugEditor* active = ActiveEditor())
        m_panels[4]->setText(active->SourceName);
}

bool TfmUlxDebugger::ReadOnly(int progId) const {
    const TDebugEditor* editor = FindEditor(progId);
    return editor && editor->ReadOnly();
}

void TfmUlxDebugger::SetReadOnly(int progId, bool readOnly) {
    if (TDebugEditor* editor = FindEditor(progId)) {
        editor->SetReadOnly(readOnly);
        RefreshCommands();
    }
}

void TfmUlxDebugger::ResetPrograms() {
    m_tabs.CloseAll();
}

bool TfmUlxDebugger::Breaks(int progId, int line) const {
    const TDebugEditor* editor = FindEditor(progId);
    return editor && line >= 0 && line < editor->LineCount() &&
           (editor->LineState(line) & LineState::Breakpoint);
}

void TfmUlxDebugger::SetBreaks(int progId, int line, bool set) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor || line < 0 || line >= editor->LineCount())
        return;
    quint32 state = editor->LineState(line);
    SetBit(state, 1, set);
    editor->SetLineState(line, state);
}

void TfmUlxDebugger::CloseProgram(int progId) {
    m_tabs.Close(TabIndex(progId));
}

void TfmUlxDebugger::ResetMessages(int progId) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return;
    editor->Problems().clear();
    editor->viewport()->update();
    if (editor == ActiveEditor())
        m_panes.FillMessages();
}

void TfmUlxDebugger::AddCompileMessage(int progId, TCompileMessageKind kind, int startPos,
                                       int endPos, const QString& message) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return;
    editor->Problems().push_back(
        {kind, message, startPos, endPos, LineOfOffset(editor->LineTexts(), startPos)});
    editor->viewport()->update();
    if (editor == ActiveEditor())
        m_panes.FillMessages();
}

void TfmUlxDebugger::SetAsmText(int progId, const QString& text) {
    if (TDebugEditor* editor = FindEditor(progId)) {
        editor->AsmText = text;
        if (editor == ActiveEditor())
            m_panes.AsmPane()->setPlainText(text);
    }
}

void TfmUlxDebugger::DoFunctionCall(const QString& caption) {
    m_panes.PushCall(caption);
}

void TfmUlxDebugger::DoFunctionReturn() {
    m_panes.PopCall();
}

void TfmUlxDebugger::SetFunctionCallAddress(int progId, int line) {
    m_panes.SetCallAddress(progId, line);
}

void TfmUlxDebugger::SetProperties(int progId, const TProgramProperties& properties) {
    if (TDebugEditor* editor = FindEditor(progId))
        editor->Properties = properties;
}

void TfmUlxDebugger::SetData(int id, TStream* data) {
    if (!data)
        return;
    if (id == DebugMessage::CallStack) {
        m_panes.FillCallStack(*data);
    } else if (id == DebugMessage::ProfileOff) {
        TfrmProfDlg dialog(LoadProfile(debugstream::ReadProfile(*data)), this);
        dialog.exec();
    }
}

// ---- events

bool TfmUlxDebugger::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"tbPanel") {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && mouse->modifiers() & Qt::ShiftModifier) {
            Guard([this] { m_files.Unlock(); });
            return true;
        }
    }
    if (m_panes.TreeKey(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TfmUlxDebugger::keyPressEvent(QKeyEvent* event) {
    if (ActiveEditor() && m_keys.Handle(nullptr, *event))
        return;
    QMainWindow::keyPressEvent(event);
}

void TfmUlxDebugger::HostWasLost() {
    if (m_hostLost)
        return;
    m_hostLost = true;
    m_hostThread = 0;
    m_run.Forget();
    if (!HasModifiedPrograms()) {
        QCoreApplication::quit();
        return;
    }
    // Unsaved text stays here: the window acts as if started alone, and a closing tab or the
    // window offers to save it to a file.
    m_embedded = false;
    show();
    BringToFront();
    setWindowTitle(u"Редактор программ (связь с программой потеряна)"_s);
    RefreshCommands();
    ShowWarning(u"Связь с программой, запустившей отладчик, потеряна.\r\nНесохранённый текст "
                "можно сохранить в файл командой \"Сохранить в файл ...\"."_s);
}

void TfmUlxDebugger::closeEvent(QCloseEvent* event) {
    m_watchesWindow->hide();
    if (m_embedded) {
        event->ignore();
        m_frame.PutAway();
        m_navigation.Clear();
        return;
    }
    if (m_hostLost && !m_files.SaveModifiedToFiles()) {
        event->ignore();
        return;
    }
    m_navigation.Clear();
    event->accept();
    // A debugger that served a host does not end with its last window by itself.
    if (m_hostLost)
        QCoreApplication::quit();
}

} // namespace tessara::debugger
