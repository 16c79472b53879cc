#include "debugger/window/MainWindow.h"

#include "debugger/window/CommandData.h"
#include "debugger/window/ProfilerDialog.h"
#include "debugger/window/PropertiesDialog.h"
#include "debugger/window/Structure.h"
#include "debugger/window/StyleDialog.h"
#include "debugger/window/Watches.h"
#include "platform/com/Peers.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Keyword.h"
#include "platform/core/Log.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace tessara::debugger {
namespace {

constexpr int PaneStructure = 0;
constexpr int PaneMessages = 1;
constexpr int PaneAsm = 2;
constexpr int PaneCallStack = 3;

QString NotFound(int progId) {
    return u"Редактор не найден (ID=%1)"_s.arg(progId);
}

QString KindText(TCompileMessageKind kind) {
    switch (kind) {
    case TCompileMessageKind::cmdError:
        return u"[Ошибка]"_s;
    case TCompileMessageKind::cmdWarning:
        return u"[Предупреждение]"_s;
    default:
        return u"[Подсказка]"_s;
    }
}

/// The reserved words of Ulx as the debugger's editors show them.
const QStringList& ReservedWords() {
    static const QStringList words =
        QStringLiteral(
            "начало конец переменные константы функция включить если тогда иначе от до назад делать "
            "пока выбрать из для попытка неудача обязательно ошибка выход результат и или не цел ост "
            "мод целое дробное строка безтипа внешнийобъект объект begin end var const function "
            "include if then else for to downto do while case of with try except finally raise halt "
            "result and or not div mod abs integer float string void oleobject pointer break in xor "
            "общая language russ eng")
            .split(u' ');
    return words;
}

} // namespace

TfmUlxDebugger::TfmUlxDebugger(bool embedded)
    : m_embedded(embedded), m_closeTimer(new QTimer(this)),
      m_peers(std::make_unique<TPeerListener>()) {
    setObjectName(u"fmUlxDebugger"_s);
    setWindowTitle(u"Редактор программ"_s);
    setWindowIcon(QIcon::fromTheme(u"debug-run"_s));
    resize(900, 640);
    BuildActions();
    BuildLayout();
    BuildMenus();
    BuildTray();
    m_watchesWindow = new TfmWatches(this);
    m_lineImages = new scriptedit::TLineImages(QSize(16, 16), this);
    for (const auto icon : {u"dialog-error", u"dialog-warning", u"dialog-information"})
        m_lineImages->Add(QIcon::fromTheme(QString::fromUtf16(icon)).pixmap(16));
    m_editorMenu = new QMenu(this);
    m_editorMenu->addActions({Action(u"miFindDeclaration"), Action(u"miOpenModule")});
    m_editorMenu->addMenu(u"Комментировать"_s)
        ->addActions({Action(u"miComment"), Action(u"miUncomment"), Action(u"miInvertComment")});
    m_closeTimer->setInterval(10);
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        if (m_active && m_active->ProgId() == m_closingProg && !m_active->IsModified()) {
            m_closeTimer->stop();
            CloseTab(tcMain->currentIndex());
        }
    });
    m_peers->OnPeerLost = [this](int) { HostWasLost(); };
    auto* saver = new TFormSaver(this, u"UlxDebug"_s);
    saver->OnLoad = [this](TStream& stream) { LoadState(stream); };
    saver->OnSave = [this](TStream& stream) { SaveState(stream); };
    saver->Load();
    RefreshCommands();
}

TfmUlxDebugger::~TfmUlxDebugger() = default;

QAction* TfmUlxDebugger::Action(QStringView name) const {
    return findChild<QAction*>(name.toString());
}

void TfmUlxDebugger::BuildActions() {
    const auto make = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    make({u"tbCompile", u"Компиляция", u"run-build", u"", u"Компиляция (Ctrl+F9)"},
         [this] { Compile(); });
    make({u"tbRun", u"Выполнить", u"media-playback-start", u"", u"Выполнить (F9)"},
         [this] { RunMode(RunMode::Run); });
    make({u"tbTrace", u"Пошаговое выполнение", u"debug-step-into", u"",
          u"Пошаговое выполнение (F7)"},
         [this] {
             RunMode(m_active && pnAsm->hasFocus() ? RunMode::StepInstruction : RunMode::TraceInto);
         });
    make({u"tbPause", u"Пауза", u"media-playback-pause"}, [this] { Post(DebugMessage::Pause); });
    make({u"tbStop", u"Остановить процесс", u"media-playback-stop", u"",
          u"Остановить процесс (Ctrl+F2)"},
         [this] {
             Post(DebugMessage::Stop);
             m_stack.clear();
             lbCallStack->clear();
         });
    QAction* profile = make(
        {u"tbProfile", u"Профайлинг кода", u"office-chart-line", u"", u"Профайлинг кода", true},
        {});
    connect(profile, &QAction::toggled, this,
            [this](bool down) { Guard([&] { ToggleProfile(down); }); });
    make(
        {u"tbSave", u"Сохранить программу", u"document-save", u"", u"Сохранить программу (Ctrl+S)"},
        [this] {
            if (m_active)
                Post(DebugMessage::Save, m_active->ProgId());
        });
    make({u"tbWatches", u"Окно просмотра значений", u"view-list-details", u"",
          u"Окно просмотра значений (Ctrl+F7)"},
         [this] { ShowWatches(); });
    make({u"tbHelp", u"Справка", u"help-contents", u"", u"Справка о функциях и объектах (F1)"},
         [this] { Post(DebugMessage::Help, m_active ? m_active->ProgId() : 0); });
    make({u"tbtnHistoryBack", u"Назад", u"go-previous"}, [this] { m_navigation.Back(); });
    make({u"tbtnHistoryNext", u"Вперёд", u"go-next"}, [this] { m_navigation.Next(); });

    make({u"miLoadFile", u"Загрузить из файла ...", u"document-open"}, [this] { LoadFromFile(); });
    make({u"miSaveFile", u"Сохранить в файл ...", u"document-save-as"}, [this] { SaveToFile(); });
    make({u"miExportXml", u"Экспорт в XML файл ...", u"document-export"}, [this] {
        if (m_active)
            Post(DebugMessage::ExportXml, m_active->ProgId(), static_cast<int>(winId()));
    });
    make({u"miNew", u"Создать новую", u"document-new"}, [this] { Post(DebugMessage::NewProgram); });
    make({u"miOpen", u"Открыть программу ...", u"document-open-folder"},
         [this] { Post(DebugMessage::OpenProgram); });
    make({u"miProperties", u"Свойства", u"document-properties"}, [this] { ShowProperties(); });
    make({u"miCloseProgram", u"Закрыть программу", u"document-close"},
         [this] { CloseActiveByUser(); });
    make({u"miFormat", u"Форматировать", u"format-indent-more"}, [this] { m_listing.Format(); });
    make({u"miCopyHtml", u"Копировать как текст с HTML-тегами", u"edit-copy"},
         [this] { m_listing.CopyHtml(false); });
    make({u"miCopyFragment", u"Копировать как фрагмент HTML", u"edit-copy"},
         [this] { m_listing.CopyHtml(true); });
    make({u"miStructure", u"Структура", u"", u"F11", u"", true},
         [this] { ShowPane(PaneStructure, Action(u"miStructure")->isChecked()); });
    make({u"miAsm", u"Ассемблер", u"", u"Ctrl+Alt+C", u"", true},
         [this] { ShowPane(PaneAsm, Action(u"miAsm")->isChecked()); });
    make({u"miCallStack", u"Стек вызовов", u"", u"Ctrl+Alt+S", u"", true},
         [this] { ShowPane(PaneCallStack, Action(u"miCallStack")->isChecked()); });
    make({u"miValues", u"Значения переменных", u"", u"", u"", true}, {})->setChecked(true);
    make({u"miFunctionInfo", u"Информация о функция", u"", u"", u"", true}, {})->setChecked(true);
    make({u"miTabsInRow", u"Закладки в ряд", u"", u"", u"", true}, [this] {
        ArrangeTabs();
    })->setChecked(true);
    make({u"miFindDeclaration", u"Найти описание"}, [this] { m_navigation.FindDeclaration(); });
    make({u"miOpenModule", u"Открыть модуль под курсором"},
         [this] { m_navigation.OpenModuleUnderCursor(); });
    make({u"miComment", u"Комментировать"}, [this] { m_listing.Comment(TCommentAction::Comment); });
    make({u"miUncomment", u"Раскомментировать"},
         [this] { m_listing.Comment(TCommentAction::Uncomment); });
    make({u"miInvertComment", u"Инвертировать комментарий Ctrl+/"},
         [this] { m_listing.Comment(TCommentAction::Invert); });
    make({u"miCloseTab", u"Закрыть активную вкладку"}, [this] { CloseActiveByUser(); });
    make({u"miCloseOthers", u"Закрыть все, кроме активной"}, [this] { CloseOthers(); });
    make({u"miTrayClose", u"Закрыть"},
         [this] { Post(DebugMessage::Close, m_active ? m_active->ProgId() : 0); });
    make({u"miTrayKill", u"Закрыть (Аварийно)"}, [this] {
        Post(DebugMessage::Close, m_active ? m_active->ProgId() : 0);
        QCoreApplication::exit(1);
    });
    make({u"miTrayReset", u"Сбросить кеш"},
         [this] { Post(DebugMessage::ResetCache, m_active ? m_active->ProgId() : 0); });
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

    tvMap = new QTreeWidget;
    tvMap->setObjectName(u"tvMap"_s);
    tvMap->setHeaderHidden(true);
    connect(tvMap, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int line = item->data(0, Qt::UserRole).toInt();
        if (m_active && line != 0) {
            m_active->GoToLine(line);
            m_active->setFocus();
        }
    });
    connect(tvMap, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_active && item)
            m_active->SelectedNodeLine = item->data(0, Qt::UserRole).toInt();
    });
    tvMap->installEventFilter(this);
    lbCallStack = new QListWidget;
    lbCallStack->setObjectName(u"lbCallStack"_s);
    connect(lbCallStack, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = lbCallStack->row(item);
        if (row < 0 || row >= static_cast<int>(m_stack.size()))
            return;
        const auto& frame = m_stack[row];
        TDebugEditor* editor = FindEditor(frame.ProgId);
        if (!editor)
            return;
        tcMain->setCurrentWidget(editor);
        editor->GoToLine(row == 0 || frame.Line == -1 ? editor->ExecLine() : frame.Line);
        editor->setFocus();
    });
    auto* mapSplit = new QSplitter(Qt::Vertical);
    mapSplit->addWidget(tvMap);
    mapSplit->addWidget(lbCallStack);
    pMap = mapSplit;
    pMap->setObjectName(u"pMap"_s);
    pMap->hide();
    tvMap->hide();
    lbCallStack->hide();

    tcMain = new QTabWidget;
    tcMain->setObjectName(u"tcMain"_s);
    tcMain->setMinimumHeight(100);
    tcMain->setDocumentMode(true);
    connect(tcMain, &QTabWidget::currentChanged, this, [this] { Guard([this] { TabChanged(); }); });
    tcMain->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tcMain->tabBar(), &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (tcMain->count() == 0)
            return;
        QMenu menu;
        menu.addActions({Action(u"miCloseTab"), Action(u"miCloseOthers")});
        Action(u"miCloseOthers")->setEnabled(tcMain->count() > 1);
        menu.exec(tcMain->tabBar()->mapToGlobal(at));
    });

    pnAsm = new QPlainTextEdit;
    pnAsm->setObjectName(u"pnAsm"_s);
    pnAsm->setReadOnly(true);
    pnAsm->setLineWrapMode(QPlainTextEdit::NoWrap);
    pnAsm->hide();
    lbMessages = new QListWidget;
    lbMessages->setObjectName(u"lbMessages"_s);
    lbMessages->setMinimumHeight(30);
    lbMessages->hide();
    connect(lbMessages, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = lbMessages->row(item);
        if (!m_active || row < 0 || row >= static_cast<int>(m_active->Problems().size()))
            return;
        const TCompileProblem& problem = m_active->Problems()[row];
        m_active->SelectRange(problem.StartPos, problem.EndPos);
        m_active->GotoLine(problem.Line);
        m_active->setFocus();
    });

    auto* editorSplit = new QSplitter(Qt::Horizontal);
    editorSplit->addWidget(tcMain);
    editorSplit->addWidget(pnAsm);
    editorSplit->setStretchFactor(0, 1);
    auto* messageSplit = new QSplitter(Qt::Vertical);
    messageSplit->addWidget(editorSplit);
    messageSplit->addWidget(lbMessages);
    messageSplit->setStretchFactor(0, 1);
    messageSplit->setSizes({500, 100});
    auto* mainSplit = new QSplitter(Qt::Horizontal);
    mainSplit->setObjectName(u"spMap"_s);
    mainSplit->addWidget(pMap);
    mainSplit->addWidget(messageSplit);
    mainSplit->setStretchFactor(1, 1);
    mainSplit->setSizes({180, 700});
    setCentralWidget(mainSplit);

    const int widths[] = {70, 250, 60, 50, 50};
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setObjectName(u"Panel%1"_s.arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        if (i == 0)
            m_panels[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(m_panels[i], i == 4 ? 1 : 0);
    }
}

void TfmUlxDebugger::BuildMenus() {
    const bool hasTray = QSystemTrayIcon::isSystemTrayAvailable();
    QList<QAction*> file{Action(u"miLoadFile"),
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
    if (!hasTray)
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

void TfmUlxDebugger::BuildTray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(windowIcon(), this);
    m_tray->setToolTip(u"Отладка программ"_s);
    auto* menu = new QMenu(this);
    menu->addActions(
        {Action(u"miTrayKill"), Separator, Action(u"miTrayClose"), Action(u"miTrayReset")});
    m_tray->setContextMenu(menu);
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger)
                    BringToFront();
            });
    m_tray->show();
}

TDebugEditor* TfmUlxDebugger::FindEditor(int progId) const {
    for (int i = 0; i < tcMain->count(); ++i)
        if (auto* editor = static_cast<TDebugEditor*>(tcMain->widget(i));
            editor->ProgId() == progId)
            return editor;
    return nullptr;
}

TDebugEditor* TfmUlxDebugger::FindEditorOrFail(int progId) const {
    if (TDebugEditor* editor = FindEditor(progId))
        return editor;
    throw Exception(NotFound(progId));
}

int TfmUlxDebugger::TabIndex(int progId) const {
    TDebugEditor* editor = FindEditor(progId);
    return editor ? tcMain->indexOf(editor) : -1;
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

// ---- tabs

TDebugEditor* TfmUlxDebugger::CreateTab(int progId, const QString& title, bool readOnly) {
    auto* editor = new TDebugEditor(progId);
    editor->SetResWords(ReservedWords());
    editor->SetReadOnly(readOnly);
    editor->SetLinesImages(m_lineImages);
    editor->SetPopupMenu(m_editorMenu);
    editor->OnChange = [this] { RefreshCommands(); };
    editor->OnChangePosition = [this] { RefreshCommands(); };
    editor->OnCustomize = [this] { Customize(); };
    editor->OnToggleBreakPoint = [this](scriptedit::TCustomEditor& each, int line) {
        Post(DebugMessage::BreakToggled, static_cast<TDebugEditor&>(each).ProgId(), line);
    };
    editor->OnKeyDown = [this, editor](QKeyEvent& event) {
        if (EditorKey(editor, &event))
            event.accept();
    };
    editor->OnLineHint = [this, editor](const QString& word) { LineHint(editor, word); };
    editor->OnMouseDown = [this](const QMouseEvent& event) {
        if (event.button() == Qt::LeftButton && event.modifiers() & Qt::ControlModifier)
            m_navigation.FindDeclaration();
    };
    editor->OnCompletionClosedBy = [this, editor](QChar c) {
        if (c == u'.')
            Post(DebugMessage::Completion, editor->ProgId());
    };
    // A chosen prompt such as "Сумма(Знач: Дробное)" inserts only its name.
    editor->OnCloseUpList = [](scriptedit::TCustomEditor&, TSafeStringList& items, int index) {
        if (index >= 0 && index < items.Count()) {
            QString text = items[index];
            qsizetype cut = text.indexOf(u'(');
            if (cut < 0)
                cut = text.indexOf(u':');
            if (cut >= 0)
                items.SetLine(index, text.left(cut).trimmed());
        }
        return false;
    };
    editor->OnGetLineImageIndex = [this](scriptedit::TCustomEditor& each, int line,
                                         const scriptedit::TLinesIndexMappingProc& mapping) {
        LineImage(static_cast<TDebugEditor&>(each), line, mapping);
    };
    ApplySettings(*editor);
    tcMain->addTab(editor, title);
    editor->MarkModified(false);
    return editor;
}

void TfmUlxDebugger::LineImage(TDebugEditor& editor, int line,
                               const scriptedit::TLinesIndexMappingProc& mapping) {
    QStringList texts;
    int kind = 3;
    for (const TCompileProblem& problem : editor.Problems()) {
        if (problem.Line != line)
            continue;
        texts.append(u"- "_s + WrapText(problem.Text, u"\r\n  "_s));
        kind = std::min(kind, static_cast<int>(problem.Kind));
    }
    if (kind < 3)
        mapping({kind}, texts.join(u"\r\n"_s));
}

void TfmUlxDebugger::RebuildRegions(bool recompile) {
    if (!m_active)
        return;
    if (recompile || m_structureOf != m_active->ProgId()) {
        m_structure = CompileStructure(m_active->Text());
        m_structureOf = m_active->ProgId();
    }
    RebuildFoldingRegions(m_active->Regions(), m_structure);
}

void TfmUlxDebugger::AfterOpen(TDebugEditor* editor) {
    tcMain->setCurrentWidget(editor);
    TabChanged();
    show();
    BringToFront();
    editor->setFocus();
}

void TfmUlxDebugger::OpenProgram(int progId, const QString& title, TStream* info, bool readOnly) {
    TDebugEditor* editor = FindEditor(progId);
    const bool isNew = !editor;
    if (isNew) {
        editor = CreateTab(progId, title, readOnly);
        if (info)
            editor->SetProgramLines(debugstream::ReadProgramLines(*info));
    }
    AfterOpen(editor);
    RebuildRegions(true);
    if (isNew && m_state.Settings.FoldOnOpen)
        editor->Regions().SetAllCollapsed(true);
}

void TfmUlxDebugger::OpenProgramEx(int progId, const QString& title, const QString& text,
                                   const Variant& guts, bool readOnly) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor) {
        editor = CreateTab(progId, title, readOnly);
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
        editor->SetProgramLines(lines);
        AfterOpen(editor);
        RebuildRegions(true);
        if (m_state.Settings.FoldOnOpen)
            editor->Regions().SetAllCollapsed(true);
        return;
    }
    AfterOpen(editor);
    RebuildRegions(true);
}

bool TfmUlxDebugger::ActivateProgram(int progId) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return false;
    tcMain->setCurrentWidget(editor);
    TabChanged();
    return m_active != nullptr;
}

void TfmUlxDebugger::ShowProgram(int progId) {
    if (TDebugEditor* editor = FindEditor(progId)) {
        if (editor != m_active)
            tcMain->setCurrentWidget(editor);
        show();
        BringToFront();
    }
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
    tcMain->setCurrentWidget(editor);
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
    m_status = status;
    if (status == DebugStatus::Idle) {
        m_stack.clear();
        lbCallStack->clear();
    }
    RefreshCommands();
}

void TfmUlxDebugger::ScrollToLine2(int progId, int line, int instruction) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return;
    if (line < 0) {
        editor->SetExecLine(-1);
        MarkAsmLine(*editor, -1);
        return;
    }
    tcMain->setCurrentWidget(editor);
    MarkAsmLine(*editor, instruction);
    editor->SetExecLine(line);
    if (lbCallStack->isVisible())
        Post(DebugMessage::CallStack);
    BringToFront();
}

void TfmUlxDebugger::ProgramTextState(int progId, QString& textBefore, QString& currentWord) {
    textBefore.clear();
    currentWord.clear();
    if (!m_active || m_active->ProgId() != progId)
        return;
    textBefore = m_active->GetTextBeforeCaret();
    const QString line = m_active->GetCaretLineText().left(m_active->CaretX());
    for (qsizetype i = line.size(); i-- > 0;)
        if (!line[i].isSpace()) {
            currentWord = line[i];
            break;
        }
}

void TfmUlxDebugger::DropDownPropList(int progId, const QString& listText) {
    if (m_active && m_active->ProgId() == progId)
        m_active->ShowCompletion(SplitLines(listText));
}

void TfmUlxDebugger::ActivateParamHint(int progId, const QString& hintText) {
    if (m_active && m_active->ProgId() == progId)
        m_active->ShowHintAtCaret(hintText);
}

void TfmUlxDebugger::ShowHint(int progId, const QString& hintText) {
    if (m_active && m_active->ProgId() == progId)
        m_active->ShowHintAtMouse(hintText);
}

void TfmUlxDebugger::ShowSymbolHint(int progId, const QString& kind, const QString& symbol,
                                    const QString& module, const QString& help) {
    if (!m_active || m_active->ProgId() != progId)
        return;
    const QString key = kind + u'\n' + symbol + u'\n' + module + u'\n' + help;
    if (key == m_lastSymbolHint && QToolTip::isVisible())
        return;
    m_lastSymbolHint = key;
    QString html = u"<nobr>"_s;
    if (!kind.isEmpty())
        html += u"<span style='color:gray'>"_s + kind.toHtmlEscaped() + u"</span> "_s;
    html += symbol.toHtmlEscaped();
    if (!module.isEmpty())
        html += u"<span style='color:gray'> - "_s + module.toHtmlEscaped() + u"</span>"_s;
    html += u"</nobr>"_s;
    if (!help.isEmpty())
        html += u"<br><i style='color:gray'>"_s + help.toHtmlEscaped() + u"</i>"_s;
    QToolTip::showText(QCursor::pos() + QPoint(0, 10), html, m_active);
}

bool TfmUlxDebugger::HelpConfirmation(const QString& moduleText, QString& selectText) {
    QDialog dialog(this);
    dialog.setWindowTitle(u"Справка по объекта и функциям"_s);
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItems(SplitLines(moduleText));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(520, 460);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            chosen.append(list->item(i)->text());
    selectText = chosen.join(u"\r\n"_s);
    return !chosen.isEmpty();
}

QString TfmUlxDebugger::GetProgramText(int progId) const {
    const TDebugEditor* editor = FindEditor(progId);
    return editor ? editor->Text() : QString();
}

QString TfmUlxDebugger::GetProgramTitle(int progId) const {
    const int index = TabIndex(progId);
    return index < 0 ? QString() : tcMain->tabText(index);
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
    ScrollToLine2(progId, line, -1);
    tessara::ShowError(message);
}

QString TfmUlxDebugger::GetCursorText(int progId) const {
    return m_navigation.CursorText(progId);
}

void TfmUlxDebugger::SetStatusText(int index, const QString& text) {
    if (index < 1 || index > 4)
        return;
    m_panels[index]->setText(text);
    if (index == 4 && m_active) {
        m_active->SourceName = text;
        RefreshCommands();
    }
}

void TfmUlxDebugger::ResetStatusText() {
    for (int i = 1; i <= 4; ++i)
        m_panels[i]->clear();
    if (m_active)
        m_panels[4]->setText(m_active->SourceName);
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
    m_active = nullptr;
    while (tcMain->count() > 0) {
        QWidget* editor = tcMain->widget(0);
        tcMain->removeTab(0);
        Guard([&] { delete editor; });
    }
    RefreshCommands();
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
    CloseTab(TabIndex(progId));
}

void TfmUlxDebugger::ResetMessages(int progId) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return;
    editor->Problems().clear();
    editor->viewport()->update();
    if (editor == m_active)
        FillMessages();
}

void TfmUlxDebugger::AddCompileMessage(int progId, TCompileMessageKind kind, int startPos,
                                       int endPos, const QString& message) {
    TDebugEditor* editor = FindEditor(progId);
    if (!editor)
        return;
    editor->Problems().push_back(
        {kind, message, startPos, endPos, LineOfOffset(editor->LineTexts(), startPos)});
    editor->viewport()->update();
    if (editor == m_active)
        FillMessages();
}

void TfmUlxDebugger::SetAsmText(int progId, const QString& text) {
    if (TDebugEditor* editor = FindEditor(progId)) {
        editor->AsmText = text;
        if (editor == m_active)
            pnAsm->setPlainText(text);
    }
}

void TfmUlxDebugger::DoFunctionCall(const QString& caption) {
    m_stack.insert(m_stack.begin(), {0, 0, caption});
    lbCallStack->insertItem(0, caption);
}

void TfmUlxDebugger::DoFunctionReturn() {
    if (m_stack.empty())
        return;
    m_stack.erase(m_stack.begin());
    delete lbCallStack->takeItem(0);
    if (!m_stack.empty())
        m_stack.front().Line = -1;
}

void TfmUlxDebugger::SetFunctionCallAddress(int progId, int line) {
    if (!m_stack.empty()) {
        m_stack.front().ProgId = progId;
        m_stack.front().Line = line;
    }
}

void TfmUlxDebugger::SetProperties(int progId, const TProgramProperties& properties) {
    if (TDebugEditor* editor = FindEditor(progId))
        editor->Properties = properties;
}

void TfmUlxDebugger::SetData(int id, TStream* data) {
    if (!data)
        return;
    if (id == DebugMessage::CallStack) {
        FillCallStack(*data);
    } else if (id == DebugMessage::ProfileOff) {
        TfrmProfDlg dialog(LoadProfile(debugstream::ReadProfile(*data)), this);
        dialog.exec();
    }
}

void TfmUlxDebugger::FillCallStack(TStream& stream) {
    const debugstream::TCallStack stack = debugstream::ReadCallStack(stream);
    m_stack = stack.Frames;
    lbCallStack->clear();
    for (const auto& frame : m_stack) {
        lbCallStack->addItem(frame.Caption);
        // A caption wider than the list shows whole in its hint.
        if (lbCallStack->fontMetrics().horizontalAdvance(frame.Caption) > lbCallStack->width() - 4)
            lbCallStack->item(lbCallStack->count() - 1)->setToolTip(frame.Caption);
    }
    if (stack.Damaged) {
        lbCallStack->insertItem(0, u"STACK ERROR"_s);
        m_stack.insert(m_stack.begin(), {0, -1, u"STACK ERROR"_s});
    }
}

void TfmUlxDebugger::MarkAsmLine(TDebugEditor& editor, int instruction) {
    const int line = editor.MarkInstruction(instruction);
    if (&editor != m_active)
        return;
    QList<QTextEdit::ExtraSelection> marks;
    if (line >= 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(pnAsm->document()->findBlockByNumber(line));
        mark.format.setBackground(QColor(190, 205, 255));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
        pnAsm->setTextCursor(mark.cursor);
    }
    pnAsm->setExtraSelections(marks);
}

void TfmUlxDebugger::TabChanged() {
    TDebugEditor* selected = static_cast<TDebugEditor*>(tcMain->currentWidget());
    m_active = selected;
    if (m_active) {
        m_active->setFocus();
        m_panels[4]->setText(m_active->SourceName);
        pnAsm->setPlainText(m_active->AsmText);
    } else {
        pnAsm->clear();
    }
    FillMessages();
    RefreshCommands();
}

void TfmUlxDebugger::FillMessages() {
    lbMessages->clear();
    if (m_active) {
        for (const TCompileProblem& problem : m_active->Problems())
            lbMessages->addItem(
                u"%1 %2: %3"_s.arg(KindText(problem.Kind)).arg(problem.Line + 1).arg(problem.Text));
    }
    ShowPane(PaneMessages, lbMessages->count() > 0);
}

void TfmUlxDebugger::CloseTab(int index) {
    if (index >= 0 && index < tcMain->count()) {
        QWidget* editor = tcMain->widget(index);
        if (editor == m_active)
            m_active = nullptr;
        tcMain->blockSignals(true);
        tcMain->removeTab(index);
        tcMain->blockSignals(false);
        delete editor;
        if (!m_active && tcMain->count() > 0) {
            tcMain->setCurrentIndex(index == 0 ? 0 : index - 1);
            TabChanged();
        } else if (!m_active) {
            TabChanged();
        }
    }
    RefreshCommands();
}

void TfmUlxDebugger::CloseActiveByUser() {
    if (!m_active)
        return;
    if (m_active->IsModified()) {
        const Button answer = AskYesNoCancel(
            u"Сохранить изменения для \"%1\"?"_s.arg(tcMain->tabText(tcMain->currentIndex())));
        if (answer == Button::Cancel)
            return;
        if (answer == Button::Yes) {
            if (m_hostLost) {
                SaveToFile();
                if (m_active->IsModified())
                    return;
            } else {
                Post(DebugMessage::Save, m_active->ProgId());
            }
        } else {
            m_active->MarkModified(false);
        }
    }
    const int progId = m_active->ProgId();
    m_navigation.ForgetProgram(progId);
    m_closingProg = progId;
    m_closeTimer->start();
    RefreshCommands();
}

void TfmUlxDebugger::CloseOthers() {
    // A modified tab stays open: it is closed by itself, with the question whether to save.
    for (int i = tcMain->count(); i-- > 0;) {
        auto* editor = static_cast<TDebugEditor*>(tcMain->widget(i));
        if (editor != m_active && !editor->IsModified()) {
            tcMain->removeTab(i);
            delete editor;
        }
    }
    RefreshCommands();
}

void TfmUlxDebugger::RefreshCommands() {
    const bool active = m_active != nullptr;
    const auto enable = [this](QStringView name, bool on) { Action(name)->setEnabled(on); };
    const bool writable = active && !m_active->ReadOnly();
    enable(u"tbSave", active && m_active->IsModified());
    for (const auto name : {u"tbCompile", u"tbProfile", u"tbWatches", u"miSaveFile",
                            u"miCloseProgram", u"miProperties", u"miCopyHtml", u"miCopyFragment",
                            u"miCloseTab", u"miFindDeclaration", u"miOpenModule"})
        enable(name, active);
    // A read-only program changes only through the host or after the unlock.
    for (const auto name :
         {u"miLoadFile", u"miFormat", u"miComment", u"miUncomment", u"miInvertComment"})
        enable(name, writable);
    enable(u"miExportXml", active && !m_active->SourceName.trimmed().isEmpty());
    const bool canRun = m_status == DebugStatus::Idle || m_status == DebugStatus::Paused;
    enable(u"tbRun", active && canRun);
    enable(u"tbTrace", active && canRun);
    enable(u"tbPause", active && m_status == DebugStatus::Running);
    enable(u"tbStop",
           active && (m_status == DebugStatus::Running || m_status == DebugStatus::Paused));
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
    m_watchesWindow->SetScope(active ? m_active->ProgId() : 0);
    if (!active)
        m_watchesWindow->hide();
    m_panels[0]->setText(
        active ? u"%1: %2"_s.arg(m_active->CaretY() + 1).arg(m_active->CaretX() + 1) : QString());
    for (int i = 0; i < tcMain->count(); ++i) {
        const bool modified = static_cast<TDebugEditor*>(tcMain->widget(i))->IsModified();
        tcMain->setTabIcon(i, modified ? QIcon::fromTheme(u"document-edit"_s) : QIcon());
    }
    RefreshStructure();
}

void TfmUlxDebugger::RefreshStructure() {
    if (!tvMap->isVisible())
        return;
    if (!m_active) {
        tvMap->clear();
        m_structureProg = 0;
        return;
    }
    if (m_structureProg == m_active->ProgId())
        return;
    m_structureProg = m_active->ProgId();
    FillStructureTree(*tvMap, m_active->Text(), m_active->SelectedNodeLine);
}

void TfmUlxDebugger::ArrangeTabs() {
    // The tab bar has one row: in a row the tabs scroll; otherwise they all stay in sight with
    // their captions shortened.
    const bool inRow = Action(u"miTabsInRow")->isChecked();
    tcMain->tabBar()->setUsesScrollButtons(inRow);
    tcMain->tabBar()->setElideMode(inRow ? Qt::ElideNone : Qt::ElideRight);
}

void TfmUlxDebugger::ShowPane(int pane, bool show) {
    switch (pane) {
    case PaneStructure:
        tvMap->setVisible(show);
        if (show) {
            m_structureProg = 0;
            pMap->show();
            RefreshStructure();
            tvMap->setFocus();
        } else if (m_active) {
            m_active->setFocus();
        }
        break;
    case PaneMessages:
        lbMessages->setVisible(show);
        break;
    case PaneAsm:
        pnAsm->setVisible(show);
        break;
    case PaneCallStack:
        lbCallStack->setVisible(show);
        if (show) {
            pMap->show();
            Post(DebugMessage::CallStack);
        }
        break;
    }
    pMap->setVisible(tvMap->isVisibleTo(pMap) || lbCallStack->isVisibleTo(pMap));
    if (QAction* toggle = Action(pane == PaneStructure ? u"miStructure"
                                 : pane == PaneAsm     ? u"miAsm"
                                                       : u"miCallStack");
        pane != PaneMessages)
        toggle->setChecked(show);
}

void TfmUlxDebugger::ShowWatches() {
    if (!Action(u"tbWatches")->isEnabled())
        return;
    m_watchesWindow->show();
    m_watchesWindow->raise();
    Post(DebugMessage::RefreshWatches, m_active ? m_active->ProgId() : 0, 0);
}

void TfmUlxDebugger::BringToFront() {
    if (isHidden())
        show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (m_active)
        m_active->setFocus();
}

// ---- keys

bool TfmUlxDebugger::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"tbPanel") {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && mouse->modifiers() & Qt::ShiftModifier) {
            Guard([this] { Unlock(); });
            return true;
        }
    }
    // Right on a node without children goes back to the program.
    if (event->type() == QEvent::KeyPress && watched == tvMap && m_active &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right && tvMap->currentItem() &&
        tvMap->currentItem()->childCount() == 0) {
        m_active->setFocus();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmUlxDebugger::keyPressEvent(QKeyEvent* event) {
    if (m_active && EditorKey(nullptr, event))
        return;
    QMainWindow::keyPressEvent(event);
}

bool TfmUlxDebugger::EditorKey(TDebugEditor* editor, QKeyEvent* event) {
    const auto mods =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event->key();
    const auto trigger = [this](QStringView name) {
        if (QAction* action = Action(name); action->isEnabled())
            action->trigger();
        return true;
    };
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Tab:
            if (tcMain->count())
                tcMain->setCurrentIndex((tcMain->currentIndex() + 1) % tcMain->count());
            return true;
        case Qt::Key_S:
            return trigger(u"tbSave");
        case Qt::Key_F2:
            return trigger(u"tbStop");
        case Qt::Key_F4:
            CloseActiveByUser();
            return true;
        case Qt::Key_F9:
            return trigger(u"tbCompile");
        case Qt::Key_F7:
            if (Action(u"tbWatches")->isEnabled() && m_active) {
                const QString selected = m_active->SelAvail() ? m_active->GetSelText() : QString();
                if (!selected.isEmpty())
                    m_watches.push_back({NewWatchId(), m_active->ProgId(), true, selected, {}});
                ShowWatches();
            }
            return true;
        default:
            break;
        }
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Backtab) {
        if (tcMain->count())
            tcMain->setCurrentIndex((tcMain->currentIndex() + tcMain->count() - 1) %
                                    tcMain->count());
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_F1:
            return trigger(u"tbHelp");
        case Qt::Key_F4:
            RunToCursor();
            return true;
        case Qt::Key_F6:
            return trigger(u"tbPause");
        case Qt::Key_F7:
            RunMode(pnAsm->hasFocus() ? RunMode::StepInstruction : RunMode::TraceInto);
            return true;
        case Qt::Key_F8:
            RunMode(pnAsm->hasFocus() ? RunMode::StepInstruction : RunMode::StepOver);
            return true;
        case Qt::Key_F9:
            RunMode(RunMode::Run);
            return true;
        default:
            break;
        }
    }
    if (!editor)
        return false;
    // Keys of the program editor. Those that change the text do nothing while it is read-only.
    const bool writable = !editor->ReadOnly();
    if (mods == Qt::ControlModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (writable) {
                const QString line = editor->GetCaretLineText();
                const auto text = line.indexOf(QRegularExpression(u"\\S"_s));
                const QString indent = line.left(text < 0 ? line.size() : text);
                editor->MoveCaret(editor->CaretX() + 1, editor->CaretY(), false);
                const int first = editor->CaretY();
                editor->InsertText(u"начало\r\n"_s + indent + u"  \r\n"_s + indent + u"конец;"_s,
                                   false);
                editor->GoToLine(first + 1, static_cast<int>(indent.size()) + 2);
            }
            return true;
        }
        if (key == Qt::Key_Space) {
            if (m_active)
                Post(DebugMessage::Completion, m_active->ProgId());
            return true;
        }
        if (key == Qt::Key_Slash) {
            if (writable)
                m_listing.Comment(TCommentAction::Invert);
            return true;
        }
        static const std::pair<int, const char16_t*> inserts[] = {
            {Qt::Key_Semicolon, u":"}, {Qt::Key_Equal, u" := "},    {Qt::Key_Comma, u"<"},
            {Qt::Key_Period, u">"},    {Qt::Key_BracketLeft, u"["}, {Qt::Key_BracketRight, u"]"},
        };
        for (const auto& [code, text] : inserts)
            if (key == code) {
                if (writable)
                    editor->InsertText(QString::fromUtf16(text), false);
                return true;
            }
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Space) {
        Post(DebugMessage::ParamHint, editor->ProgId());
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::AltModifier)) {
        static const std::pair<int, const char16_t*> inserts[] = {
            {Qt::Key_2, u"@"}, {Qt::Key_3, u"#"}, {Qt::Key_4, u"$"}};
        for (const auto& [code, text] : inserts)
            if (key == code) {
                if (writable)
                    editor->InsertText(QString::fromUtf16(text), false);
                return true;
            }
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Left && editor->CaretX() == 0 &&
        tvMap->isVisible()) {
        tvMap->setFocus();
        return true;
    }
    return false;
}

void TfmUlxDebugger::LineHint(TDebugEditor* editor, const QString& word) {
    if (m_status == DebugStatus::Idle && Action(u"miFunctionInfo")->isChecked()) {
        QString symbol = word;
        if (symbol.contains(u'(') && symbol.endsWith(u')'))
            symbol.truncate(symbol.indexOf(u'('));
        debugstream::TParameterList parameters;
        parameters.Add(u"ID"_s, editor->ProgId());
        parameters.Add(u"TextBefore"_s, editor->GetTextUpToHintWord());
        parameters.Add(u"Symbol"_s, symbol);
        if (!symbol.isEmpty())
            Queue(DebugMessage::FunctionHint, parameters);
    } else if (Action(u"miValues")->isChecked()) {
        const QString text = word.startsWith(u'.') ? editor->GetSelText() + word : word;
        m_navigation.RememberCursorText(editor->ProgId(), text);
        if (!text.isEmpty())
            Post(DebugMessage::ValueHint, editor->ProgId());
    }
}

// ---- commands

void TfmUlxDebugger::Compile() {
    if (!m_active)
        return;
    m_structureProg = 0;
    Post(DebugMessage::Compile, m_active->ProgId());
    RebuildRegions(true);
}

void TfmUlxDebugger::RunMode(int mode) {
    if (!m_active || !Action(u"tbRun")->isEnabled())
        return;
    Post(DebugMessage::Run, m_active->ProgId(), mode);
}

void TfmUlxDebugger::RunToCursor() {
    if (!m_active || !Action(u"tbRun")->isEnabled())
        return;
    Post(DebugMessage::RunToCursor, m_active->ProgId(), m_active->CaretY());
    Post(DebugMessage::Run, m_active->ProgId(), RunMode::Run);
}

void TfmUlxDebugger::ToggleProfile(bool down) {
    if (down)
        Post(DebugMessage::ProfileOn, m_status != DebugStatus::Running ? 1 : 0);
    else
        Post(DebugMessage::ProfileOff);
}

void TfmUlxDebugger::SaveToFile() {
    if (!m_active)
        return;
    TFileDialog dialog{.title = u"Сохранить в файл"_s,
                       .filter = u"файл программы (*.ulx)|*.ulx"_s,
                       .defaultExt = u"ulx"_s,
                       .fileName = tcMain->tabText(tcMain->currentIndex()) + u".ulx"_s};
    const QString path = dialog.Save();
    if (path.isEmpty())
        return;
    SaveFile(path, ToWin1251(m_active->Text()));
    if (m_hostLost)
        m_active->MarkModified(false);
}

void TfmUlxDebugger::LoadFromFile() {
    if (!m_active || m_active->ReadOnly())
        return;
    TFileDialog dialog{.title = u"Загрузить из файла"_s,
                       .filter = u"файл программы (*.ulx)|*.ulx"_s,
                       .defaultExt = u"ulx"_s};
    const QString path = dialog.Open();
    if (path.isEmpty())
        return;
    std::vector<debugstream::TProgramLine> lines;
    for (const QString& line : SplitLines(DecodeTextFile(ReadFile(path))))
        lines.push_back({0, line});
    m_active->SetProgramLines(lines);
    m_active->MarkModified(true);
    RebuildRegions(true);
    RefreshCommands();
}

void TfmUlxDebugger::ShowProperties() {
    if (m_active)
        TfmProperties(m_active->Properties, Action(u"miProperties")->text(), this).exec();
}

void TfmUlxDebugger::Unlock() {
    if (!m_active || !m_active->ReadOnly())
        return;
    const auto entered = InputSecret(u"Снятие блокировки"_s, u"Введите ключевое слово"_s);
    if (!entered)
        return;
    m_active->SetReadOnly(!IsUnlockKeyword(u"DebuggerKeyword"_s, entered->toUpper()));
    RefreshCommands();
}

// ---- settings

void TfmUlxDebugger::ApplySettings(TDebugEditor& editor) {
    const TDebuggerEditorSettings& s = m_state.Settings;
    scriptedit::TEditorStyle style;
    static_assert(sizeof(style) == sizeof(s.Scheme));
    std::memcpy(&style, s.Scheme.data(), sizeof(style));
    editor.SetColorScheme(style);
    scriptedit::TEditorConfiguration& configuration = editor.GetActiveConfiguration();
    QFont font(s.FontName, s.FontSize);
    font.setStyleHint(QFont::Monospace);
    configuration.SetFont(font);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base,
                     scriptedit::ToQColor(static_cast<scriptedit::TColor>(s.Background)));
    editor.setPalette(palette);
    editor.SetWrapMargin(s.WrapMargin);
    editor.SetCaretStyle(static_cast<scriptedit::TCustomEditorCaretStyle>(s.CaretStyle));
    const auto options = static_cast<scriptedit::TCustomEditorOptions>(
        scriptedit::eoUseCodeTemplates | scriptedit::eoSearchAndReplace | s.Options);
    editor.SetOptions(options);
    editor.SetGutterWidth(options & scriptedit::eoFolding ? 59 : 46);
    configuration.SetAlwaysShowRegion(s.AlwaysShowRegion);
    QStringList templates;
    for (const TCodeTemplate& each : s.Templates)
        if (each.Flag == 1)
            templates.append(each.Text);
    editor.SetCodeTemplates(templates);
    pnAsm->setFont(font);
    pnAsm->setPalette(palette);
}

void TfmUlxDebugger::SetSettings(const TDebuggerEditorSettings& settings) {
    m_state.Settings = settings;
    QFont font(settings.FontName, settings.FontSize);
    for (QWidget* list : std::initializer_list<QWidget*>{tvMap, lbCallStack, lbMessages}) {
        list->setFont(font);
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, scriptedit::ToQColor(
                                             static_cast<scriptedit::TColor>(settings.Background)));
        palette.setColor(QPalette::Text, scriptedit::ToQColor(static_cast<scriptedit::TColor>(
                                             settings.Scheme[SchemeIndex::FontColour])));
        list->setPalette(palette);
    }
    for (int i = 0; i < tcMain->count(); ++i)
        ApplySettings(*static_cast<TDebugEditor*>(tcMain->widget(i)));
}

void TfmUlxDebugger::Customize() {
    TfmStyle dialog(m_state.Settings, this);
    if (dialog.exec() == QDialog::Accepted)
        SetSettings(dialog.Settings());
}

void TfmUlxDebugger::LoadState(TStream& stream) {
    for (const int pane : {PaneStructure, PaneMessages, PaneAsm, PaneCallStack})
        ShowPane(pane, false);
    try {
        m_state = ReadDebuggerState(stream);
    } catch (const std::exception&) {
        m_state = {};
    }
    if (m_state.ReadVersion >= 2) {
        ShowPane(PaneStructure, m_state.Structure);
        ShowPane(PaneCallStack, m_state.CallStack);
        ShowPane(PaneAsm, m_state.Assembler);
    }
    Action(u"miValues")->setChecked(m_state.ValueHints);
    Action(u"miFunctionInfo")->setChecked(m_state.FunctionHints);
    Action(u"miTabsInRow")->setChecked(m_state.TabsInRow);
    ArrangeTabs();
    if (m_state.TreeWidth > 0)
        static_cast<QSplitter*>(centralWidget())->setSizes({m_state.TreeWidth, width()});
    SetSettings(m_state.Settings);
}

void TfmUlxDebugger::SaveState(TStream& stream) {
    m_state.Settings.WatchesVisible = m_watchesWindow->isVisible();
    m_state.ValueHints = Action(u"miValues")->isChecked();
    m_state.FunctionHints = Action(u"miFunctionInfo")->isChecked();
    m_state.TabsInRow = Action(u"miTabsInRow")->isChecked();
    m_state.Structure = Action(u"miStructure")->isChecked();
    m_state.CallStack = Action(u"miCallStack")->isChecked();
    m_state.Assembler = Action(u"miAsm")->isChecked();
    m_state.TreeWidth = pMap->width();
    stream.Clear();
    WriteDebuggerState(stream, m_state);
}

// ---- life

bool TfmUlxDebugger::HasModifiedPrograms() const {
    for (int i = 0; i < tcMain->count(); ++i)
        if (static_cast<TDebugEditor*>(tcMain->widget(i))->IsModified())
            return true;
    return false;
}

void TfmUlxDebugger::HostWasLost() {
    if (m_hostLost)
        return;
    m_hostLost = true;
    m_hostThread = 0;
    m_status = DebugStatus::Idle;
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
        // Without a tray nothing would bring a hidden window back.
        if (m_tray)
            hide();
        else
            showMinimized();
        m_navigation.Clear();
        return;
    }
    if (m_hostLost) {
        for (int i = 0; i < tcMain->count(); ++i) {
            auto* editor = static_cast<TDebugEditor*>(tcMain->widget(i));
            if (!editor->IsModified())
                continue;
            tcMain->setCurrentIndex(i);
            const Button answer =
                AskYesNoCancel(u"Сохранить изменения для \"%1\"?"_s.arg(tcMain->tabText(i)));
            if (answer == Button::Cancel ||
                (answer == Button::Yes && (SaveToFile(), editor->IsModified()))) {
                event->ignore();
                return;
            }
        }
    }
    m_navigation.Clear();
    event->accept();
    // A debugger that served a host does not end with its last window by itself.
    if (m_hostLost)
        QCoreApplication::quit();
}

} // namespace tessara::debugger
