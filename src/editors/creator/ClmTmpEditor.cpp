#include "editors/creator/ClmTmpEditor.h"

#include "columnedit/ScriptEditForm.h"
#include "editors/creator/ColumnGridRules.h"
#include "editors/creator/LinkedFilesDialog.h"
#include "editors/creator/MultiDlg.h"
#include "platform/api/ScriptKinds.h"
#include "platform/com/Activation.h"
#include "platform/core/Installation.h"
#include "platform/core/Stream.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumns.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace tessara::creator {
namespace {

const QString ClmFilter = u"Шаблоны (*.clm)|*.clm|Все файлы|*.*"_s;
const QString SaveChangesQuestion = u"Сохранить изменения в шаблоне?"_s;
const QString StateKey = u"Software\\tovena\\Tessara\\Creator"_s;
constexpr int RecentLimit = 10;

/// The rows that the "add" buttons insert.
struct TPresetRow {
    QStringView name, hint, icon;
    int type, optType, group, optGroup, sort, valueType, required;
    bool totals; ///< "Внизу" with "<*>" captions
    QStringView totalName;
    bool computed;
};
constexpr TPresetRow PresetRows[] = {
    {u"tbAddStandard", u"Добавить стандартное поле", u"list-add", 1, 2, 1, 3, 0, 1, 2, true, u"<*>",
     false},
    {u"tbAddCriterion", u"Добавить поле критерий", u"view-filter", 2, 30, 1, 131, 1, 0, 2, true,
     u"Итого по <*>", false},
    {u"tbAddResult", u"Добавить поле результат", u"view-statistics", 0, 33, 2, 61, 0, 2, 2, false,
     u"", false},
    {u"tbAddComputed", u"Добавить вычислимое поле", u"accessories-calculator", 1, 2, 1, 3, 0, 1, 2,
     true, u"<*>", true},
};

} // namespace

TClmTmpEditor::TClmTmpEditor()
    : m_tabs(Make<QTabWidget>(u"pcMain")), m_cgCols(Make<TCoolGrid>(u"cgCols")),
      m_cgVariables(Make<TCoolGrid>(u"cgVariables")), m_cgAudit(Make<TCoolGrid>(u"cgAudit")),
      m_recentMenu(new QMenu(this)) {
    setObjectName(u"ClmTmpEditor"_s);
    setWindowIcon(Icon(u"view-list-details"));
    resize(1000, 640);
    m_recentMenu->setObjectName(u"pmRecent"_s);
    ReadIni();
    m_document.prompts = {
        .warning = [](const QString& text) { ShowWarning(text); },
        .error = [](const QString& text) { ShowError(text); },
        .notice =
            [](const QString& text) { MessageView(text, u"Сообщение (отчеты)"_s, MsgType::Plain); },
        .question =
            [](const QString& text) {
                return RussMessageDlg(text, MsgType::Warning, Button::Yes | Button::No) ==
                       Button::Yes;
            },
        .showText = [](const QString& caption, const QString& text) { ShowText(caption, text); },
    };
    m_document.OnFileNameChanged = [this] { UpdateCaption(); };
    m_document.OnChanged = [this] {
        UpdateCaption();
        UpdateStatus();
    };
    m_document.OfferedCodes = [this]() -> std::optional<QStringList> {
        const Ref<IDereferenceMapper> info = DereferenceInfo();
        if (!info)
            return std::nullopt;
        return FromCommaText(info->Codes());
    };
    m_rules = std::make_unique<TColumnGridRules>(*this, *m_cgCols);
    BuildActions();
    m_tabs->addTab(m_cgCols, u"Редактор шаблона"_s);
    m_tabs->addTab(BuildParameters(), u"Параметры ограничения"_s);
    m_tabs->addTab(BuildSettings(), u"Общие настройки"_s);
    m_tabs->addTab(BuildHistory(), u"История"_s);
    setCentralWidget(m_tabs);
    for (const QString& text : {u"Число записей"_s, u"---"_s, u"Выделено"_s, u"---"_s, QString()}) {
        auto* panel = new QLabel(text);
        panel->setObjectName(u"stPanel%1"_s.arg(m_panels.size() + 1));
        statusBar()->addWidget(panel, m_panels.size() == 4 ? 1 : 0);
        m_panels << panel;
    }
    m_cgCols->OnNotify = [this](TGridNotification code) {
        if (code == gnSelectionChanged || code == gnRecordChanged || code == gnModified)
            UpdateStatus();
        if (code == gnBeforePaste)
            m_document.defaultsOff = true;
        if (code == gnAfterPaste)
            m_document.defaultsOff = false;
    };
    auto* saver = new TFormSaver(this, StateKey);
    saver->OnLoad = [this](TStream& stream) { m_recent = FromCommaText(stream.ReadString()); };
    saver->OnSave = [this](TStream& stream) { stream.WriteString(ToCommaText(m_recent)); };
    saver->Load();
    BuildRecentMenu();
    UpdateCaption();
    UpdateStatus();
}

TClmTmpEditor::~TClmTmpEditor() {
    // The grids and dialogs show the document's rows: they go before the rows do.
    m_cgCols->OnNotify = {};
    m_cgVariables->OnNotify = {};
    delete m_multi;
    delete m_linked;
    m_scriptForm.reset();
    delete m_tabs;
}

void TClmTmpEditor::closeEvent(QCloseEvent* event) {
    bool agreed = false;
    Guard([&] { agreed = QuerySave(); });
    if (!agreed)
        return event->ignore();
    // What the user declined to save is dropped with the window.
    Guard([this] {
        m_document.Cols().Cancel();
        m_document.Variables().Cancel();
    });
    QMainWindow::closeEvent(event);
}

bool TClmTmpEditor::QuerySave() {
    // A cell still being typed into counts as a change; a row that cannot be stored stops here
    // with its reason.
    for (TCoolGrid* grid : {m_cgCols, m_cgVariables})
        grid->Records().PostRecord();
    SettingsToDocument();
    if (!m_document.Modified())
        return true;
    switch (RussMessageDlg(SaveChangesQuestion, MsgType::Confirmation,
                           Button::Yes | Button::No | Button::Cancel)) {
    case Button::Yes:
        // Going on after a save that did not happen would lose the edits.
        return Save();
    case Button::No:
        return true;
    default:
        return false;
    }
}

void TClmTmpEditor::ReadIni() {
    try {
        m_ini = LoadModuleIni(u"Creator.ini"_s);
        for (const QString& line : m_ini.ReadSectionValues(u"PROJECTS")) {
            const qsizetype equals = line.indexOf(u'=');
            const QString name = line.left(equals).trimmed();
            if (equals < 0 || name.isEmpty())
                continue;
            m_projects << name;
            m_projectIds << line.mid(equals + 1).trimmed();
        }
        // A class is a key, with or without a value.
        for (const QString& line : m_ini.ReadSectionValues(u"CLASSES"))
            m_classes << line.section(u'=', 0, 0).trimmed();
    } catch (const std::exception&) {
        // The program works without its settings: no projects and no classes.
    }
}

void TClmTmpEditor::BuildActions() {
    QToolBar* bar = MakeToolBar(u"tbMain");
    addToolBar(bar);
    QAction* open = MakeAction(this,
                               {.name = u"tbOpen",
                                .text = u"Открыть шаблон",
                                .icon = u"document-open",
                                .shortcut = u"Ctrl+O"},
                               [this] { Open(); });
    open->setMenu(m_recentMenu);
    QAction* linked =
        MakeAction(this, {.name = u"tbLinked", .text = u"Вложенные файлы", .icon = u"folder-open"},
                   [this] { EditLinkedFiles(); });
    auto* linkedMenu = new QMenu(this);
    linkedMenu->setObjectName(u"pmLinked"_s);
    linkedMenu->addAction(MakeAction(linkedMenu,
                                     {.name = u"miRefreshFields", .text = u"Обновить поля"},
                                     [this] { RefreshLinkedFields(); }));
    linked->setMenu(linkedMenu);
    m_multiAction = MakeAction(
        this,
        {.name = u"tbMulti", .text = u"Редактировать выделенные колонки", .icon = u"document-edit"},
        [this] { EditSelected(); });
    m_multiAction->setEnabled(false);
    QList<QAction*> actions{
        MakeAction(this, {.name = u"tbNew", .text = u"Очистить", .icon = u"document-new"},
                   [this] { New(); }),
        open,
        MakeAction(this,
                   {.name = u"tbSave",
                    .text = u"Сохранить",
                    .icon = u"document-save",
                    .shortcut = u"Ctrl+S"},
                   [this] { Save(); }),
        MakeAction(this,
                   {.name = u"tbSaveAs", .text = u"Сохранить шаблон", .icon = u"document-save-as"},
                   [this] { SaveAs(); }),
        Separator,
        linked,
        Separator};
    for (const TPresetRow& preset : PresetRows) {
        const int index = int(&preset - PresetRows);
        actions << MakeAction(this, {.name = preset.name, .text = preset.hint, .icon = preset.icon},
                              [this, index] { AddPresetRow(index); });
    }
    actions << MakeAction(this,
                          {.name = u"tbDelete", .text = u"Удалить колонку", .icon = u"list-remove"},
                          [this] {
                              if (!m_document.Cols().IsEmpty())
                                  m_document.Cols().Delete();
                              UpdateStatus();
                          })
            << m_multiAction;
    AddActions(bar, actions);
    for (QAction* withMenu : {open, linked})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(withMenu)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
}

QWidget* TClmTmpEditor::BuildParameters() {
    TCoolGrid& grid = *m_cgVariables;
    const TParamRows& p = m_document.P();
    grid.SetDataSet(&m_document.Variables());
    grid.SetOptions(goEditing | goTitles | goIndicator | goColumnResize | goLines | goInsert |
                    goDelete | goConfirmDelete | goStretchLast);
    const auto external = [&p] { return !p.External.AsBoolean(); };
    grid.Columns()
        .Add({.name = u"cgVariablesParam"_s,
              .fieldName = u"Param"_s,
              .caption = u"Параметр"_s,
              .width = 160})
        .OnCanEdit = external;
    grid.Columns()
        .Add({.name = u"cgVariablesNote"_s,
              .fieldName = u"Note"_s,
              .caption = u"Примечание"_s,
              .width = 260})
        .OnCanEdit = external;
    m_rules->SetupScriptColumn(grid, false);
    WrapHints(grid);
    // A new row is typed into from its name, wherever the cursor stood.
    TStaticSet& variables = m_document.Variables();
    variables.OnNewRecord = [own = variables.OnNewRecord, &grid] {
        if (own)
            own();
        if (TGridColumn* name = grid.Columns().FindColumn(u"cgVariablesParam"_s))
            grid.SetSelectedColumn(*name);
    };
    grid.OnDrawRecord = [this, &p](TDrawInfo& info) {
        if (p.External.AsBoolean())
            info.color = palette().color(QPalette::Button);
    };
    grid.OnModifyQuery = [&p](TModifyKind kind, bool& allow) {
        allow = kind == mkInsert || !p.External.AsBoolean();
    };
    m_paramFile = Make<QLabel>(u"stParamFile");
    grid.OnNotify = [this, &p](TGridNotification) {
        m_paramFile->setText(m_document.Variables().IsEmpty() ? QString() : p.FileName.AsString());
    };
    return Column{LayoutItem(&grid).Grow(), m_paramFile}.ToWidget();
}

QWidget* TClmTmpEditor::BuildSettings() {
    ioOptions = Make<TObjectInspector>(u"ioOptions");
    ioOptions->SetSplitPosition(220);
    TGeneralSettings& settings = m_document.settings;
    TProperty& project = ioOptions->Add({.name = u"Проект"_s,
                                         .tab = u"Project"_s,
                                         .style = ebsPickList,
                                         .pickList = m_projects,
                                         .readOnly = true,
                                         .collapsed = true});
    project.OnGetValue = [&settings] { return settings.project; };
    project.OnCloseUpList = [this, &settings](const QStringList& items, int index) {
        settings.project = items.value(index);
        ResetDereference();
        m_document.SetModified(true);
        return true;
    };
    // The project is kept in the file but chosen nowhere else; the row stays hidden as it was.
    project.SetVisible(false);
    TProperty& style = ioOptions->Add({.name = u"Стиль скриптовых колонок"_s,
                                       .tab = u"ScriptStyle"_s,
                                       .style = ebsPickList,
                                       .readOnly = true});
    style.OnDropDownList = [this](QStringList& items) {
        items = QStringList{u"Нет стиля"_s} + StyleNames();
    };
    style.OnGetValue = [&settings] { return settings.scriptStyle; };
    style.OnCloseUpList = [this, &settings](const QStringList& items, int index) {
        settings.scriptStyle = index <= 0 ? QString() : items.value(index);
        m_document.SetModified(true);
        return true;
    };
    TProperty& algorithm = ioOptions->Add({.name = u"Алгоритм"_s, .tab = u"Category"_s});
    algorithm.OnGetValue = [&settings] { return settings.algorithm; };
    algorithm.OnSetValue = [this, &settings](const QString& value) {
        if (std::exchange(settings.algorithm, value) != value)
            m_document.SetModified(true);
        m_cgCols->Invalidate();
    };
    TProperty& table = ioOptions->Add({.name = u"Таблица"_s, .tab = u"TableName"_s});
    table.OnGetValue = [&settings] { return settings.table; };
    table.OnSetValue = [this, &settings](const QString& value) {
        if (std::exchange(settings.table, value) != value)
            m_document.SetModified(true);
    };
    return ioOptions;
}

QWidget* TClmTmpEditor::BuildHistory() {
    const QStringList labels{u"Версия изменения"_s, u"Дата версии изменения"_s,
                             u"Версия обновления"_s, u"Дата версии обновления"_s,
                             u"Дата изменения"_s};
    for (int index = 0; index < labels.size(); ++index) {
        auto* edit = Make<QLineEdit>(u"edVersion%1"_s.arg(index + 1));
        edit->setReadOnly(true);
        m_versionEdits << edit;
    }
    m_cgAudit->SetDataSet(&m_document.Audit());
    m_cgAudit->SetReadOnly(true);
    m_cgAudit->SetOptions(goTitles | goIndicator | goColumnResize | goLines | goStretchLast);
    return Column{Form{{labels[0], m_versionEdits[0]},
                       {labels[1], m_versionEdits[1]},
                       {labels[2], m_versionEdits[2]},
                       {labels[3], m_versionEdits[3]},
                       {labels[4], m_versionEdits[4]}},
                  LayoutItem(m_cgAudit).Grow()}
        .ToWidget();
}

QStringList TClmTmpEditor::StyleNames() const {
    QStringList names =
        SplitLines(const_cast<TClmDocument&>(m_document).Template().GetStyleNames());
    names.removeAll(QString());
    names.sort(Qt::CaseInsensitive);
    return names;
}

void TClmTmpEditor::SettingsFromDocument() {
    ioOptions->RefreshProps();
    const columnedit::TVersionInfo& version = m_document.Version();
    const QStringList values{version.currentVersion, version.currentVersionDate,
                             version.updateVersion, version.updateVersionDate, version.updateDate};
    for (int index = 0; index < values.size(); ++index)
        m_versionEdits[index]->setText(values[index]);
}

void TClmTmpEditor::SettingsToDocument() {
    // A value still being typed belongs to the settings too.
    if (ioOptions->Editor().IsOpen())
        ioOptions->Editor().Commit();
}

void TClmTmpEditor::UpdateCaption() {
    const QString& name = m_document.FileName();
    const QString title = name.trimmed().isEmpty() ? u"Редактор шаблонов"_s : name;
    setWindowTitle(m_document.Modified() ? title + u'*' : title);
    if (QAction* linked = findChild<QAction*>(u"tbLinked"_s))
        linked->setEnabled(!name.trimmed().isEmpty());
}

void TClmTmpEditor::UpdateStatus() {
    TStaticSet& cols = m_document.Cols();
    const int count = cols.RecordCount();
    m_panels[1]->setText(count ? QString::number(count) : u"---"_s);
    const int selected = m_cgCols->Selection().Count();
    m_panels[3]->setText(selected && !cols.ControlsDisabled() ? QString::number(selected)
                                                              : u"---"_s);
    m_panels[4]->setText(cols.IsEmpty() ? QString() : m_document.C().FileName.AsString());
    m_multiAction->setEnabled(selected > 1);
}

void TClmTmpEditor::RememberFile(const QString& fileName) {
    m_recent.removeIf([&](const QString& entry) { return SameText(entry, fileName); });
    m_recent.prepend(fileName);
    BuildRecentMenu();
}

void TClmTmpEditor::BuildRecentMenu() {
    while (m_recent.size() > RecentLimit)
        m_recent.removeLast();
    m_recentMenu->clear();
    for (qsizetype index = m_recent.size() - 1; index >= 0; --index) {
        const QString name = m_recent[index];
        m_recentMenu->addAction(MakeAction(m_recentMenu, {.text = PlainCaption(name)},
                                           [this, name] { OpenFile(name); }));
    }
    m_recentMenu->addSeparator();
}

void TClmTmpEditor::OpenFile(const QString& fileName) {
    if (fileName.trimmed().isEmpty() || !QuerySave())
        return;
    ResetDereference();
    m_document.Open(fileName);
    // A file that is there but could not be read leaves the template without a name, and is no
    // recent file.
    if (m_document.FileName() == fileName)
        RememberFile(fileName);
    SettingsFromDocument();
    UpdateStatus();
}

void TClmTmpEditor::New() {
    if (!QuerySave())
        return;
    m_document.Cols().Cancel();
    ResetDereference();
    m_document.Clear();
    SettingsFromDocument();
    UpdateStatus();
}

void TClmTmpEditor::Open() {
    TFileDialog dialog{.title = u"Открыть шаблон"_s,
                       .filter = ClmFilter,
                       .defaultExt = u"clm"_s,
                       .initialDir = ExtractFilePath(NativePath(m_document.FileName())),
                       .stateKey = StateKey + u"\\OpenDialog"_s};
    const QString name = dialog.Open();
    if (!name.isEmpty())
        OpenFile(name);
}

bool TClmTmpEditor::Save() {
    if (m_document.FileName().trimmed().isEmpty())
        return SaveAs();
    SettingsToDocument();
    const bool written = m_document.Save();
    UpdateStatus();
    return written;
}

bool TClmTmpEditor::SaveAs() {
    SettingsToDocument();
    TFileDialog dialog{.title = u"Сохранить шаблон"_s,
                       .filter = ClmFilter,
                       .fileName = m_document.FileName(),
                       .stateKey = StateKey + u"\\SaveDialog"_s,
                       .confirmOverwrite = false};
    const QString name = dialog.Save();
    if (name.isEmpty())
        return false;
    const bool written = m_document.SaveAs(name);
    UpdateStatus();
    return written;
}

TfrmLinkedCLM& TClmTmpEditor::LinkedFiles() {
    if (!m_linked)
        m_linked = new TfrmLinkedCLM(*this);
    return *m_linked;
}

void TClmTmpEditor::EditLinkedFiles() {
    SettingsToDocument();
    LinkedFiles().Execute();
    UpdateStatus();
}

void TClmTmpEditor::RefreshLinkedFields() {
    SettingsToDocument();
    m_document.ReloadLinkedFiles();
    const columnedit::TMergeReport& report = m_document.Template().Report();
    if (report.mismatch)
        ShowText(u"Найдены несоответствия в полях колонок"_s,
                 report.conflicts + u"\r\n"_s + report.differences);
    UpdateStatus();
}

void TClmTmpEditor::EditSelected() {
    if (!m_multi)
        m_multi = new TMultiDlg(*this);
    m_multi->Execute();
    m_cgCols->Invalidate();
}

void TClmTmpEditor::AddPresetRow(int index) {
    const TPresetRow& preset = PresetRows[index];
    const TColumnRows& c = m_document.C();
    TStaticSet& cols = m_document.Cols();
    cols.Append();
    c.Type.SetAsInteger(preset.type);
    c.OptType.SetAsInteger(preset.optType);
    c.Group.SetAsInteger(preset.group);
    c.OptGroup.SetAsInteger(preset.optGroup);
    c.Sort.SetAsInteger(preset.sort);
    c.ValueType.SetAsInteger(preset.valueType);
    c.Required.SetAsInteger(preset.required);
    if (preset.totals) {
        c.UpperResult.SetAsInteger(1);
        c.PrevName.SetAsString(u"<*>"_s);
        c.TotalName.SetAsString(preset.totalName.toString());
    } else {
        c.AutoSize.SetAsInteger(1);
    }
    if (preset.computed) {
        c.ValueSize.SetAsInteger(20);
        c.HighDigit.SetAsInteger(20);
        c.CalcField.SetAsInteger(2);
        if (TGridColumn* script = m_cgCols->Columns().FindColumn(u"cgColsScript"_s))
            m_cgCols->SetSelectedColumn(*script);
    }
    m_tabs->setCurrentIndex(0);
    m_cgCols->setFocus();
    UpdateStatus();
}

Ref<IDereferenceMapper> TClmTmpEditor::DereferenceInfo() {
    if (m_dereferenceInfo)
        return m_dereferenceInfo;
    const qsizetype project = m_projects.indexOf(u"Зеп"_s);
    if (project < 0)
        return nullptr;
    const std::optional<Guid> classId = Guid::FromString(m_projectIds[project]);
    if (!classId)
        return nullptr;
    try {
        m_dereferenceInfo = CreateObject<IDereferenceMapper>(*classId);
    } catch (const std::exception&) {
        m_dereferenceInfo = nullptr;
    }
    return m_dereferenceInfo;
}

Ref<IDereferenceDialog> TClmTmpEditor::DereferenceDialog() {
    if (!m_dereferenceDialog) {
        try {
            m_dereferenceDialog = CreateObject<IDereferenceDialog>(CLASS_DereferenceDialog);
        } catch (const Exception& error) {
            throw Exception(u"Не удалось получить диалог разыменовки\r\n"_s + error.Message());
        }
    }
    return m_dereferenceDialog;
}

bool TClmTmpEditor::EditScript(const QString& caption, QString& script, int kind) {
    if (!m_scriptForm) {
        columnedit::TScriptFormOptions options;
        options.acceptAfterError = true;
        options.dereference = [this] {
            const Ref<IDereferenceMapper> info = DereferenceInfo();
            if (!info)
                return QString();
            bool named = true;
            QString code;
            int stage = 0;
            return DereferenceDialog()->Edit(named, code, stage, info->Codes(), info) ? code
                                                                                      : QString();
        };
        m_scriptForm = std::make_unique<columnedit::TFScriptEditForm>(this, std::move(options));
    }
    const Ref<ITableInfoX> columns = m_document.AllColumns();
    return m_scriptForm->EditScript(caption, columns, ScriptKindForColumn(kind, columns.Get()),
                                    script);
}

} // namespace tessara::creator
