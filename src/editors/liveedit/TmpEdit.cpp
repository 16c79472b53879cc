#include "editors/liveedit/TmpEdit.h"

#include "editors/liveedit/SettingsOptions.h"
#include "editors/liveedit/TranslatePreviewDlg.h"
#include "editors/liveedit/model/BaseEditor.h"
#include "framework/AxControlEx.h"
#include "framework/model/EditEvents.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/com/Events.h"
#include "platform/core/Files.h"
#include "platform/core/Stream.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "sheet/model/F1Tools.h"
#include "sheet/model/XLSTemplate.h"
#include "templates/ClmCommands.h"
#include "templates/ColumnsDialog.h"
#include "templates/FileQuestions.h"
#include "templates/RecentFiles.h"
#include "templates/TemplateWindow.h"
#include "templates/TmplParamsDlg.h"
#include "templates/model/EditorTools.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessara::liveedit {
namespace {

const QString EditorTitle = u"Редактор динамических настроек"_s;
const QString StateKey = u"Software\\tovena\\Tessara\\LiveEd"_s;
const QString BaseFilter =
    u"Шаблоны отчетов(*.xlc)|*.xlc|Шаблоны для статических данных(*.sts)|"
    u"*.sts|Шаблоны контроля(*.xlm)|*.xlm|Шаблоны печатных документов(*.clx)|"
    u"*.clx"_s;

/// The column control's tabs: the columns, the parameters, the functions, the information and the
/// audit.
const std::vector<Variant> MainTabs = {0, 1, 2, 4, 5};
/// Every page of the book's page-setup dialog.
constexpr int AllPageSetupPages = 0x7FFFFFFF;
/// A save that took less than this, in milliseconds, keeps its progress panel a while longer.
constexpr qint64 QuickSave = 500;

/// The buttons that need open settings; tbPreview needs a spreadsheet base too.
constexpr QStringView EditingNames[] = {u"tbSave", u"tbSaveAs", u"tbDynamic"};

} // namespace

TTmpEdit::TTmpEdit() {
    setObjectName(u"TmpEdit"_s);
    setWindowIcon(QIcon::fromTheme(u"document-properties"_s));
    OpnDlg = {.filter = u"Динамические настройки (*.cld)|*.cld|"_s + BaseFilter,
              .stateKey = StateKey + u"\\OpnDlg"_s};
    SveDlg = {.filter = u"Динамические  настройки (*.cld)|*.cld"_s,
              .defaultExt = u"cld"_s,
              .stateKey = StateKey + u"\\SveDlg"_s};
    BaseDlg = {.filter = BaseFilter, .stateKey = StateKey + u"\\BaseDlg"_s};
    m_params = new templates::TTmplParamsDlg(this, [this] {
        m_params->DockPanel(*spParams, pnlParams, *Action(u"tbParams"), m_paramsWidth);
    });
    BuildPanels();
    BuildActions();
    m_options = std::make_unique<TSettingsOptions>(*this, *ioOptions);
    CreateColumnControl();
    ConnectColumnEvents();

    m_saver = &templates::RestoreWindowState(*this, {1100, 720}, StateKey, *ioOptions, *m_recent);
    ResetWindow();
}

TTmpEdit::~TTmpEdit() {
    m_connection.reset();
    if (m_params)
        m_params->close();
}

QAction* TTmpEdit::Action(QStringView name) const {
    return findChild<QAction*>(name.toString());
}

QString TTmpEdit::Note() const {
    return sbNote->text();
}

bool TTmpEdit::ProgressShown() const {
    return pbSave->isVisible();
}

void TTmpEdit::BuildActions() {
    auto action = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    QAction* tbOpen =
        action({u"tbOpen", u"Открыть", u"document-open", u"Ctrl+O", u"Открыть Ctrl+O"},
               [this] { tbOpenClick(); });
    auto* pmOpen = new QMenu(this);
    pmOpen->setObjectName(u"pmOpen"_s);
    tbOpen->setMenu(pmOpen);
    m_recent = std::make_unique<templates::TRecentFiles>(
        *pmOpen, nullptr,
        std::vector<templates::TRecentPicture>{{u".CLM"_s, u"view-split-left-right"_s},
                                               {u".XLC"_s, u"x-office-spreadsheet"_s},
                                               {u".STS"_s, u"x-office-spreadsheet"_s},
                                               {u".CLD"_s, u"document-properties"_s},
                                               {u".XLM"_s, u"document-edit-verify"_s},
                                               // A printed-document base, as TileEdit shows it.
                                               {u".CLX"_s, u"document-print-preview"_s}},
        [this](const QString& name) { Open(name); });
    QAction* tbSaveAs =
        action({u"tbSaveAs", u"Сохранить как...", u"document-save-as"}, [this] { SaveAs(); });
    QAction* tbSave =
        action({u"tbSave", u"Сохранить", u"document-save", u"Ctrl+S", u"Сохранить Ctrl+S"},
               [this] { SaveCurrent(); });
    QAction* tbParams = action({u"tbParams", u"Общие настройки", u"configure", {}, {}, true},
                               [this] { tbParamsClick(); });
    QAction* tbPreview =
        action({u"tbPreview", u"Предварительный просмотр F1-шаблона", u"document-print-preview"},
               [this] { ShowPreview(); });
    QAction* tbDynamic =
        action({u"tbDynamic", u"Перестроить колонки шаблона", u"view-sort-ascending"},
               [this] { RebuildColumns(); });
    QToolBar* tbMain = MakeToolBar(u"tbMain", {tbOpen, Separator, tbSaveAs, tbSave, Separator,
                                               tbParams, tbPreview, tbDynamic});
    if (auto* button = qobject_cast<QToolButton*>(tbMain->widgetForAction(tbOpen)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    addToolBar(tbMain);

    pmBase = new QMenu(this);
    pmBase->setObjectName(u"pmBase"_s);
    pmBase->addActions(
        {action({u"miOpenBase", u"Открыть", u"document-open"}, [this] { OpenBase(); }),
         action({u"miChooseBase", u"Выбрать", u"document-open-folder"}, [this] { ChooseBase(); })});
}

void TTmpEdit::BuildPanels() {
    auto* pnlWP = new QWidget;
    pnlWP->setObjectName(u"pnlWP"_s);
    const templates::TParamsPanel params = templates::MakeParamsPanel(
        200, [this] { m_params->ToggleFloating(pnlParams, m_paramsWidth); });
    pnlParams = params.panel;
    ioOptions = params.inspector;
    pnlEditor = new QWidget;
    pnlEditor->setObjectName(u"pnlEditor"_s);
    auto* editorLayout = new QVBoxLayout(pnlEditor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    spParams = new QSplitter(Qt::Horizontal);
    spParams->setObjectName(u"spParams"_s);
    Split(spParams, {pnlParams, LayoutItem(pnlEditor).Grow()}).AttachTo(pnlWP);
    spParams->setSizes({m_paramsWidth, 800});
    setCentralWidget(pnlWP);

    pbSave = new QProgressBar;
    pbSave->setObjectName(u"pbSave"_s);
    pbSave->setMaximumWidth(200);
    pbSave->hide();
    sbNote = new QLabel;
    sbNote->setObjectName(u"sbNote"_s);
    statusBar()->addWidget(pbSave);
    statusBar()->addWidget(sbNote, 1);
}

void TTmpEdit::CreateColumnControl() {
    m_control = templates::CreateZorEditor();
    m_control->SetIniFileName(templates::ProgramIniFileName());
    m_host = CreateAxControl(pnlEditor, m_control);
    if (!m_host)
        throw Exception(u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    m_host->setObjectName(u"ColumnHost"_s);
    pnlEditor->layout()->addWidget(m_host);
    m_host->CreateWnd();
    m_control->InitProperties(enmXLC);
    m_control->SetEnabledMainTabs(Variant::Array(MainTabs));
    m_control->SetEnableCheckCols(true);
    m_control->SetCheckType(CheckF1Template);
    // The columns change only through the column-settings dialog.
    m_control->SetReadOnly(true);
}

void TTmpEdit::ConnectColumnEvents() {
    m_sink = MakeRef<TEditEvents>();
    m_sink->OnModify = [this] {
        if (m_hasSettings)
            SetModified(true);
    };
    m_sink->OnChangeCol = [this](int) { sbNote->setText(m_control->CurrentNote()); };
    m_connection = std::make_unique<TEventConnection>(m_control, IZorEditorEvents::Iid, m_sink);
}

void TTmpEdit::SetModified(bool value) {
    m_modified = value;
    UpdateCaption();
}

void TTmpEdit::UpdateCaption() {
    setWindowTitle(templates::ModifiedCaption(EditorTitle, m_fileName, m_modified));
}

void TTmpEdit::EnableEditing(bool enabled) {
    for (QStringView name : EditingNames)
        Action(name)->setEnabled(enabled);
    Action(u"tbPreview")->setEnabled(enabled && m_settings.HasSpreadsheetBase());
    ioOptions->setEnabled(enabled);
}

void TTmpEdit::ResetWindow() {
    m_hasSettings = false;
    m_fileName.clear();
    m_baseFolder.clear();
    EnableEditing(false);
    m_options->ShowPage(false);
    m_control->SetTemplate(nullptr);
    SetModified(false);
}

void TTmpEdit::Open(const QString& fileName) {
    QString name = templates::ExpandLongFileName(fileName.trimmed());
    if (name.isEmpty())
        name = fileName.trimmed();
    if (m_hasSettings && m_modified) {
        switch (RussMessageDlg(templates::SaveChangesQuestion, MsgType::Confirmation,
                               Button::Yes | Button::No | Button::Cancel)) {
        case Button::Yes:
            SaveCurrent();
            return;
        case Button::No:
            break;
        default:
            return;
        }
    }
    m_recent->Add(name);
    try {
        LoadSettings(name);
    } catch (...) {
        ResetWindow();
        throw;
    }
}

void TTmpEdit::LoadSettings(const QString& name) {
    m_hasSettings = false;
    m_settings.Clear();
    const int kind = templates::TemplateTypeOfFile(name);
    if (kind < enmXLC) {
        m_settings.LoadFromFile(name);
        m_control->InitProperties(
            templates::TemplateTypeOfFile(m_settings.DynamicPage()->FileName));
        m_fileName = name;
    } else {
        m_settings.LoadBase(name, true);
        m_control->InitProperties(TxEnumTmplTypes(kind));
        m_fileName.clear();
    }
    m_baseFolder = ExtractFilePath(name);
    m_hasSettings = true;
    ShowBase();
    templates::TCustomTemplate* page = m_settings.DynamicPage();
    m_control->SetProject(page->Project);
    m_control->SetInformation(
        m_settings.DynamicList().Templates()->Properties()->Value(u"Info"_s).ToString());
    m_control->LoadAuditInfo();
    EnableEditing(true);
    SetModified(false);
}

void TTmpEdit::ShowBase() {
    const bool sheet = m_settings.HasSpreadsheetBase();
    Action(u"tbPreview")->setEnabled(sheet);
    m_options->ShowPage(sheet);
    m_control->SetBaseTemplate(m_settings.BasePage()->Page());
    m_control->SetZorTemplate(m_settings.DynamicPage()->Page());
}

void TTmpEdit::TakeEdits() {
    templates::TCustomTemplate* page = m_settings.DynamicPage();
    page->SetFilter(m_options->Filter());
    page->SetPreFilter(m_options->PreFilter());
    // Settings without information text keep none, as they were read.
    const Ref<IVariables> information = m_settings.DynamicList().Templates()->Properties();
    const QString text = m_control->Information();
    if (!text.isEmpty() || information->Exists(u"Info"_s))
        information->SetValue(u"Info"_s, text);
}

bool TTmpEdit::Save(const QString& fileName) {
    QElapsedTimer timer;
    timer.start();
    pbSave->setRange(0, 100);
    pbSave->setValue(50);
    pbSave->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto done = qScopeGuard([&] {
        HoldProgress(timer.elapsed());
        pbSave->hide();
    });
    return WriteSettings(fileName);
}

bool TTmpEdit::WriteSettings(const QString& fileName) {
    // The parameters tab keeps its edits in the control until they are applied.
    m_control->ApplyUpdates();
    m_settings.DynamicPage()->Reset();
    m_control->AutoHideColumns(true);
    if (const int problems = m_control->CheckColumnsEx(); problems != 0) {
        const QString question =
            u"%1%2Возможно в шаблоне(%3) присутствуют ошибки.%4Сохранить шаблон?"_s.arg(
                m_fileName, LineBreak, templates::ScriptErrorPlacesText(problems), LineBreak);
        if (RussMessageDlg(question, MsgType::Warning, Button::Yes | Button::No) != Button::Yes)
            return false;
    }
    m_control->SaveAuditInfo();
    TakeEdits();
    if (FileExists(fileName) &&
        !templates::AllowWritingReadOnly(fileName, true, templates::ReadOnlyWording::Joined))
        return false;
    m_settings.SaveToFile(fileName);
    m_fileName = fileName;
    SetModified(false);
    pbSave->setValue(100);
    return true;
}

void TTmpEdit::HoldProgress(qint64 elapsedMsecs) {
    if (elapsedMsecs >= QuickSave || SavePause <= 0)
        return;
    // The panel paints while it waits, but the user's input waits too.
    QEventLoop pause;
    QTimer::singleShot(SavePause, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
}

bool TTmpEdit::SaveCurrent() {
    m_control->ApplyUpdates();
    if (m_fileName.isEmpty())
        return SaveAs();
    return Save(m_fileName);
}

bool TTmpEdit::SaveAs() {
    if (m_fileName.isEmpty()) {
        const QString name = ChangeFileExt(m_settings.DynamicPage()->FileName, u".cld"_s);
        SveDlg.fileName = m_baseFolder.isEmpty() ? name : QDir(m_baseFolder).filePath(name);
    } else {
        SveDlg.fileName = m_fileName;
    }
    const QString name = SveDlg.Save();
    return !name.isEmpty() && Save(name);
}

bool TTmpEdit::QuerySave() {
    return !m_hasSettings || !m_modified ||
           templates::QuerySaveChanges([this] { return SaveCurrent(); });
}

void TTmpEdit::OpenStartFile(const QString& argument) {
    if (!argument.trimmed().isEmpty())
        Guard([&] { Open(argument); });
}

void TTmpEdit::tbOpenClick() {
    if (const QString folder = ExtractFilePath(NativePath(m_fileName)); !folder.isEmpty())
        OpnDlg.initialDir = folder;
    if (const QString name = OpnDlg.Open(); !name.isEmpty())
        Open(name);
}

void TTmpEdit::tbParamsClick() {
    templates::ToggleParamsPanel(*Action(u"tbParams"), pnlParams, *m_params);
}

void TTmpEdit::RebuildColumns() {
    m_control->ApplyUpdates();
    templates::TCustomTemplate* page = m_settings.DynamicPage();
    const Ref<ITableInfoX> table = page->Table();
    const Ref<ITableInfoX> columns =
        templates::RunColumnsDialog(m_columnsDialog, table, m_control->Mapper(),
                                    {.hideData = page->HideData,
                                     .filter = m_options->Filter(),
                                     .preFilter = m_options->PreFilter()});
    if (!columns)
        return;
    SetModified(true);
    page->HideData = columns->Options() & HideDataOption;
    page->Filter = columns->Filter();
    page->PreFilter = columns->PreFilter();
    m_options->SetFilters(page->Filter, page->PreFilter);
    table->Assign(columns);
    m_control->SetZorTemplate(page->Page());
}

void TTmpEdit::ShowPreview() {
    m_control->ApplyUpdates();
    auto* base = dynamic_cast<sheet::TXLSTemplate*>(m_settings.BasePage());
    if (!base)
        return;
    const TModal<TTranslatePreviewDlg> dialog(*base, m_settings.DynamicPage()->Table(),
                                              m_settings.PageSetup());
    dialog.Execute();
}

void TTmpEdit::EditPageSetup() {
    if (!m_settings.HasSpreadsheetBase())
        return;
    const Ref<IVariables>& setup = m_settings.PageSetup();
    const Ref<IVariables> before = templates::CreateVariables();
    before->Assign(setup);
    const Ref<IF1Book> book = sheet::CreateF1Book();
    sheet::ApplyPageSetup(*book, setup);
    book->PageSetupDialog(AllPageSetupPages);
    sheet::StorePageSetup(*book, setup);
    if (TDynamicTemplate::Difference(setup, before)->Count() > 0)
        SetModified(true);
}

void TTmpEdit::OpenBase() {
    if (m_fileName.isEmpty())
        return;
    OpenBaseInEditor(LocatePath(m_settings.DynamicPage()->FileName, ExtractFilePath(m_fileName)));
}

void TTmpEdit::ChooseBase() {
    if (!m_hasSettings)
        return;
    if (!m_baseFolder.isEmpty())
        BaseDlg.initialDir = NativePath(m_baseFolder);
    const QString name = BaseDlg.Open();
    if (name.isEmpty())
        return;
    m_control->ApplyUpdates();
    TakeEdits();
    m_settings.ChangeBase(name);
    m_baseFolder = ExtractFilePath(name);
    m_control->InitProperties(templates::TemplateTypeOfFile(name));
    ShowBase();
    SetModified(true);
}

void TTmpEdit::closeEvent(QCloseEvent* event) {
    bool close = false;
    Guard([&] { close = QuerySave(); });
    if (!close) {
        event->ignore();
        return;
    }
    m_saver->Save();
    event->accept();
}

} // namespace tessara::liveedit
