#include "editors/tileedit/CellsTmpEditor.h"

#include "cells/model/Root.h"
#include "cells/view/CellControl.h"
#include "editors/tileedit/CellsCommands.h"
#include "editors/tileedit/CellsPreview.h"
#include "editors/tileedit/PathResolver.h"
#include "editors/tileedit/TabellsLink.h"
#include "framework/AxControlEx.h"
#include "framework/model/EditEvents.h"
#include "platform/api/Revudud.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Stream.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/RunningCopy.h"
#include "templates/FileQuestions.h"
#include "templates/PageOptions.h"
#include "templates/RecentFiles.h"
#include "templates/TemplateWindow.h"
#include "templates/TmplParamsDlg.h"
#include "templates/model/EditorTools.h"
#include "templates/model/TemplateList.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessara::tileedit {
namespace {

const QString EditorTitle = u"Редактор шаблонов"_s;
const QString StateKey = u"Software\\tovena\\Tessara\\TileEditor"_s;

/// What the template collection is asked to read of a printed-document template.
constexpr int CellsTemplateReading = 502;

/// The column control's tabs: all but the shared parameters.
const std::vector<Variant> MainTabs = {0, 1, 6, 2, 3, 4, 5};

/// The buttons that need an open template.
constexpr QStringView EditingNames[] = {u"tbSave",  u"tbSaveAs",   u"tbRefresh",
                                        u"tbTable", u"tbCopyRect", u"tbResult",
                                        u"tbCells", u"tbPreview",  u"tbReplace"};
/// The column-settings items, which need one too.
constexpr QStringView ClmItemNames[] = {u"miRefresh",   u"miSetClmFileName", u"miShowClmFileName",
                                        u"miLoadClm",   u"miSetPath",        u"miEditClmSource",
                                        u"miLoadCells", u"miSaveCells"};

QString FolderOf(const QString& fileName) {
    return fileName.isEmpty() ? QDir::currentPath() : ExtractFilePath(fileName);
}

} // namespace

TCellsTmpEditor::TCellsTmpEditor()
    : m_clm(templates::TClmPage{
          .control = [this] { return m_control; },
          .source = [this] { return m_page ? m_page->FileName : templates::DefaultClm; },
          .setSource =
              [this](const QString& source) {
                  if (m_page)
                      m_page->FileName = source;
              },
          .templateFileName = [this] { return m_fileName; },
          .project = [this] { return m_page ? m_page->Project : QString(); },
          .warningEnabled = [](int) { return true; },
          .noSourceText = u"Не задан файл настроек"_s,
          .refreshAlone = true,
          .refreshed = [this] { SetModified(true); },
          .readWithoutProject = true,
          .choosePath = [this](const Ref<IZorEditor>& control) { ChooseClmPath(control); },
      }),
      m_runningCopy(std::make_unique<TRunningCopy>(*this, ProgramName)) {
    // Tabells starts while the window is built, and answers by the time the window takes it.
    tabells::StartTabellsServer();
    setObjectName(u"CellsTmpEditor"_s);
    setWindowTitle(EditorTitle);
    setWindowIcon(QIcon::fromTheme(u"document-print-preview"_s));
    OpnDlg = {.filter = u"Шаблоны печатных документов (*.clx)|*.clx|Основной шаблон (*.clm)|*.clm|"
                        u"Документы (*.cll)|*.cll|Все файлы (*.*)|*.*"_s,
              .stateKey = StateKey + u"\\OpnDlg"_s};
    SveDlg = {.filter = u"Шаблоны печатных документов (*.clx)|*.clx|Все файлы (*.*)|*.*"_s,
              .defaultExt = u"clx"_s,
              .stateKey = StateKey + u"\\SveDlg"_s};
    m_params = new templates::TTmplParamsDlg(this, [this] {
        m_params->DockPanel(*spParams, pnlParams, *Action(u"tbParams"), m_paramsWidth);
    });
    m_commands = std::make_unique<TCellsCommands>(*this);
    BuildPanels();
    BuildActions();
    BuildOptions();
    m_tableList = CreateObject<IUnknown>(
        CLSID_TableList, u"Не могу создать TableList.\r\nЗарегистрируйте Tessara.ocx"_s);
    CreateColumnControl();
    m_tabells = std::make_unique<TTabellsLink>(m_cells->Document(), [this] {
        SetModified(true);
        m_cells->viewport()->update();
    });
    // No page of the preview may be painted from a document that is gone. The report's own
    // preview window lays its pages out from the document until it has returned, so the
    // change waits for it.
    m_tabells->HoldBack = [this] {
        const bool modal = m_preview->Modal();
        m_preview->End();
        return modal;
    };
    m_templates =
        std::make_unique<templates::TCustomTemplateList>([](const Ref<IZorTemplate>& page) {
            return std::make_unique<templates::TCustomTemplate>(page,
                                                                templates::TModelLevel::Basic);
        });
    m_templates->Templates()->SetReading(CellsTemplateReading);
    Options().PropByTab(u"Project"_s).SetPickList(FromCommaText(m_control->EnabledProjects()));
    ConnectColumnEvents();
    m_tabells->Connect();
    m_cells->Document().OnChange = [this] {
        if (!m_loadingCells && m_page && m_cells->Document().Modified())
            SetModified(true);
    };

    m_saver = &templates::RestoreWindowState(*this, {1100, 760}, StateKey, *ioOptions, *m_recent);
    ResetWindow();
    OrderTabs();
}

TCellsTmpEditor::~TCellsTmpEditor() {
    // The preview's painter lays out the document of the cells control, which goes with the
    // window's children.
    m_preview.reset();
    m_connection.reset();
    m_tabells.reset();
    if (m_params)
        m_params->close();
}

cells::TCellDocument& TCellsTmpEditor::Document() const {
    return m_cells->Document();
}

QAction* TCellsTmpEditor::Action(QStringView name) const {
    return findChild<QAction*>(name.toString());
}

void TCellsTmpEditor::BuildActions() {
    auto action = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    TCellsCommands& commands = *m_commands;
    QAction* tbNewDerived =
        action({u"tbNewDerived", u"Создать наследованный шаблон", u"document-new-from-template"},
               [this] { tbNewDerivedClick(); });
    QAction* tbOpen =
        action({u"tbOpen", u"Открыть", u"document-open", u"Ctrl+O", u"Открыть Ctrl+O"},
               [this] { tbOpenClick(); });
    QAction* tbSaveAs =
        action({u"tbSaveAs", u"Сохранить как", u"document-save-as"}, [this] { SaveAs(); });
    QAction* tbSave =
        action({u"tbSave", u"Сохранить", u"document-save", u"Ctrl+S", u"Сохранить Ctrl+S"},
               [this] { SaveCurrent(); });
    QAction* miRefresh = action({u"miRefresh", u"Перечитать настройки колонок", u"view-refresh"},
                                [this] { m_clm.Refresh(); });
    QAction* tbRefresh = action({u"tbRefresh", u"Перечитать настройки колонок", u"view-refresh"},
                                [this] { m_clm.Refresh(); });
    auto* pmRefresh = new QMenu(this);
    pmRefresh->setObjectName(u"pmRefresh"_s);
    pmRefresh->addActions({
        miRefresh,
        action({u"miSetClmFileName", u"Задать файл настроек колонок"},
               [this] { m_clm.SetSource(txsFile); }),
        action({u"miShowClmFileName", u"Текущий файл настроек"},
               [this] { m_clm.ShowClmFileName(); }),
        action({u"miLoadClm", u"Загрузить файл настроек"}, [this] { m_clm.LoadClm(); }),
        action({u"miSetPath", u"Задать путь к шаблонам"}, [this] { m_clm.SetPath(); }),
        action({u"miEditClmSource", u"Редактор набора файлов настроек..."},
               [this] { m_clm.EditClmSource(); }),
    });
    tbRefresh->setMenu(pmRefresh);
    QAction* tbParams = action({u"tbParams", u"Настройки шаблона", u"configure", {}, {}, true},
                               [this] { tbParamsClick(); });
    auto* pmOpen = new QMenu(this);
    pmOpen->setObjectName(u"pmOpen"_s);
    tbOpen->setMenu(pmOpen);
    m_recent = std::make_unique<templates::TRecentFiles>(
        *pmOpen, nullptr,
        std::vector<templates::TRecentPicture>{{u".CLM"_s, u"view-split-left-right"_s},
                                               {u".CLX"_s, u"document-print-preview"_s},
                                               {u".CLL"_s, u"document-print-preview"_s}},
        [this](const QString& name) {
            if (QuerySave())
                Open(name, false);
        });
    QToolBar* tbMain = MakeToolBar(u"tbMain", {tbNewDerived, tbOpen, Separator, tbSaveAs, tbSave,
                                               Separator, tbRefresh, tbParams});
    for (QAction* dropDown : {tbOpen, tbRefresh}) {
        if (auto* button = qobject_cast<QToolButton*>(tbMain->widgetForAction(dropDown)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    addToolBar(tbMain);

    QAction* tbCells = action({u"tbCells", u"Редактировать в Tabells", u"document-edit"},
                              [&commands] { commands.tbCellsClick(); });
    auto* pmCells = new QMenu(this);
    pmCells->setObjectName(u"pmCells"_s);
    pmCells->addActions({action({u"miLoadCells", u"Загрузить из файла", u"document-import"},
                                [&commands] { commands.miLoadCellsClick(); }),
                         action({u"miSaveCells", u"Сохранить в файл", u"document-export"},
                                [&commands] { commands.miSaveCellsClick(); })});
    tbCells->setMenu(pmCells);
    QToolBar* tbCellTools = MakeToolBar(
        u"tbCellTools",
        {action({u"tbTable", u"Задать ячейку таблицы", u"insert-table"},
                [&commands] { commands.tbTableClick(); }),
         action({u"tbCopyRect", u"Задать ячейку копируемой области", u"edit-select-all"},
                [&commands] { commands.tbCopyRectClick(); }),
         action({u"tbResult", u"Задать область вывода итогов", u"format-add-node"},
                [&commands] { commands.tbResultClick(); }),
         Separator, tbCells,
         action({u"tbPreview", u"Предварительный просмотр", u"document-print-preview"},
                [&commands] { commands.tbPreviewClick(); }),
         action(
             {u"tbReplace", u"Найти и заменить имя во всех формулах шаблона", u"edit-find-replace"},
             [&commands] { commands.tbReplaceClick(); })});
    tbCellTools->setOrientation(Qt::Vertical);
    if (auto* button = qobject_cast<QToolButton*>(tbCellTools->widgetForAction(tbCells)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    pnlCells->layout()->addWidget(tbCellTools);
    pnlCells->layout()->addWidget(m_cells);
}

void TCellsTmpEditor::BuildPanels() {
    pnlWP = new QWidget;
    pnlWP->setObjectName(u"pnlWP"_s);
    const templates::TParamsPanel params = templates::MakeParamsPanel(
        180, [this] { m_params->ToggleFloating(pnlParams, m_paramsWidth); });
    pnlParams = params.panel;
    ioOptions = params.inspector;

    pnlZorEdit = new QWidget;
    pnlZorEdit->setObjectName(u"pnlZorEdit"_s);
    pnlZorEdit->setMinimumHeight(120);
    auto* zorLayout = new QVBoxLayout(pnlZorEdit);
    zorLayout->setContentsMargins(0, 0, 0, 0);
    pnlCells = new QWidget;
    pnlCells->setObjectName(u"pnlCells"_s);
    auto* cellsLayout = new QHBoxLayout(pnlCells);
    cellsLayout->setContentsMargins(0, 0, 0, 0);
    cellsLayout->setSpacing(0);
    m_cells = new cells::TCellControl;
    m_cells->setObjectName(u"CellControl"_s);

    spEditor = new QSplitter(Qt::Vertical);
    spEditor->setObjectName(u"spEditor"_s);
    auto* pnlEditor =
        Split(spEditor, {LayoutItem(pnlZorEdit).Grow(1), LayoutItem(pnlCells).Grow(1)}).ToWidget();
    spParams = new QSplitter(Qt::Horizontal);
    spParams->setObjectName(u"spParams"_s);
    Split(spParams, {pnlParams, LayoutItem(pnlEditor).Grow()}).AttachTo(pnlWP);
    spParams->setSizes({m_paramsWidth, 760});
    auto* pnlCover = new QStackedWidget;
    pnlCover->setObjectName(u"pnlCover"_s);
    pnlCover->addWidget(pnlWP);
    setCentralWidget(pnlCover);
    m_preview = std::make_unique<TCellsPreview>(*pnlCover, *pnlWP);

    sbCell = new QLabel;
    sbCell->setObjectName(u"sbCell"_s);
    sbNote = new QLabel;
    sbNote->setObjectName(u"sbNote"_s);
    statusBar()->addWidget(sbCell);
    statusBar()->addWidget(sbNote, 1);
}

void TCellsTmpEditor::BuildOptions() {
    TObjectInspector& inspector = Options();
    auto text = [this, &inspector](const QString& caption, const QString& tab) -> TProperty& {
        TProperty& item =
            inspector.Add({.name = caption, .tab = tab, .style = ebsEllipsis, .readOnly = true});
        item.OnEditButtonClick = [this, &item, caption] {
            if (const std::optional<QString> edited = EnterText(caption, item.Value())) {
                item.SetValue(*edited);
                SetModified(true);
            }
        };
        return item;
    };
    text(u"Фильтр"_s, u"Filter"_s);
    text(u"Фильтр до группировки"_s, u"PreFilter"_s);
    for (const bool totals : {false, true}) {
        TProperty& item = inspector.Add({.name = totals ? u"Скрипт итогов"_s : u"Скрипт"_s,
                                         .tab = totals ? u"ResultScript"_s : u"Script"_s,
                                         .style = ebsEllipsis,
                                         .readOnly = true});
        item.OnGetValue = [this, totals] {
            if (!m_page)
                return QString();
            return templates::ScriptOnOneLine(totals ? m_page->ResultScript : m_page->Script);
        };
        item.OnEditButtonClick = [this, &item, totals] { m_commands->EditScript(item, totals); };
    }
    inspector.Add({.name = u"Сортировка до группировки"_s, .tab = u"SortBeforeGroup"_s});
    TProperty& project = inspector.Add(
        {.name = u"Проект"_s, .tab = u"Project"_s, .style = ebsPickList, .readOnly = true});
    project.OnCloseUpList = [this, &project](const QStringList& items, int index) {
        return m_commands->ChangeProject(project, items.value(index));
    };
    inspector.OnSetProperty = [this](TProperty&) { SetModified(true); };
    inspector.OnHint = [this](TProperty& item, QString& hint) {
        if (m_page && item.Tab() == u"Script")
            hint = m_page->Script;
        else if (m_page && item.Tab() == u"ResultScript")
            hint = m_page->ResultScript;
    };
    inspector.SetSplitPosition(std::max(inspector.SplitPosition(), inspector.NamesWidth()));
}

void TCellsTmpEditor::CreateColumnControl() {
    m_control = templates::CreateZorEditor();
    m_host = CreateAxControl(pnlZorEdit, m_control);
    if (!m_host)
        throw Exception(u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    m_host->setObjectName(u"ColumnHost"_s);
    pnlZorEdit->layout()->addWidget(m_host);
    m_host->CreateWnd();
    m_control->InitProperties(enmCLX);
    m_control->SetEnabledMainTabs(Variant::Array(MainTabs));
    m_control->SetEnableCheckCols(true);
}

void TCellsTmpEditor::ConnectColumnEvents() {
    m_sink = MakeRef<TEditEvents>();
    m_sink->OnModify = [this] {
        if (m_page)
            SetModified(true);
    };
    m_sink->OnChangeCol = [this](int col) { m_commands->OnChangeCol(col); };
    m_sink->BeforeReadCLMTemplate = [this] {
        if (m_page)
            m_clm.BeforeReadCLMTemplate();
    };
    m_connection = std::make_unique<TEventConnection>(m_control, IZorEditorEvents::Iid, m_sink);
}

void TCellsTmpEditor::ShowCellNote(const QString& text) {
    sbCell->setText(text);
}

void TCellsTmpEditor::ShowNote(const QString& text) {
    sbNote->setText(text);
}

QString TCellsTmpEditor::CellNote() const {
    return sbCell->text();
}

void TCellsTmpEditor::ReplacingCells() {
    m_preview->End();
}

void TCellsTmpEditor::CellsReplaced() {
    m_preview->End();
    m_tabells->Forget();
}

void TCellsTmpEditor::SetModified(bool value) {
    m_modified = value;
    UpdateCaption();
}

void TCellsTmpEditor::UpdateCaption() {
    setWindowTitle(templates::ModifiedCaption(EditorTitle, m_fileName, m_modified));
    // What the task bar shows for the program.
    setWindowIconText(m_fileName.isEmpty()
                          ? EditorTitle
                          : ExtractFileName(m_fileName) + u"["_s + EditorTitle + u"]"_s);
}

void TCellsTmpEditor::EnableEditing(bool enabled) {
    for (QStringView name : EditingNames)
        Action(name)->setEnabled(enabled);
    for (QStringView name : ClmItemNames)
        Action(name)->setEnabled(enabled);
    ioOptions->setEnabled(enabled);
}

void TCellsTmpEditor::SetFileName(const QString& name) {
    m_fileName = name;
    m_runningCopy->SetFile(name);
    setWindowFilePath(QDir::isAbsolutePath(NativePath(name)) ? NativePath(name) : QString());
}

void TCellsTmpEditor::ResetWindow() {
    SetFileName({});
    EnableEditing(false);
    m_control->SetTemplate(nullptr);
    m_control->SetClmTemplate(nullptr);
    UpdateCaption();
}

void TCellsTmpEditor::Open(const QString& fileName, bool derived) {
    QString name = templates::ExpandLongFileName(fileName.trimmed());
    if (name.isEmpty())
        name = fileName.trimmed();
    ReplacingCells();
    ResetWindow();
    try {
        LoadPage(name, derived);
        // Only a file that opened is a recent one.
        if (!derived)
            m_recent->Add(name);
    } catch (...) {
        // A list that failed to load may have let its pages go.
        m_page = m_templates->Count() > 0 ? m_templates->GetTemplate(0) : nullptr;
        ResetWindow();
        SetModified(false);
        throw;
    }
}

void TCellsTmpEditor::LoadPage(const QString& name, bool derived) {
    const QString extension = ExtractFileExt(name);
    const bool isClm = SameText(extension, u".clm");
    const bool isCells = SameText(extension, u".cll");
    if (isClm) {
        m_templates->Clear();
        m_page = m_templates->FirstTemplate();
        m_page->FileName = ExtractFileName(name);
    } else if (isCells) {
        m_page = m_templates->FirstTemplate();
        const QScopedValueRollback loading(m_loadingCells, true);
        if (!Document().LoadFromFile(name))
            throw Exception(u"Файл \"%1\" не найден"_s.arg(name));
        CellsReplaced();
    } else {
        if (derived) {
            m_templates->Clear();
            m_templates->LoadFromFiles(name);
        } else {
            m_templates->LoadFromFile(name);
            SetFileName(name);
        }
        m_page = m_templates->FirstTemplate();
        if (!m_page)
            throw Exception(u"Шаблон \"%1\" не содержит страниц"_s.arg(name));
        const Ref<IZorTemplate> object = m_page->Page();
        const QScopedValueRollback loading(m_loadingCells, true);
        // A template without a cells document starts with an empty one, not the one before.
        if (object->ContentKind() == PageContent::Cells && object->HasContent())
            Document().LoadFromStream(object->Content());
        else
            Document().SetRoot(std::make_unique<cells::TRoot>());
        CellsReplaced();
    }
    if (m_page->FileName.trimmed().isEmpty())
        m_page->FileName = templates::DefaultClm;
    TProperty& project = Options().PropByTab(u"Project"_s);
    if (m_page->Project.isEmpty() && !project.PickList().isEmpty())
        m_page->Project = project.PickList().first();
    // The control takes the page's information text first; a layout read from a .cll keeps
    // the page, and the text that the user may have edited since.
    if (!isCells)
        m_control->SetInformation(m_page->Info);
    m_control->SetIniFileName(templates::ProgramIniFileName());
    project.SetValue(m_page->Project);
    m_control->SetProject(m_page->Project);
    if (isClm) {
        m_control->LoadClmTemplate(name, {}, true, true, false);
        m_page->Project = m_control->Project();
        project.SetValue(m_page->Project);
        // A template made from column settings starts with their columns.
        if (const Ref clm = m_control->ClmTemplate(); clm && m_page->Table()->Count() == 0)
            m_page->Table()->Assign(clm);
    }
    EnableEditing(true);
    m_clm.ForgetClmRead();
    const Ref base = m_page->Page()->BaseTemplate();
    m_control->SetBaseTemplate(base);
    m_control->SetUseDerive(base != nullptr);
    m_control->SetZorTemplate(m_page->Page());
    m_control->LoadAuditInfo();
    ShowPageOptions();
    OrderTabs();
    SetModified(false);
}

void TCellsTmpEditor::OrderTabs() {
    // As they stand on the screen: the settings, the columns, the form.
    templates::OrderTabs({pnlParams, m_host, m_cells});
}

void TCellsTmpEditor::ShowPageOptions() {
    TObjectInspector& inspector = Options();
    inspector.PropByTab(u"SortBeforeGroup"_s).SetValue(m_page->SortBeforeGroup);
    inspector.PropByTab(u"Filter"_s).SetValue(m_page->Filter);
    inspector.PropByTab(u"PreFilter"_s).SetValue(m_page->PreFilter);
    inspector.RefreshProps();
}

void TCellsTmpEditor::StorePage(const QString& fileName) {
    TObjectInspector& inspector = Options();
    m_page->FileName =
        paths::RebaseSourceList(m_page->FileName, FolderOf(m_fileName), FolderOf(fileName));
    m_page->Project = inspector.PropByTab(u"Project"_s).Value();
    m_page->SetFilter(inspector.PropByTab(u"Filter"_s).Value());
    m_page->SetPreFilter(inspector.PropByTab(u"PreFilter"_s).Value());
    m_page->SortBeforeGroup = inspector.PropByTab(u"SortBeforeGroup"_s).Value();
    m_page->Info = m_control->Information();
    // Only a page with an identifier can be derived from.
    if (m_page->Page()->Ident().isEmpty())
        m_page->Page()->SetIdent(m_templates->Templates()->UnusedPageIdent());
    m_page->Reset();
    m_page->Store();
}

bool TCellsTmpEditor::Save(const QString& fileName) {
    m_control->ApplyUpdates();
    if (FileExists(fileName) && !templates::AllowWritingReadOnly(fileName, true))
        return false;
    const QString source = m_page->FileName;
    // Nothing written keeps the lines as they were, so that the settings are still found beside
    // the current file.
    auto restore = qScopeGuard([&] { m_page->FileName = source; });
    StorePage(fileName);
    m_control->SaveAuditInfo();
    if (const int problems = m_control->CheckColumnsEx(); problems != 0) {
        const QString question =
            u"Возможно в шаблоне(%1) присутствуют ошибки.%2Сохранить шаблон?"_s.arg(
                templates::ScriptErrorPlacesText(problems), LineBreak);
        if (RussMessageDlg(question, MsgType::Warning, Button::Yes | Button::No) != Button::Yes) {
            m_control->ApplyUpdates();
            return false;
        }
    }
    m_page->Page()->SetContent(PageContent::Cells, Document().SaveToStream());
    m_templates->SaveToFile(fileName);
    restore.dismiss();
    SetFileName(fileName);
    Document().SetModified(false);
    SetModified(false);
    RussMessageDlg(u"Шаблон сохранен"_s, MsgType::Information);
    return true;
}

bool TCellsTmpEditor::SaveCurrent() {
    if (m_fileName.isEmpty())
        return SaveAs();
    return Save(m_fileName);
}

bool TCellsTmpEditor::SaveAs() {
    SveDlg.fileName = m_fileName;
    const QString name = SveDlg.Save();
    return !name.isEmpty() && Save(name);
}

bool TCellsTmpEditor::QuerySave() {
    return !m_page || !m_modified || !m_control->ColumnsActive() ||
           templates::QuerySaveChanges([this] { return SaveCurrent(); });
}

QString TCellsTmpEditor::ChooseToOpen() {
    if (const QString folder = ExtractFilePath(NativePath(m_fileName)); !folder.isEmpty())
        OpnDlg.initialDir = folder;
    return OpnDlg.Open();
}

void TCellsTmpEditor::tbOpenClick() {
    const QString name = ChooseToOpen();
    if (!name.isEmpty() && QuerySave())
        Open(name, false);
}

void TCellsTmpEditor::tbNewDerivedClick() {
    const QString name = ChooseToOpen();
    if (!name.isEmpty() && QuerySave())
        Open(name, true);
}

void TCellsTmpEditor::OpenStartFile(const QString& argument) {
    if (!argument.trimmed().isEmpty())
        Guard([&] { Open(argument, false); });
}

void TCellsTmpEditor::tbParamsClick() {
    templates::ToggleParamsPanel(*Action(u"tbParams"), pnlParams, *m_params);
}

void TCellsTmpEditor::ChooseClmPath(const Ref<IZorEditor>& control) {
    // The column control reads its stored folder against the folder of its settings, which is
    // where the chosen one is stored relative to, too.
    const QString base = DataFolder();
    QString start = paths::ResolvePath(base, control->ClmTemplatePath());
    if (!start.isEmpty() && !start.endsWith(u'/') && !start.endsWith(u'\\'))
        start += u'/';
    const QString folder = BrowseFolder(u"Каталог с clm-файлами настроек колонок"_s, start);
    if (!folder.isEmpty())
        control->SetClmTemplatePath(paths::RelativeToBase(base, folder));
}

void TCellsTmpEditor::closeEvent(QCloseEvent* event) {
    // Closing a shown preview ends only the preview.
    if (m_preview->InWindow()) {
        m_preview->End();
        event->ignore();
        return;
    }
    bool close = false;
    Guard([&] { close = QuerySave(); });
    if (!close) {
        event->ignore();
        return;
    }
    m_saver->Save();
    event->accept();
}

} // namespace tessara::tileedit
