#include "sheet/editor/SheetMainForm.h"

#include "platform/api/ReportTemplates.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MdiWindows.h"
#include "sheet/editor/NumberFormatsDlg.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/XLSTemplate.h"
#include "templates/AboutBox.h"
#include "templates/FileQuestions.h"
#include "templates/HelpFiles.h"
#include "templates/PageSwitcher.h"
#include "templates/RecentFiles.h"
#include "templates/TmplParamsDlg.h"
#include "templates/WarningSwitches.h"
#include "templates/model/EditorTools.h"
#include "templates/model/StaticTemplate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace tessara::sheet {
namespace {

const QString EditorCaption = u"Редактор шаблонов"_s;
const QString StateKey = u"Software\\tovena\\Tessara\\Editor"_s;

bool IsPackageName(const QString& name) {
    return name.endsWith(u".xlp", Qt::CaseInsensitive);
}

std::vector<templates::TRecentPicture> RecentPictures() {
    return {{u".CLM"_s, u"view-split-left-right"_s},
            {u".XLC"_s, u"x-office-spreadsheet"_s},
            {u".XLP"_s, u"package-x-generic"_s}};
}

} // namespace

const QList<templates::TWarningSwitches::TSwitch>& EditorWarnings() {
    static const QList<templates::TWarningSwitches::TSwitch> switches = {
        {u"miWarnCheckCols", u"Возможные ошибки в колонках", wrnxCheckCols},
        {u"miWarnClmNotFound", u"Не найден clm-файл", wrnxClmNotFound},
        {u"miWarnReadOnly", u"Сохранение шаблона, разрешенного только для чтения", wrnxReadOnly},
        {u"miWarnTableRow", u"Задание  табличной области", wrnxTableRow},
        {u"miWarnBeltBreak", u"Добавление разрыва после копируемой области", wrnxBeltBreak},
        {u"miWarnStyles", u"Конфликты стилей", wrnxStyles},
        {u"miWarnAutoHide", u"Автоопределение вывода колонок", wrnxAutoHide},
        {u"miWarnMoveCols", u"Вставка/удаление/перемещение колонок", wrnxMoveCols},
    };
    return switches;
}

namespace {

/// The copy is enabled whenever the original is.
void Follow(QAction& copy, QAction& original) {
    copy.setEnabled(original.isEnabled());
    QObject::connect(&original, &QAction::changed, &copy,
                     [&copy, &original] { copy.setEnabled(original.isEnabled()); });
}

/// The drop-down of the refresh button: the template menu's items again, each running and
/// enabled as its own, without the shortcuts that the menu already answers.
QMenu* TemplateDropDown(QMenu& templateMenu) {
    auto* pmRefresh = new QMenu(&templateMenu);
    pmRefresh->setObjectName(u"pmRefresh"_s);
    for (QAction* item : templateMenu.actions()) {
        QAction* copy = pmRefresh->addAction(item->icon(), item->text());
        copy->setObjectName(u"pm"_s + item->objectName().mid(2));
        QObject::connect(copy, &QAction::triggered, item, &QAction::trigger);
        Follow(*copy, *item);
    }
    return pmRefresh;
}

} // namespace

TSheetMainForm::TSheetMainForm() : m_mdi(new QMdiArea) {
    setObjectName(u"SheetMainForm"_s);
    setWindowTitle(EditorCaption);
    m_mdi->setObjectName(u"MdiArea"_s);
    setCentralWidget(m_mdi);
    OpnDlg.filter = u"Шаблоны (*.xlc)|*.xlc|Основной шаблон (*.clm)|*.clm|"
                    u"Пакетные шаблоны(*.xlp)|*.xlp|Все файлы (*.*)|*.*"_s;
    SaveSSDlg.filter = u"Шаблоны (*.sts)|*.sts|Все файлы (*.*)|*.*"_s;
    SaveSSDlg.defaultExt = u"*.sts"_s;
    SaveDlg.filter = u"Пакетные шаблоны(*.xlp)|*.xlp"_s;
    SaveDlg.defaultExt = u"*.xlp"_s;
    m_warnings = std::make_unique<templates::TWarningSwitches>(this, EditorWarnings());
    m_params = new templates::TTmplParamsDlg(this, [this] {
        for (TSheetTmpEditor* window : TemplateWindows())
            window->TakeBackParams();
        if (QAction* item = Action(u"miParams"))
            item->setChecked(false);
    });
    m_params->SetTag(templates::TTmplParamsDlg::Floating);
    // Ctrl+Tab steps through the pages; the parameters window of the old one closes first.
    m_switcher = std::make_unique<templates::TPageSwitcher>(*m_mdi, [this] { m_params->close(); });
    BuildMenus();
    statusBar()->setObjectName(u"sbNote"_s);
    m_progress = new QProgressBar;
    m_progress->setObjectName(u"Progress"_s);
    m_progress->setMaximumWidth(200);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    m_progressHide = new QTimer(this);
    m_progressHide->setSingleShot(true);
    QObject::connect(m_progressHide, &QTimer::timeout, m_progress, &QWidget::hide);
    m_recent = std::make_unique<templates::TRecentFiles>(
        *m_fileMenu, Action(u"miRecentPlace"), RecentPictures(),
        [this](const QString& name) { OpenRecentFile(name); });
    QObject::connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        Guard([&] {
            if (auto* window = sub ? dynamic_cast<TSheetTmpEditor*>(sub->widget()) : nullptr) {
                window->FormActivate();
                if (m_params->isVisible())
                    miParamsClick();
            }
            UpdateToolButtons();
        });
    });
    m_saver = new TFormSaver(this, StateKey, foPlacement | foSaveSplitters);
    m_saver->OnLoad = [this](TStream& stream) { FormSaverLoadForm(stream); };
    m_saver->OnSave = [this](TStream& stream) { FormSaverSaveForm(stream); };
    m_saver->Load();
    m_recent->FillMenu();
    resize(1200, 760);
    UpdateToolButtons();
}

TSheetMainForm::~TSheetMainForm() {
    m_switcher.reset();
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        delete sub;
}

QAction* TSheetMainForm::Action(QStringView name) const {
    return findChild<QAction*>(name.toString());
}

void TSheetMainForm::BuildMenus() {
    auto action = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    QAction* miOpen =
        action({u"miOpen", u"&Открыть", u"document-open", u"Ctrl+O", u"Открыть Ctrl+O"},
               [this] { FileOpenExecute(); });
    QAction* miSave =
        action({u"miSave", u"&Сохранить", u"document-save", u"Ctrl+S", u"Сохранить  Ctrl+S"},
               [this] { miSaveClick(); });
    QAction* miSavePackage =
        action({u"miSavePackage", u"Сохранить как пакет", u"package-x-generic"},
               [this] { miSavePackageClick(); });
    QAction* miSaveAll = action({u"miSaveAll", u"Сохранить все", u"document-save-all",
                                 u"Ctrl+Alt+S", u"Сохранить все  Ctrl+Alt+S"},
                                [this] { miSaveAllClick(); });
    QAction* miSaveAs =
        action({u"miSaveAs", u"Сохранить &как...", u"document-save-as", {}, u"Сохранить как..."},
               [this] { miSaveAsClick(); });
    QAction* miCloseAll =
        action({u"miCloseAll", u"Закрыть все", u"document-close"}, [this] { miCloseAllClick(); });
    QAction* miRecentPlace = new QAction(this);
    miRecentPlace->setObjectName(u"miRecentPlace"_s);
    miRecentPlace->setSeparator(true);
    QAction* miNewDerived = action(
        {u"miNewDerived", u"Создать наследованный шаблон", u"document-new-from-template"}, [this] {
            for (const QString& name : OpnDlg.OpenSeveral())
                OpenFile(name, true);
        });
    QAction* miExit = action({u"miExit", u"&Выход", u"application-exit"}, [this] { close(); });
    QAction* tbNewEmpty = action({u"tbNewEmpty", u"Создать новый шаблон", u"document-new"},
                                 [this] { tbNewEmptyClick(); });
    QAction* tbExportToSS =
        action({u"tbExportToSS", u"Экспортировать все шаблоны в шаблон для статических данных",
                u"document-export"},
               [this] { tbExportToSSClick(); });

    auto forward = [this](void (TSheetTmpEditor::*command)()) {
        return [this, command] { ForwardToActive(command); };
    };
    auto clm = [this](auto command) {
        return [this, command] {
            if (TSheetTmpEditor* window = ActiveWindow())
                command(*window);
        };
    };
    QAction* miRefresh = action({u"miRefresh", u"Перечитать настройки колонок", u"view-refresh",
                                 u"F5", u"Перечитать настройки колонок  F5"},
                                forward(&TSheetTmpEditor::Refresh));
    QAction* miSetClmFileName =
        action({u"miSetClmFileName", u"Задать файл настроек колонок", u"document-properties"},
               clm([](TSheetTmpEditor& w) { w.Clm().SetSource(txsFile); }));
    QAction* miShowClmFileName =
        action({u"miShowClmFileName", u"Текущий файл настроек", u"documentinfo"},
               clm([](TSheetTmpEditor& w) { w.Clm().ShowClmFileName(); }));
    QAction* miLoadClm = action({u"miLoadClm", u"Загрузить файл настроек", u"document-open"},
                                clm([](TSheetTmpEditor& w) { w.Clm().LoadClm(); }));
    QAction* miSetPath =
        action({u"miSetPath", u"Задать путь к clm-шаблонам", u"folder-open"}, [this] {
            if (TSheetTmpEditor* window = ActiveWindow())
                window->Clm().SetPath();
            else
                templates::ChooseClmFolder(templates::CreateZorEditor());
        });
    QAction* miSetSource = action({u"miSetSource", u"Задать источник", u"network-server"},
                                  clm([](TSheetTmpEditor& w) { w.Clm().SetSource(txsLayer); }));
    QAction* miEditClmSource =
        action({u"miEditClmSource", u"Редактор набора файлов настроек...", u"document-edit"},
               clm([](TSheetTmpEditor& w) { w.Clm().EditClmSource(); }));
    QAction* tbCheckTemplate =
        action({u"tbCheckTemplate", u"Проверить шаблон", u"tools-check-spelling"},
               forward(&TSheetTmpEditor::CheckTemplate));
    QAction* miShowToolBar =
        action({u"miShowToolBar", u"Стандартная панель", {}, {}, {}, true}, [this] {
            findChild<QToolBar*>(u"tbMain"_s)->setVisible(Action(u"miShowToolBar")->isChecked());
        });
    miShowToolBar->setChecked(true);
    QAction* miParams =
        action({u"miParams", u"Общие настройки", u"configure", {}, u"Общие наcтройки", true},
               [this] { miParamsClick(); });
    QAction* miDynamic =
        action({u"miDynamic", u"Перестроить колонки шаблона", u"view-split-left-right"},
               forward(&TSheetTmpEditor::RebuildColumns));
    QAction* miHelp = action({u"miHelp", u"Вызов &справки", u"help-contents", u"F1"}, [this] {
        if (TSheetTmpEditor* window = ActiveWindow())
            window->Help();
        else
            templates::ShowHelp();
    });
    QAction* miAbout =
        action({u"miAbout", u"&О программе...", u"help-about"}, [] { templates::ShowAboutBox(0); });

    m_fileMenu = MakeMenu(this, u"miFile", u"&Файл"_s,
                          {miOpen, miSave, miSavePackage, miSaveAll, miSaveAs, miCloseAll,
                           miRecentPlace, miNewDerived, Separator, miExit});
    QMenu* miTemplate = MakeMenu(this, u"miTemplate", u"&Шаблон"_s,
                                 {miRefresh, miSetClmFileName, miShowClmFileName, miLoadClm,
                                  miSetPath, miSetSource, miEditClmSource});
    QMenu* miSettings =
        MakeMenu(this, u"miSettings", u"&Настройки"_s,
                 {m_warnings->Menu()->menuAction(), miShowToolBar, miParams, miDynamic});
    QMenu* miWindow = MakeWindowMenu(this, *m_mdi);
    QMenu* miHelpMenu = MakeMenu(this, u"miHelpMenu", u"&Справка"_s, {miHelp, miAbout});
    for (QMenu* menu : {m_fileMenu, miTemplate, miSettings, miWindow, miHelpMenu})
        menuBar()->addMenu(menu);
    menuBar()->insertAction(miSettings->menuAction(), action({u"miStyles", u"Числовые форматы"},
                                                             [this] { miStylesClick(); }));
    QAction* tbTemplate = action({u"tbTemplate",
                                  u"Перечитать настройки колонок",
                                  u"view-refresh",
                                  {},
                                  u"Перечитать настройки колонок  F5"},
                                 [miRefresh] { miRefresh->trigger(); });
    tbTemplate->setMenu(TemplateDropDown(*miTemplate));
    Follow(*tbTemplate, *miRefresh);
    QToolBar* tbMain = MakeToolBar(u"tbMain", {tbNewEmpty, miNewDerived, miOpen, miSaveAs,
                                               tbExportToSS, miSave, miSaveAll, tbTemplate,
                                               tbCheckTemplate, miParams, miDynamic, miCloseAll});
    if (auto* button = qobject_cast<QToolButton*>(tbMain->widgetForAction(tbTemplate))) {
        button->setObjectName(u"tbTemplate"_s);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    addToolBar(tbMain);
    m_templateItems = {miRefresh,       miSetClmFileName, miShowClmFileName, miLoadClm, miSetSource,
                       miEditClmSource, miSave,           miSavePackage,     miSaveAll, miSaveAs,
                       tbExportToSS,    tbCheckTemplate,  miParams,          miDynamic};
}

QList<TSheetTmpEditor*> TSheetMainForm::TemplateWindows() const {
    QList<TSheetTmpEditor*> windows;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (auto* window = dynamic_cast<TSheetTmpEditor*>(sub->widget()))
            windows.append(window);
    return windows;
}

TSheetTmpEditor* TSheetMainForm::ActiveWindow() const {
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    if (!sub && !m_mdi->subWindowList().isEmpty())
        sub = m_mdi->subWindowList().last();
    return sub ? dynamic_cast<TSheetTmpEditor*>(sub->widget()) : nullptr;
}

void TSheetMainForm::Activate(TSheetTmpEditor& window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        m_mdi->setActiveSubWindow(sub);
}

void TSheetMainForm::miStylesClick() {
    if (!m_styles)
        m_styles = new TNumberFormatsDlg(this, IsPrivilegedUser(EditorAccountName()));
    m_styles->Execute();
}

void TSheetMainForm::miParamsClick() {
    TSheetTmpEditor* window = ActiveWindow();
    if (window && Action(u"miParams")->isChecked()) {
        for (TSheetTmpEditor* other : TemplateWindows())
            if (other != window)
                other->TakeBackParams();
        m_params->ShowPanel(window->ParamsPanel());
    } else {
        m_params->close();
    }
}

void TSheetMainForm::CloseParams() {
    m_params->close();
}

void TSheetMainForm::ShowNote(const QString& text) {
    statusBar()->showMessage(text);
}

bool TSheetMainForm::WarningEnabled(int flag) const {
    return m_warnings->WarningEnabled(flag);
}

bool TSheetMainForm::ModuleReadOnly() const {
    return m_module && m_module->ReadOnly();
}

void TSheetMainForm::SetPackageFileName(const QString& name) {
    m_packageFileName = name;
    setWindowTitle(name.isEmpty() ? EditorCaption : name);
}

void TSheetMainForm::UpdateToolButtons() {
    const TSheetTmpEditor* window = ActiveWindow();
    const bool active = window && window->ColumnsActive();
    for (QAction* item : m_templateItems)
        item->setEnabled(active);
    int modified = 0;
    for (const TSheetTmpEditor* each : TemplateWindows())
        modified += each->IsModified();
    if (QAction* saveAll = Action(u"miSaveAll"))
        saveAll->setEnabled(active && modified > 1);
    if (QAction* closeAll = Action(u"miCloseAll"))
        closeAll->setEnabled(!TemplateWindows().isEmpty());
}

void TSheetMainForm::ForwardToActive(void (TSheetTmpEditor::*command)()) {
    if (TSheetTmpEditor* window = ActiveWindow(); window && window->ColumnsActive())
        (window->*command)();
}

TSheetTmpEditor& TSheetMainForm::AddWindow() {
    auto* window = new TSheetTmpEditor(*this);
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    sub->setWindowIcon(QIcon::fromTheme(u"x-office-spreadsheet"_s));
    window->TakeCloseKey();
    sub->showMaximized();
    return *window;
}

TSheetTmpEditor& TSheetMainForm::ReusableWindow() {
    TSheetTmpEditor* window = ActiveWindow();
    if (window && !window->ColumnsActive())
        return *window;
    ++m_windowCount;
    return AddWindow();
}

bool TSheetMainForm::CheckAlreadyOpen(const QString& name, bool ask) {
    const QString question = u"Файл \"%1\" уже открыт.%2Повторное открытие приведет к потере "
                             u"выполненных изменений.%2Открыть файл?"_s.arg(name, u"\r\n"_s);
    if (IsPackageName(name)) {
        if (m_packageFileName != name || TemplateWindows().isEmpty())
            return false;
        if (ask && AskYesNo(question)) {
            for (TSheetTmpEditor* window : TemplateWindows())
                window->CloseQuietly();
            return false;
        }
        return true;
    }
    for (TSheetTmpEditor* window : TemplateWindows()) {
        if (window->FileName() != name)
            continue;
        Activate(*window);
        if (ask && AskYesNo(question)) {
            window->CloseQuietly();
            return false;
        }
        return true;
    }
    return false;
}

void TSheetMainForm::OpenStartFile(const QString& name) {
    Guard([&] { OpenFile(name, false); });
}

void TSheetMainForm::OpenFile(const QString& fileName, bool asNew) {
    QString name = fileName;
    if (name != templates::DefaultClm) {
        name = templates::ExpandLongFileName(fileName);
        if (name.isEmpty())
            name = fileName;
    }
    if (IsPackageName(name)) {
        if (CheckAlreadyOpen(name, true))
            return;
        OpenPackage(name);
    } else {
        if (!asNew && CheckAlreadyOpen(name, true))
            return;
        if (name != templates::DefaultClm && !FileExists(name))
            throw Exception(u"Файл \"%1\"не найден"_s.arg(name));
        const bool clm = name.endsWith(u".clm", Qt::CaseInsensitive);
        const bool reused = ActiveWindow() && !ActiveWindow()->ColumnsActive();
        TSheetTmpEditor& window = ReusableWindow();
        try {
            if (clm || asNew)
                window.setWindowTitle(u"Шаблон_%1.xlc"_s.arg(m_windowCount));
            window.LoadFile(name, asNew);
            if (clm || asNew)
                window.setWindowTitle(u"Шаблон_%1.xlc"_s.arg(m_windowCount));
        } catch (...) {
            if (!reused)
                window.CloseQuietly();
            throw;
        }
        SetPackageFileName({});
        Activate(window);
        window.UpdateCaption();
    }
    if (!ExtractFilePath(name).isEmpty() && name != templates::DefaultClm)
        m_recent->Add(name);
}

void TSheetMainForm::OpenPackage(const QString& name) {
    if (!miCloseAllClick())
        return;
    templates::TCustomTemplateList list(TXLSTemplate::PageClass());
    list.LoadFromFile(name);
    OpenPages(list, name);
    m_openedPackage = name;
}

void TSheetMainForm::OpenPages(templates::TCustomTemplateList& list, const QString& packageName) {
    const QString folder = ExtractFilePath(packageName);
    QList<TSheetTmpEditor*> opened;
    try {
        for (int i = 0; i < list.Count(); ++i) {
            TSheetTmpEditor& window = ReusableWindow();
            opened.append(&window);
            auto& page = static_cast<TXLSTemplate&>(*list.GetTemplate(i));
            window.LoadTemplate(page);
            // Only the page's own name counts: a stored folder must not send the save elsewhere.
            const QString pageName = ExtractFileName(page.PageName.trimmed().replace(u'\\', u'/'));
            window.SetFileName(folder + pageName);
        }
    } catch (...) {
        // A package is open whole or not at all.
        for (TSheetTmpEditor* window : opened)
            window->CloseQuietly();
        throw;
    }
    SetPackageFileName(packageName);
    for (TSheetTmpEditor* window : opened)
        window->UpdateCaption();
}

void TSheetMainForm::OpenRecentFile(const QString& name) {
    if (CheckAlreadyOpen(name, false))
        return;
    if (!FileExists(name))
        throw Exception(u"Файл \"%1\"не найден"_s.arg(name));
    OpenFile(name, false);
}

void TSheetMainForm::FileOpenExecute() {
    for (const QString& name : OpnDlg.OpenSeveral())
        OpenFile(name, false);
}

void TSheetMainForm::NewEmptyWindow() {
    TSheetTmpEditor& window = AddWindow();
    window.setWindowTitle(u"Шаблон_%1.xlc"_s.arg(m_windowCount + 1));
    window.UpdateCaption();
}

void TSheetMainForm::tbNewEmptyClick() {
    OpenFile(templates::DefaultClm, false);
    if (TSheetTmpEditor* window = ActiveWindow(); window && window->ColumnsActive())
        window->Clm().SetSource(txsLayer);
}

void TSheetMainForm::ShowProgress(int maximum, int position) {
    m_progressHide->stop();
    m_progress->setRange(0, std::max(maximum, 0));
    m_progress->setValue(position);
    m_progress->show();
}

void TSheetMainForm::HideProgress(int afterMsecs) {
    if (afterMsecs > 0)
        m_progressHide->start(afterMsecs);
    else
        m_progress->hide();
}

namespace {

/// Hides the bar however the save ends.
struct THideProgress {
    std::function<void(int)> hide;
    int afterMsecs = 0;
    ~THideProgress() { hide(afterMsecs); }
};

} // namespace

bool TSheetMainForm::miSaveClick() {
    if (!m_packageFileName.isEmpty())
        return miSavePackageClick();
    TSheetTmpEditor* window = ActiveWindow();
    if (!window || !window->ColumnsActive())
        return true;
    QElapsedTimer started;
    started.start();
    ShowProgress(100, 50);
    THideProgress done{[this](int msecs) { HideProgress(msecs); }};
    const bool saved = window->FileName().trimmed().isEmpty()
                           ? window->SaveAs()
                           : window->SaveToFile(window->FileName());
    m_progress->setValue(100);
    // A quick save would only flash the bar.
    if (started.elapsed() < 500)
        done.afterMsecs = 300;
    return saved;
}

bool TSheetMainForm::miSaveAsClick() {
    TSheetTmpEditor* window = ActiveWindow();
    return !window || !window->ColumnsActive() || window->SaveAs();
}

bool TSheetMainForm::miSaveAllClick() {
    TSheetTmpEditor* active = ActiveWindow();
    bool all = true;
    const QList<TSheetTmpEditor*> windows = TemplateWindows();
    ShowProgress(int(windows.size()) - 1, 0);
    THideProgress done{[this](int msecs) { HideProgress(msecs); }, 500};
    for (int i = 0; i < int(windows.size()); ++i) {
        TSheetTmpEditor* window = windows[i];
        ShowProgress(int(windows.size()) - 1, i);
        if (!window->IsModified())
            continue;
        Activate(*window);
        all = miSaveClick() && all;
    }
    if (active)
        Activate(*active);
    return all;
}

void TSheetMainForm::KeepPackageOwnParts(templates::TCustomTemplateList& list) const {
    // The package that was opened is saved as the same template, with its own values: only its
    // pages are those of the windows.
    if (m_openedPackage.isEmpty() || m_openedPackage != m_packageFileName ||
        !FileExists(m_packageFileName))
        return;
    try {
        list.LoadFromFile(m_packageFileName);
        while (list.Count() > 0)
            list.Delete(0);
    } catch (const Exception&) {
        // a package that can no longer be read is written anew
        list.Clear();
    }
}

bool TSheetMainForm::miSavePackageClick() {
    if (m_packageFileName.isEmpty()) {
        const QString name = SaveDlg.Save();
        if (name.isEmpty())
            return false;
        SetPackageFileName(name);
    }
    const QList<TSheetTmpEditor*> windows = TemplateWindows();
    TSheetTmpEditor* active = ActiveWindow();
    templates::TCustomTemplateList list(TXLSTemplate::PageClass());
    KeepPackageOwnParts(list);
    ShowProgress(int(windows.size()) - 1, 0);
    THideProgress done{[this](int msecs) { HideProgress(msecs); }};
    int index = 0;
    for (TSheetTmpEditor* window : windows) {
        ShowProgress(int(windows.size()) - 1, index++);
        if (!window->Page())
            continue;
        auto& page = static_cast<TXLSTemplate&>(*list.Add());
        const int flags = window->StoreToTemplate(&page);
        // Pages of separate files may share an identifier; in one package each needs its own.
        if (const Ref<IZorTemplates> pages = list.Templates();
            pages->IndexOf(page.Page()->Ident()) != pages->Count() - 1)
            page.Page()->SetIdent(pages->UnusedPageIdent());
        page.PageName = ExtractFileName(
            window->FileName().isEmpty() ? window->windowTitle().remove(u'*') : window->FileName());
        if (flags != 0 && WarningEnabled(wrnxCheckCols)) {
            Activate(*window);
            const QString question =
                u"%1%2Возможно в шаблоне(%3) присутствуют ошибки.%2Сохранить шаблон?"_s.arg(
                    window->windowTitle(), u"\r\n"_s, templates::ScriptErrorPlacesText(flags));
            if (RussMessageDlg(question, MsgType::Warning, Button::Yes | Button::No) != Button::Yes)
                return false;
        }
    }
    if (FileExists(m_packageFileName) &&
        !templates::AllowWritingReadOnly(m_packageFileName, WarningEnabled(wrnxReadOnly)))
        return false;
    list.StoreAll();
    list.SaveToFile(m_packageFileName);
    for (TSheetTmpEditor* window : windows)
        window->SetModified(false);
    m_moduleModified = false;
    if (active)
        Activate(*active);
    return true;
}

void TSheetMainForm::tbExportToSSClick() {
    const QString name = SaveSSDlg.Save();
    if (name.isEmpty())
        return;
    const std::unique_ptr<templates::TStaticList> list = NewStaticList();
    const QList<TSheetTmpEditor*> windows = TemplateWindows();
    int exported = 0;
    {
        ShowProgress(int(windows.size()) - 1, 0);
        THideProgress done{[this](int msecs) { HideProgress(msecs); }, 500};
        int index = 0;
        for (TSheetTmpEditor* window : windows) {
            ShowProgress(int(windows.size()) - 1, index++);
            if (window->Page()) {
                window->ExportToStatic(static_cast<templates::TStaticTemplate&>(*list->Add()));
                ++exported;
            }
        }
        list->StoreAll();
        list->SaveToFile(name);
    }
    ShowNotice(u"Шаблонов экспортировано: %1\nФайл: \"%2\""_s.arg(exported).arg(name));
}

bool TSheetMainForm::miCloseAllClick() {
    for (TSheetTmpEditor* window : TemplateWindows()) {
        if (!window->CanClose())
            return false;
        window->CloseQuietly();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UpdateToolButtons();
    return true;
}

void TSheetMainForm::closeEvent(QCloseEvent* event) {
    bool closed = false;
    Guard([&] { closed = miCloseAllClick(); });
    if (!closed) {
        event->ignore();
        return;
    }
    if (templates::TCustomEditorObj::HostHolds()) {
        const Button answer =
            MessageView(u"Редактор используется другой программой. Завершить его работу?"_s,
                        EditorCaption, MsgType::Confirmation, Button::Yes | Button::No, Button::No);
        if (answer == Button::Yes) {
            event->accept();
            QCoreApplication::exit(0);
            return;
        }
        event->ignore();
        hide();
        return;
    }
    m_saver->Save();
    event->accept();
}

bool TSheetMainForm::AttachModule(const Ref<ITemplatesTextModule>& module) {
    if (!module) {
        // The host let the module go: its pages close without a question.
        for (TSheetTmpEditor* window : TemplateWindows())
            window->CloseQuietly();
        m_module = nullptr;
        m_moduleModified = false;
        SetPackageFileName({});
        return true;
    }
    show();
    raise();
    activateWindow();
    if (!QueryCloseModule())
        return false;
    if (!miCloseAllClick())
        return false;
    templates::TCustomTemplateList list(TXLSTemplate::PageClass());
    list.LoadFromText(module->Text());
    m_module = module;
    m_moduleModified = false;
    OpenPages(list, module->Caption());
    return true;
}

void TSheetMainForm::SetModuleModified(bool value) {
    // Clearing the mark asks the host nothing: a host that ended cannot answer.
    m_moduleModified = value && m_module && !m_module->ReadOnly();
}

bool TSheetMainForm::QueryCloseModule() {
    if (!m_module || !m_moduleModified)
        return true;
    show();
    raise();
    activateWindow();
    const Button answer = AskYesNoCancel(templates::SaveChangesQuestion);
    return answer == Button::No || (answer == Button::Yes && miSaveClick());
}

bool TSheetMainForm::KeepPagesWithoutModule() {
    bool modified = false;
    for (const TSheetTmpEditor* window : TemplateWindows())
        modified = modified || window->IsModified();
    if (!modified)
        return false;
    // The pages and the package name stay, so that Ctrl+S writes the package file as before.
    m_module = nullptr;
    m_moduleModified = false;
    show();
    return true;
}

void TSheetMainForm::DDECommands(const QStringList& commands) {
    for (const QString& command : commands) {
        if (!command.startsWith(u"[Open("))
            continue;
        const qsizetype first = command.indexOf(u'"');
        if (first < 0)
            continue;
        const qsizetype second = command.indexOf(u'"', first + 1);
        const QString name =
            second < 0 ? command.mid(first + 1) : command.mid(first + 1, second - first - 1);
        Guard([&] { OpenFile(name, false); });
    }
}

void TSheetMainForm::FormSaverSaveForm(TStream& stream) {
    stream.WriteString(m_recent->CommaText());
    qint32 tags = 0;
    for (const auto& item : EditorWarnings())
        if (m_warnings->Switch(item.flag)->isChecked())
            tags |= item.flag;
    stream.Write<qint32>(tags);
    stream.Write<bool>(findChild<QToolBar*>(u"tbMain"_s)->isVisible());
}

void TSheetMainForm::FormSaverLoadForm(TStream& stream) {
    m_recent->SetCommaText(stream.ReadString());
    if (stream.Remaining() < 5)
        return;
    const qint32 tags = stream.Read<qint32>();
    for (const auto& item : EditorWarnings())
        m_warnings->Switch(item.flag)->setChecked(tags & item.flag);
    const bool toolBar = stream.Read<bool>();
    findChild<QToolBar*>(u"tbMain"_s)->setVisible(toolBar);
    Action(u"miShowToolBar")->setChecked(toolBar);
}

} // namespace tessara::sheet
