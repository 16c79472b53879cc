#include "debugger/window/ProgramTabs.h"

#include "debugger/window/MainWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "scriptedit/Completion.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace tessara::debugger {
namespace {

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

TProgramTabs::TProgramTabs(TfmUlxDebugger& window)
    : m_window(window), tcMain(new TRowsTabWidget), m_closeTimer(new QTimer(&window)),
      m_lineImages(new scriptedit::TLineImages(QSize(16, 16), &window)) {
    tcMain->setObjectName(u"tcMain"_s);
    tcMain->setMinimumHeight(100);
    tcMain->setDocumentMode(true);
    QObject::connect(tcMain, &QTabWidget::currentChanged, &window,
                     [this] { Guard([this] { Changed(); }); });
    tcMain->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        tcMain->tabBar(), &QWidget::customContextMenuRequested, &window, [this](QPoint at) {
            if (tcMain->count() == 0)
                return;
            QMenu menu;
            menu.addActions({m_window.Action(u"miCloseTab"), m_window.Action(u"miCloseOthers")});
            m_window.Action(u"miCloseOthers")->setEnabled(tcMain->count() > 1);
            menu.exec(tcMain->tabBar()->mapToGlobal(at));
        });
    for (const auto icon : {u"dialog-error", u"dialog-warning", u"dialog-information"})
        m_lineImages->Add(QIcon::fromTheme(QString::fromUtf16(icon)).pixmap(16));
    // A closing tab waits until the host has saved its program.
    m_closeTimer->setInterval(10);
    QObject::connect(m_closeTimer, &QTimer::timeout, &window, [this] {
        if (m_active && m_active->ProgId() == m_closingProg && !m_active->IsModified()) {
            m_closeTimer->stop();
            Close(tcMain->currentIndex());
        }
    });
}

void TProgramTabs::BuildMenus() {
    m_editorMenu = new QMenu(&m_window);
    m_editorMenu->addActions(
        {m_window.Action(u"miFindDeclaration"), m_window.Action(u"miOpenModule")});
    m_editorMenu->addMenu(u"Комментировать"_s)
        ->addActions({m_window.Action(u"miComment"), m_window.Action(u"miUncomment"),
                      m_window.Action(u"miInvertComment")});
}

int TProgramTabs::Count() const {
    return tcMain->count();
}

TDebugEditor* TProgramTabs::Editor(int index) const {
    return static_cast<TDebugEditor*>(tcMain->widget(index));
}

TDebugEditor* TProgramTabs::Find(int progId) const {
    for (int i = 0; i < tcMain->count(); ++i)
        if (TDebugEditor* editor = Editor(i); editor->ProgId() == progId)
            return editor;
    return nullptr;
}

TDebugEditor* TProgramTabs::FindOrFail(int progId) const {
    if (TDebugEditor* editor = Find(progId))
        return editor;
    throw Exception(u"Редактор не найден (ID=%1)"_s.arg(progId));
}

int TProgramTabs::IndexOf(int progId) const {
    TDebugEditor* editor = Find(progId);
    return editor ? tcMain->indexOf(editor) : -1;
}

QString TProgramTabs::Title(int progId) const {
    const int index = IndexOf(progId);
    return index < 0 ? QString() : tcMain->tabText(index);
}

QString TProgramTabs::ActiveTitle() const {
    return tcMain->tabText(tcMain->currentIndex());
}

bool TProgramTabs::HasModified() const {
    for (int i = 0; i < tcMain->count(); ++i)
        if (Editor(i)->IsModified())
            return true;
    return false;
}

TDebugEditor* TProgramTabs::Create(int progId, const QString& title, bool readOnly) {
    auto* editor = new TDebugEditor(progId);
    editor->SetResWords(ReservedWords());
    editor->SetReadOnly(readOnly);
    editor->SetLinesImages(m_lineImages);
    editor->SetPopupMenu(m_editorMenu);
    TfmUlxDebugger& window = m_window;
    editor->OnChange = [&window] { window.RefreshCommands(); };
    editor->OnChangePosition = [&window] { window.RefreshCommands(); };
    editor->OnCustomize = [&window] { window.Frame().Customize(); };
    editor->OnToggleBreakPoint = [&window](scriptedit::TCustomEditor& each, int line) {
        window.Post(DebugMessage::BreakToggled, static_cast<TDebugEditor&>(each).ProgId(), line);
    };
    editor->OnKeyDown = [&window, editor](QKeyEvent& event) {
        if (window.Keys().Handle(editor, event))
            event.accept();
    };
    editor->OnLineHint = [&window, editor](const QString& word) {
        window.Hints().LineHint(*editor, word);
    };
    editor->OnMouseDown = [&window, editor](const QMouseEvent& event) {
        if (event.button() != Qt::LeftButton || !(event.modifiers() & Qt::ControlModifier))
            return;
        // The press moves the caret only after this event, and the word sought is the one
        // clicked on.
        const QPoint at = event.position().toPoint();
        if (at.x() >= editor->GutterWidth())
            editor->MoveCaret(
                std::max(0, editor->ColumnAtX(at.x())),
                std::clamp(editor->LineAtY(at.y()), 0, std::max(0, editor->LineCount() - 1)),
                false);
        window.Navigation().FindDeclaration();
    };
    editor->OnCompletionClosedBy = [&window, editor](QChar c) {
        if (c == u'.')
            window.Post(DebugMessage::Completion, editor->ProgId());
    };
    editor->OnCloseUpList = scriptedit::InsertPromptName;
    editor->OnGetLineImageIndex = [this](scriptedit::TCustomEditor& each, int line,
                                         const scriptedit::TLinesIndexMappingProc& mapping) {
        LineImage(static_cast<TDebugEditor&>(each), line, mapping);
    };
    ApplySettings(*editor, m_window.Settings());
    tcMain->addTab(editor, title);
    editor->MarkModified(false);
    return editor;
}

void TProgramTabs::LineImage(TDebugEditor& editor, int line,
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

void TProgramTabs::RebuildRegions(bool recompile) {
    if (!m_active)
        return;
    if (recompile || m_structureOf != m_active->ProgId()) {
        m_structure = CompileStructure(m_active->Text());
        m_structureOf = m_active->ProgId();
    }
    RebuildFoldingRegions(m_active->Regions(), m_structure);
}

void TProgramTabs::AfterOpen(TDebugEditor* editor) {
    tcMain->setCurrentWidget(editor);
    Changed();
    m_window.show();
    m_window.BringToFront();
    editor->setFocus();
}

void TProgramTabs::Open(int progId, const QString& title, bool readOnly,
                        const std::function<std::vector<debugstream::TProgramLine>()>& lines) {
    TDebugEditor* editor = Find(progId);
    const bool isNew = !editor;
    if (isNew) {
        editor = Create(progId, title, readOnly);
        if (lines)
            editor->SetProgramLines(lines());
    }
    AfterOpen(editor);
    RebuildRegions(true);
    if (isNew && m_window.Settings().FoldOnOpen)
        editor->Regions().SetAllCollapsed(true);
}

bool TProgramTabs::Activate(int progId) {
    TDebugEditor* editor = Find(progId);
    if (!editor)
        return false;
    tcMain->setCurrentWidget(editor);
    Changed();
    return m_active != nullptr;
}

void TProgramTabs::Show(int progId) {
    if (TDebugEditor* editor = Find(progId)) {
        if (editor != m_active)
            tcMain->setCurrentWidget(editor);
        m_window.show();
        m_window.BringToFront();
    }
}

void TProgramTabs::Cycle(int step) {
    if (const int count = tcMain->count())
        tcMain->setCurrentIndex((tcMain->currentIndex() + count + step) % count);
}

void TProgramTabs::Changed() {
    m_active = static_cast<TDebugEditor*>(tcMain->currentWidget());
    if (m_active) {
        m_active->setFocus();
        m_window.ShowPanelText(4, m_active->SourceName);
    }
    m_window.Panes().ShowAsm(m_active ? m_active->AsmText : QString());
    m_window.Panes().FillMessages();
    m_window.RefreshCommands();
}

void TProgramTabs::Close(int index) {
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
            Changed();
        } else if (!m_active) {
            Changed();
        }
    }
    m_window.RefreshCommands();
}

void TProgramTabs::CloseActiveByUser() {
    if (!m_active)
        return;
    if (m_active->IsModified()) {
        const Button answer =
            AskYesNoCancel(u"Сохранить изменения для \"%1\"?"_s.arg(ActiveTitle()));
        if (answer == Button::Cancel)
            return;
        if (answer == Button::Yes) {
            if (m_window.HostLost()) {
                m_window.Files().SaveToFile();
                if (m_active->IsModified())
                    return;
            } else {
                m_window.Post(DebugMessage::Save, m_active->ProgId());
            }
        } else {
            m_active->MarkModified(false);
        }
    }
    const int progId = m_active->ProgId();
    m_window.Navigation().ForgetProgram(progId);
    m_closingProg = progId;
    m_closeTimer->start();
    m_window.RefreshCommands();
}

void TProgramTabs::CloseOthers() {
    // A modified tab stays open: it is closed by itself, with the question whether to save.
    for (int i = tcMain->count(); i-- > 0;) {
        TDebugEditor* editor = Editor(i);
        if (editor != m_active && !editor->IsModified()) {
            tcMain->removeTab(i);
            delete editor;
        }
    }
    m_window.RefreshCommands();
}

void TProgramTabs::CloseAll() {
    m_active = nullptr;
    while (tcMain->count() > 0) {
        QWidget* editor = tcMain->widget(0);
        tcMain->removeTab(0);
        Guard([&] { delete editor; });
    }
    m_window.RefreshCommands();
}

void TProgramTabs::Arrange(bool inRow) {
    tcMain->SetSeveralRows(!inRow);
}

void TProgramTabs::RefreshIcons() {
    for (int i = 0; i < tcMain->count(); ++i)
        tcMain->setTabIcon(i, Editor(i)->IsModified() ? QIcon::fromTheme(u"document-edit"_s)
                                                      : QIcon());
}

void TProgramTabs::ApplySettings(const TDebuggerEditorSettings& settings) {
    for (int i = 0; i < tcMain->count(); ++i)
        ApplySettings(*Editor(i), settings);
}

void TProgramTabs::ApplySettings(TDebugEditor& editor, const TDebuggerEditorSettings& s) {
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
    // The machine-code pane looks like the editors.
    m_window.Panes().SetEditorLook(font, palette);
}

} // namespace tessara::debugger
