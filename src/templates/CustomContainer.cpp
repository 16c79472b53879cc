#include "templates/CustomContainer.h"

#include "columnedit/model/AuditInfo.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MdiWindows.h"
#include "templates/AboutBox.h"
#include "templates/CustomPageEditor.h"
#include "templates/HelpFiles.h"
#include "templates/PageSwitcher.h"
#include "templates/RecentFiles.h"
#include "templates/TemplateFiles.h"
#include "templates/TmplParamsDlg.h"
#include "templates/WarningSwitches.h"
#include "templates/model/EditorTools.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QToolButton>

namespace tessara::templates {
namespace {

const QString EditorTitle = u"Редактор шаблонов"_s;

/// The items that need a page, in the order in which they are switched on.
constexpr QStringView TemplateItemNames[] = {
    u"miRefresh",   u"miSetClmFileName",      u"miShowClmFileName", u"miLoadClm",
    u"miSetSource", u"miEditClmSource",       u"miSaveAs",          u"miSave",
    u"miParams",    u"miShowParentTemplates",
};

/// The items that change the template, off while an attached document is read-only.
constexpr QStringView ChangingItemNames[] = {
    u"miRefresh",       u"miSetClmFileName", u"miLoadClm", u"miSetSource",
    u"miEditClmSource", u"miSaveAs",         u"miSave",
};

} // namespace

TCustomContainer::TCustomContainer(const QString& stateKey)
    : m_files(std::make_unique<TTemplateFiles>(*this)), m_stateKey(stateKey),
      m_mdi(new QMdiArea(this)) {
    setObjectName(u"TemplateEditor"_s);
    setWindowTitle(EditorTitle);
    m_mdi->setObjectName(u"MdiArea"_s);
    setCentralWidget(m_mdi);
    OpnDlg = {.filter =
                  u"Шаблоны (*.sts)|*.sts|Основной шаблон (*.clm)|*.clm|Все файлы (*.*)|*.*"_s,
              .stateKey = stateKey + u"\\OpnDlg"_s};
    SveDlg = {.filter = u"Шаблоны (*.sts)|*.sts|Все файлы (*.*)|*.*"_s,
              .defaultExt = u"sts"_s,
              .fileName = u"Шаблон"_s,
              .stateKey = stateKey + u"\\SveDlg"_s};
    BuildMenus();
    BuildStatus();
    QObject::connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        Guard([&] {
            for (TCustomPageEditor* page : PageWindows()) {
                if (!window || window->widget() != page)
                    page->FormDeactivate();
            }
            if (auto* page = window ? dynamic_cast<TCustomPageEditor*>(window->widget()) : nullptr)
                page->FormActivate();
        });
    });
    // The first start fits a small or scaled screen; later ones take the kept placement.
    if (const QScreen* shown = screen())
        resize(QSize(1200, 760).boundedTo(shown->availableGeometry().size() * 9 / 10));
    else
        resize(1200, 760);
}

TCustomContainer::~TCustomContainer() {
    m_switcher.reset();
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (auto* page = dynamic_cast<TCustomPageEditor*>(window->widget()))
            page->CloseByMain();
        delete window;
    }
}

void TCustomContainer::FormCreate() {
    m_switcher = std::make_unique<TPageSwitcher>(*m_mdi, [this] { m_params->hide(); });
    m_params = new TTmplParamsDlg(this, [this] { ParamsWindowClosed(); });
    CreateTemplateList();
    m_recent = std::make_unique<TRecentFiles>(
        *m_fileMenu, Action(u"miSeparator"), RecentPictures(),
        [this](const QString& name) { m_files->OpenFiles(name, false); });
    m_saver = new TFormSaver(this, m_stateKey, foPlacement | foSaveSplitters);
    m_saver->OnLoad = [this](TStream& stream) { FormSaverLoadForm(stream); };
    m_saver->OnSave = [this](TStream& stream) { FormSaverSaveForm(stream); };
    m_saver->Load();
    m_recent->FillMenu();
    DisableTemplateMenus();
}

std::vector<TRecentPicture> TCustomContainer::RecentPictures() {
    return {
        {u".MRT"_s, u"view-list-details"_s},         {u".STS"_s, u"x-office-spreadsheet"_s},
        {u".CLM"_s, u"view-split-left-right"_s},     {u".KIT"_s, u"package-x-generic"_s},
        {u".XLM"_s, u"document-edit-verify"_s},      {u".TMF"_s, u"document-new-from-template"_s},
        {u".EDS"_s, u"document-new-from-template"_s}};
}

QAction* TCustomContainer::Action(QStringView name) const {
    return findChild<QAction*>(name.toString());
}

void TCustomContainer::ForwardToPage(QStringView item, void (TCustomPageEditor::*command)()) {
    const QAction* action = Action(item);
    TCustomPageEditor* page = ActiveEditor();
    if (page && action && action->isEnabled())
        (page->*command)();
}

void TCustomContainer::BuildMenus() {
    auto action = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    QAction* miOpen =
        action({u"miOpen", u"Открыть", u"document-open", u"Ctrl+O", u"Открыть Ctrl+O"}, [this] {
            // The open template's folder first, else where the dialog was last used.
            if (const QString folder = ExtractFilePath(NativePath(FileName())); !folder.isEmpty())
                OpnDlg.initialDir = folder;
            const QString name = OpnDlg.Open();
            if (!name.isEmpty())
                m_files->OpenFiles(name, false);
        });
    QAction* miSaveAs = action({u"miSaveAs", u"Сохранить как...", u"document-save-as"},
                               [this] { m_files->Save(true); });
    QAction* miSave =
        action({u"miSave", u"Сохранить", u"document-save", u"Ctrl+S", u"Сохранить  Ctrl+S"},
               [this] { m_files->Save(false); });
    QAction* miSeparator = new QAction(this);
    miSeparator->setObjectName(u"miSeparator"_s);
    miSeparator->setSeparator(true);
    QAction* miExit =
        action({u"miExit", u"Выход", u"application-exit"}, [this] { m_files->Exit(); });
    m_fileMenu =
        MakeMenu(this, u"miFile", u"&Файл"_s, {miOpen, miSaveAs, miSave, miSeparator, miExit});

    using P = TCustomPageEditor;
    QAction* miRefresh = action({u"miRefresh", u"Перечитать настройки колонок", u"view-refresh",
                                 u"F5", u"Перечитать настройки колонок  F5"},
                                [this] { ForwardToPage(u"miRefresh", &P::tbRefreshClick); });
    QAction* miSetClmFileName =
        action({u"miSetClmFileName", u"Задать файл настроек колонок"},
               [this] { ForwardToPage(u"miSetClmFileName", &P::miSetClmFileNameClick); });
    QAction* miShowParentTemplates = action({u"miShowParentTemplates", u"Родительские шаблоны"},
                                            [this] { miShowParentTemplatesClick(); });
    QAction* miShowClmFileName = action({u"miShowClmFileName", u"Текущий файл настроек"}, [this] {
        ForwardToPage(u"miShowClmFileName", &P::miShowClmFileNameClick);
    });
    QAction* miLoadClm = action({u"miLoadClm", u"Загрузить файл настроек"},
                                [this] { ForwardToPage(u"miLoadClm", &P::miLoadClmClick); });
    QAction* miSetPath =
        action({u"miSetPath", u"Задать путь к clm-шаблонам"}, [this] { miSetPathClick(); });
    QAction* miSetSource = action({u"miSetSource", u"Задать источник..."},
                                  [this] { ForwardToPage(u"miSetSource", &P::miSetSourceClick); });
    QAction* miEditClmSource =
        action({u"miEditClmSource", u"Редактор набора файлов настроек..."},
               [this] { ForwardToPage(u"miEditClmSource", &P::miEditClmSourceClick); });
    const QList<QAction*> refreshItems = {miRefresh, miSetClmFileName, miShowClmFileName, miLoadClm,
                                          miSetPath, miSetSource,      miEditClmSource};
    QMenu* miTemplate =
        MakeMenu(this, u"miTemplate", u"&Шаблон"_s,
                 {miRefresh, miSetClmFileName, miShowParentTemplates, miShowClmFileName, miLoadClm,
                  miSetPath, miSetSource, miEditClmSource});

    m_warnings = std::make_unique<TWarningSwitches>(this);
    QAction* miShowToolBar =
        action({u"miShowToolBar", u"Стандартная панель", {}, {}, {}, true},
               [this] { m_toolBar->setVisible(Action(u"miShowToolBar")->isChecked()); });
    miShowToolBar->setChecked(true);
    QAction* miParams = action({u"miParams", u"Общие настройки", u"configure", {}, {}, true},
                               [this] { miParamsClick(); });
    QMenu* miSettings = MakeMenu(this, u"miSettings", u"&Настройки"_s,
                                 {m_warnings->Menu()->menuAction(), miShowToolBar, miParams});

    QMenu* miWindow = MakeWindowMenu(this, *m_mdi);
    QMenu* miMainHelp = MakeMenu(
        this, u"miMainHelp", u"Справка"_s,
        {action({u"miHelp", u"Вызов справки", u"help-contents", u"F1"}, [this] { miHelpClick(); }),
         action({u"miAbout", u"О программе", u"help-about"}, [this] { miAboutClick(); })});
    for (QMenu* menu : {m_fileMenu, miTemplate, miSettings, miWindow, miMainHelp})
        menuBar()->addMenu(menu);

    QAction* tbAddNewPage = action({u"tbAddNewPage", u"Создать новую страницу", u"document-new"},
                                   [this] { m_files->OpenFiles(DefaultClm, false); });
    QAction* tbNewDerived = action(
        {u"tbNewDerived", u"Создать наследованный шаблон", u"document-new-from-template"}, [this] {
            const QStringList parents = OpnDlg.OpenSeveral();
            if (parents.isEmpty() || (Modified() && !m_files->QuerySave()))
                return;
            m_files->OpenAnswered(parents.join(LineBreak), true);
        });
    QAction* tbTemplate =
        action({u"tbTemplate", u"Перечитать настройки колонок  F5", u"view-refresh"},
               [this] { ForwardToPage(u"miRefresh", &P::tbRefreshClick); });
    auto* pmRefresh = new QMenu(this);
    pmRefresh->setObjectName(u"pmRefresh"_s);
    pmRefresh->addActions(refreshItems);
    tbTemplate->setMenu(pmRefresh);
    QAction* tbCheck =
        action({u"tbCheck", u"Показать возможные ошибки в шаблоне", u"tools-check-spelling"},
               [this] { tbCheckClick(true); });
    QAction* tbParams =
        action({u"tbParams", u"Общие наcтройки", u"configure", {}, {}, true}, [this] {
            Action(u"miParams")->setChecked(Action(u"tbParams")->isChecked());
            tbParamsClick();
        });
    miOpen->setToolTip(u"Открыть Ctrl+O"_s);
    m_toolBar = MakeToolBar(u"tbMain", {tbAddNewPage, tbNewDerived, Separator, miOpen, miSaveAs,
                                        miSave, Separator, tbTemplate, tbCheck, tbParams});
    if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(tbTemplate)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    addToolBar(m_toolBar);
    for (QStringView name : TemplateItemNames)
        m_templateItems.append(Action(name));
}

void TCustomContainer::BuildStatus() {
    m_progress = new QProgressBar;
    m_progress->setObjectName(u"Progress"_s);
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    m_note = new QLabel;
    m_note->setObjectName(u"sbNote"_s);
    statusBar()->addWidget(m_note, 1);
    statusBar()->addPermanentWidget(m_progress);
}

void TCustomContainer::ShowNote(const QString& text) {
    m_note->setText(text);
}

void TCustomContainer::ShowProgress(int maximum) {
    m_progress->setRange(0, maximum);
    m_progress->setValue(1);
    m_progress->show();
}

void TCustomContainer::StepProgress(int position) {
    m_progress->setValue(position);
}

void TCustomContainer::HideProgress() {
    m_progress->setValue(m_progress->maximum());
    m_progress->hide();
}

TCustomPageEditor* TCustomContainer::CreateEditor() {
    auto* editor = new TCustomPageEditor(*this);
    editor->FormCreate();
    return editor;
}

QList<TCustomPageEditor*> TCustomContainer::PageWindows() const {
    QList<TCustomPageEditor*> pages;
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (auto* page = dynamic_cast<TCustomPageEditor*>(window->widget()))
            pages.append(page);
    }
    return pages;
}

QMdiSubWindow* TCustomContainer::SubWindowOf(const TCustomPageEditor& editor) const {
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (window->widget() == &editor)
            return window;
    }
    return nullptr;
}

void TCustomContainer::ActivatePage(TCustomPageEditor& editor) {
    if (QMdiSubWindow* window = SubWindowOf(editor))
        m_mdi->setActiveSubWindow(window);
}

TCustomPageEditor* TCustomContainer::FindPageWindow(int pageIndex) const {
    for (TCustomPageEditor* page : PageWindows()) {
        if (page->Page() && page->Page()->Page()->Order() == pageIndex)
            return page;
    }
    return nullptr;
}

void TCustomContainer::BuildEditors() {
    ClosePageWindows();
    for (int i = 0; i < m_templates->Count(); ++i)
        AddPage(m_templates->GetTemplate(i), m_templates->GetTemplate(i)->PageName);
    columnedit::AddAuditEntry(m_templates->Templates());
}

void TCustomContainer::AddPage(TCustomTemplate* page, const QString& name) {
    TCustomPageEditor* editor = CreateEditor();
    ++m_pageCount;
    DisableTemplateMenus();
    const QSize wanted = editor->size();
    QMdiSubWindow* window = m_mdi->addSubWindow(editor, editor->WindowButtons());
    window->setAttribute(Qt::WA_DeleteOnClose);
    try {
        if (page) {
            editor->LoadFromTemplate(dynamic_cast<TStaticTemplate*>(page), name, false);
        } else {
            TCustomTemplate* added = m_templates->Add();
            added->FileName = name;
            added->StdRound = true;
            added->DropZero = true;
            editor->LoadFromTemplate(dynamic_cast<TStaticTemplate*>(added),
                                     u"Шаблон_%1"_s.arg(m_pageCount), true);
        }
    } catch (...) {
        editor->CloseByMain();
        delete window;
        if (!page && m_templates->Count() > 0)
            m_templates->Delete(m_templates->Count() - 1);
        if (!PageWindows().isEmpty())
            EnableTemplateMenus();
        throw;
    }
    // Restored, the page window has the size its editor asks for, and at least the room that its
    // panels need to show their names; the frame would shrink it to the least that its layout
    // allows.
    window->resize(window->size().expandedTo(wanted).expandedTo(window->minimumSizeHint()));
    window->showMaximized();
    m_mdi->setActiveSubWindow(window);
    EnableTemplateMenus();
}

void TCustomContainer::OpenFile(const QString& name, bool join) {
    m_files->OpenFileDefault(name, join);
}

void TCustomContainer::ClosePageWindows() {
    for (QMdiSubWindow* window : m_mdi->subWindowList()) {
        if (auto* page = dynamic_cast<TCustomPageEditor*>(window->widget()))
            page->CloseByMain();
        window->hide();
        delete window;
    }
    // Without a page the page commands have nothing to work on, also after an open that failed.
    DisableTemplateMenus();
}

void TCustomContainer::CloseAll() {
    ClosePageWindows();
    m_module = nullptr;
}

void TCustomContainer::UpdateToolButtons() {
    Action(u"tbCheck")->setEnabled(Action(u"miSave")->isEnabled());
    Action(u"tbParams")->setEnabled(Action(u"miParams")->isEnabled());
    Action(u"tbTemplate")->setEnabled(Action(u"miRefresh")->isEnabled());
}

void TCustomContainer::CreateTemplateList() {
    SetTemplates(std::make_unique<TStaticList>([](const Ref<IZorTemplate>& page) {
        return std::make_unique<TStaticTemplate>(page, TModelLevel::Basic);
    }));
    m_templates->Templates()->SetReading(-1);
}

void TCustomContainer::EnableTemplateMenus() {
    for (QAction* item : m_templateItems)
        item->setEnabled(true);
    // The page order, when the program has it, needs a page to list.
    if (QAction* order = Action(u"tbSortPages"))
        order->setEnabled(true);
    if (m_module) {
        const bool readOnly = ModuleReadOnly();
        for (QStringView name : ChangingItemNames)
            Action(name)->setEnabled(!readOnly);
        // What the template commands add, when the program has them.
        for (QStringView name : {u"miOpen", u"tbJoinTemplates", u"tbSortPages"}) {
            if (QAction* command = Action(name))
                command->setEnabled(!readOnly);
        }
        if (auto* macros = findChild<QToolBar*>(u"tbCustom"_s, Qt::FindDirectChildrenOnly))
            macros->setEnabled(!readOnly);
    }
    tbParamsClick();
    UpdateToolButtons();
}

void TCustomContainer::DisableTemplateMenus() {
    for (QAction* item : m_templateItems)
        item->setEnabled(false);
    if (QAction* order = Action(u"tbSortPages"))
        order->setEnabled(false);
    UpdateToolButtons();
}

TCustomPageEditor* TCustomContainer::ActiveEditor() const {
    QMdiSubWindow* window = m_mdi->activeSubWindow();
    if (!window && !m_mdi->subWindowList().isEmpty())
        window = m_mdi->currentSubWindow();
    return window ? dynamic_cast<TCustomPageEditor*>(window->widget()) : nullptr;
}

void TCustomContainer::DeletePage() {
    TCustomPageEditor* page = ActiveEditor();
    if (!page || !page->Page())
        return;
    const int index = m_templates->IndexOf(page->Page());
    if (index >= 0)
        m_templates->Delete(index);
    SetModified(true);
    if (m_templates->Count() == 0)
        DisableTemplateMenus();
}

void TCustomContainer::SaveToFile(const QString& name) {
    m_files->SaveToFileDefault(name);
}

bool TCustomContainer::ModuleReadOnly() const {
    return m_module && m_module->ReadOnly();
}

void TCustomContainer::SetModified(bool value) {
    m_modified = value && !ModuleReadOnly();
    SetFileName(m_fileName);
}

void TCustomContainer::SetFileName(const QString& name) {
    m_fileName = name;
    // File dialogs start beside the template.
    setWindowFilePath(QDir::isAbsolutePath(NativePath(name)) ? NativePath(name) : QString());
    if (!name.isEmpty())
        setWindowTitle(m_modified ? name + u"*"_s : name);
    else
        setWindowTitle(m_modified ? EditorTitle + u"*"_s : EditorTitle);
    UpdateTitle();
}

void TCustomContainer::UpdateTitle() {
    // What the task bar shows for the program.
    setWindowIconText(m_fileName.isEmpty()
                          ? EditorTitle
                          : ExtractFileName(m_fileName) + u" - ["_s + EditorTitle + u"]"_s);
}

bool TCustomContainer::WarningEnabled(int flag) const {
    return m_warnings->WarningEnabled(flag);
}

QString TCustomContainer::GetIniFileName() const {
    return ProgramIniFileName();
}

void TCustomContainer::tbCheckClick(bool withSender) {
    const QList<TCustomPageEditor*> pages = PageWindows();
    ShowProgress(pages.size() + 1);
    NoErrors = true;
    ErrorReport.clear();
    try {
        if (OnCheckTemplateScripts)
            OnCheckTemplateScripts();
        for (int i = 0; i < pages.size(); ++i) {
            pages[i]->CheckScripts(withSender);
            StepProgress(i + 2);
        }
        if (withSender && !NoErrors)
            RussMessageDlg(u"Возможно в шаблоне присутствуют ошибки.\r\n"_s + ErrorReport,
                           MsgType::Information);
    } catch (...) {
        HideProgress();
        EventsChanged = ButtonsChanged = false;
        throw;
    }
    HideProgress();
    EventsChanged = ButtonsChanged = false;
}

void TCustomContainer::tbParamsClick() {
    TCustomPageEditor* page = ActiveEditor();
    if (!page)
        return;
    if (Action(u"tbParams")->isChecked()) {
        page->ParamsPanel().show();
        m_params->ShowPanel(&page->ParamsPanel());
    } else {
        page->ParamsPanel().hide();
        m_params->hide();
    }
}

void TCustomContainer::miParamsClick() {
    Action(u"tbParams")->setChecked(Action(u"miParams")->isChecked());
    tbParamsClick();
}

void TCustomContainer::ParamsWindowClosed() {
    if (TCustomPageEditor* page = ActiveEditor())
        page->DockParamsPanel();
}

void TCustomContainer::miHelpClick() {
    if (TCustomPageEditor* page = ActiveEditor())
        page->ShowPageHelp();
    else
        ShowHelp();
}

void TCustomContainer::miAboutClick() {
    ShowAboutBox(4);
}

void TCustomContainer::miShowParentTemplatesClick() {
    const Ref parent = m_templates->Templates()->Parent();
    if (!parent)
        throw Exception(u"Это самостоятельный шаблон"_s);
    QStringList files;
    for (const QString& line : SplitLines(parent->SourceText()))
        files.append(ExpandLongFileName(line));
    ShowMessageBox(u"Родительские шаблоны : %1%2"_s.arg(LineBreak, files.join(LineBreak)));
}

void TCustomContainer::miSetPathClick() {
    if (TCustomPageEditor* page = ActiveEditor()) {
        page->miSetPathClick();
        return;
    }
    ChooseClmFolder(CreateZorEditor());
}

bool TCustomContainer::AttachModule(const Ref<ITemplatesTextModule>& module) {
    return m_files->AttachDocument(module);
}

bool TCustomContainer::KeepPagesWithoutModule() {
    if (!m_modified)
        return false;
    m_module = nullptr;
    SetFileName({});
    if (QAction* page = Action(u"tbAddNewPage"))
        page->setVisible(true);
    if (!PageWindows().isEmpty())
        EnableTemplateMenus();
    return true;
}

bool TCustomContainer::QueryCloseModule() {
    if (!m_module || !m_modified)
        return true;
    // The question is about what the window shows, which may have been hidden.
    show();
    raise();
    activateWindow();
    return m_files->QuerySave();
}

void TCustomContainer::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    Guard([&] { mayClose = m_files->FormClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The host holds the editor: the window goes out of sight and comes back with its next
    // template.
    if (TCustomEditorObj::HostHolds()) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TCustomContainer::FormSaverLoadForm(TStream& stream) {
    m_recent->SetCommaText(stream.ReadString());
    if (stream.AtEnd())
        return;
    m_warnings->Load(stream);
    if (!stream.AtEnd()) {
        const bool shown = stream.Read<bool>();
        Action(u"miShowToolBar")->setChecked(shown);
        m_toolBar->setVisible(shown);
    }
}

void TCustomContainer::FormSaverSaveForm(TStream& stream) {
    stream.WriteString(m_recent->CommaText());
    m_warnings->Save(stream);
    stream.Write<bool>(Action(u"miShowToolBar")->isChecked());
}

} // namespace tessara::templates
