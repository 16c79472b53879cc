#include "columnedit/TmpEditor.h"
#include "columnedit/model/ToolFunctions.h"

#include "columnedit/AuditTab.h"
#include "columnedit/BaseComparison.h"
#include "columnedit/ColumnChecks.h"
#include "columnedit/ColumnClipboard.h"
#include "columnedit/ColumnDialogs.h"
#include "columnedit/ColumnPicker.h"
#include "columnedit/EventsTab.h"
#include "columnedit/FormulaCommands.h"
#include "columnedit/MultiDlg.h"
#include "columnedit/QueriesTab.h"
#include "columnedit/ResourcesTab.h"
#include "columnedit/ScriptEditForm.h"
#include "columnedit/ScriptHostLink.h"
#include "columnedit/TableDialogs.h"
#include "columnedit/VariablesTab.h"
#include "columnedit/model/ClmTemplate.h"
#include "columnedit/model/QueryLinks.h"
#include "columnedit/model/SourceSettings.h"
#include "framework/adapters/ObjectAdapter.h"
#include "platform/com/Activation.h"
#include "platform/core/IniFile.h"
#include "platform/core/Installation.h"
#include "platform/core/Process.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QToolTip>

namespace tessara::columnedit {
namespace {

const QString AuxiliaryObjectError =
    u"Не могу получить вспомогательный объект.\r\nЗарегистрируйте Tessara.ocx."_s;

std::vector<TxProperty> PropertyArray(const Variant& value) {
    std::vector<TxProperty> properties;
    for (const Variant& item : value.Items()) {
        if (!item.IsNumber())
            throw Exception(u"Свойство колонки должно быть числом"_s, HResult::InvalidArgument);
        const int number = item.ToInt();
        if (number < 0 || number >= PropertyCount)
            throw Exception(u"Нет свойства колонки с номером %1"_s.arg(number),
                            HResult::InvalidArgument);
        properties.push_back(static_cast<TxProperty>(number));
    }
    return properties;
}

} // namespace

TTmpEditor::TTmpEditor() : m_events(AddConnectionPoint(IZorEditorEvents::Members())) {
    m_storage = As<ITemplateStorage>(
        CreateObject(CLASS_TemplateStorage, IUnknown::Iid,
                     u"Не могу создать TemplateStorage.\r\nЗарегистрируйте ZorEdit.ocx"_s));
    if (!m_storage)
        throw Exception(u"Не могу создать TemplateStorage.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    BuildForm();
    WireEvents();
    ResetEditor();
    m_inspector->DisableAll();
}

TTmpEditor::~TTmpEditor() {
    m_context.events = {};
    m_events.Detach();
}

void TTmpEditor::pcMainChange() {
    QWidget* shown = pcMain->currentWidget();
    if (shown == m_variablesTab->Frame() || shown == m_variablesTab->SharedFrame())
        m_variablesTab->BuildPage();
    else if (shown == m_eventsTab->Frame())
        m_eventsTab->BuildPage();
    else if (shown == m_queriesTab->Frame())
        m_queriesTab->BuildPage();
    const QString page = shown ? shown->objectName() : QString();
    TStaticSet& variables = m_variablesTab->Set();
    if (page == u"tsVariables" && variables.Active()) {
        // Written back and read again, so that the parameters and their descriptions follow the
        // column-settings template as it is now.
        if (!variables.IsEmpty())
            m_context.BeforeReadClm();
        if (m_template) {
            m_variablesTab->Save(m_template->Parameters());
            m_variablesTab->Load(m_template->Parameters(),
                                 m_baseTemplate ? m_baseTemplate->Parameters() : nullptr);
        }
    } else if (page == u"tsFunctions" && variables.Active() && !variables.IsEmpty()) {
        m_eventsTab->Grid().update();
    } else if (page == u"tsEdit" && m_queriesTab->Queries().Active()) {
        // Columns that take their field from a data query follow the queries' edits.
        RefreshQueryColumns(false);
    }
}

void TTmpEditor::Modified(TModifySource source) {
    if (m_context.columns.Set().ControlsDisabled())
        return;
    m_events.Fire(&IZorEditorEvents::OnModify);
    switch (source) {
    case TModifySource::Columns:
        m_columnsChanged = true;
        m_base->CompareWithBase();
        break;
    case TModifySource::Queries:
        m_queriesChanged = true;
        // The links follow once the edit is complete, not in the middle of its notifications.
        if (!m_queryLinksPending) {
            m_queryLinksPending = true;
            QTimer::singleShot(0, m_form.get(), [this] {
                m_queryLinksPending = false;
                Guard([this] { RefreshQueryColumns(false); });
            });
        }
        break;
    case TModifySource::Functions:
        m_functionsChanged = true;
        break;
    case TModifySource::Other:
        break;
    }
}

void TTmpEditor::DataScrolled() {
    TColumnList& columns = m_context.columns;
    if (columns.Set().State() == TDataSetState::Insert || m_context.loading)
        return;
    // The host may know a width that the user gave the column in its sheet.
    if (columns.Active() && !columns.Set().IsEmpty() && m_events.HasSinks()) {
        const Variant width = m_context.GetProperty(prColWidth, columns.ColumnIndex());
        const TField& field = columns.Fields().ColWidth;
        if (width.HasValue() && !width.ToString().isEmpty() && width.ToInt() != field.AsInteger()) {
            columns.Set().DisableControls();
            const auto release = qScopeGuard([&] { columns.Set().EnableControls(); });
            columns.Set().Edit();
            columns.Fields().ColWidth.SetValue(width.ToInt());
            columns.Set().Post();
        }
    }
    m_inspector->DataScrolled();
    const bool editable = columns.Active() && !columns.Set().IsEmpty() && m_context.modes.editing;
    bool deletable = editable;
    const TColumnRecords& f = columns.Fields();
    if (editable && m_context.modes.derive && columns.BaseHolds(f.Ref.AsString())) {
        const int visibility = f.Visibility.AsInteger();
        if (visibility == ColumnVisibility::Unused || visibility == ColumnVisibility::Locked) {
            deletable = false;
            m_inspector->Inspector().setEnabled(false);
        }
    }
    m_grid->SetEditable(editable);
    m_grid->Button(u"tbDel")->setEnabled(deletable);
    m_grid->Button(u"tbShowFormula")
        ->setEnabled(editable && columns.Active() && ColumnClass(f) == 0);
    if (!columns.Active() || columns.Set().IsEmpty())
        return;
    m_base->CompareWithBase();
    m_events.Fire(&IZorEditorEvents::OnChangeCol, columns.ColumnIndex());
}

void TTmpEditor::ResetEditor() {
    TColumnList& columns = m_context.columns;
    columns.Close();
    m_grid->SetBound(false);
    m_inspector->Inspector().setEnabled(false);
    m_base->HideButton();
    if (!m_template) {
        const Ref<IZorTemplates> templates =
            CreateObject<IZorTemplates>(CLSID_Templates, AuxiliaryObjectError);
        m_template = templates->Add();
        columns.SetTable(m_template->TableInfo());
    }
    if (!columns.Table())
        columns.SetTable(CreateObject<ITableInfoX>(CLSID_TableInfo, AuxiliaryObjectError));
    if (!m_clmTemplate)
        m_clmTemplate = CreateObject<ITableInfoX>(CLSID_TableInfo, AuxiliaryObjectError);
    columns.SetClmTemplate(m_clmTemplate);
    if (!m_clmVariables)
        m_clmVariables = CreateObject<IVariables>(CLSID_Variables, AuxiliaryObjectError);
    if (!m_baseTemplate) {
        const Ref<IZorTemplates> templates =
            CreateObject<IZorTemplates>(CLSID_Templates, AuxiliaryObjectError);
        m_baseTemplate = templates->Add();
    }
    columns.SetBaseColumns(m_baseTemplate->TableInfo());
}

void TTmpEditor::OpenCollections() {
    m_grid->SetBound(true);
    m_grid->Button(u"tbMulti")->setEnabled(false);
}

void TTmpEditor::LoadColumns() {
    TColumnList& columns = m_context.columns;
    m_context.loading = true;
    const auto done = qScopeGuard([this] { m_context.loading = false; });
    try {
        ResetEditor();
        OpenCollections();
        columns.SetStyles(Styles());
        columns.LoadColumns();
    } catch (...) {
        ResetEditor();
        throw;
    }
    m_context.loading = false;
    columns.Resort();
    DataScrolled();
    m_columnsChanged = false;
}

// Switches

void TTmpEditor::InitProperties(TxEnumTmplTypes kind) {
    const std::optional<TKindSettings> settings = KindSettings(kind);
    if (!settings)
        return;
    std::vector<Variant> values;
    for (TxProperty property : settings->properties)
        values.emplace_back(static_cast<int>(property));
    SetEnabledProperties(Variant::Array(values));
    m_context.modes.checkType = settings->checkType;
}

void TTmpEditor::SetEnabledProperties(const Variant& properties) {
    TEnabledProperties& enabled = m_context.modes.enabled;
    if (properties.IsString())
        enabled.SetTabs(FromCommaText(properties.ToString()));
    else if (properties.IsArray())
        enabled.SetProperties(PropertyArray(properties));
    else
        throw Exception(u"Свойства колонок задаются текстом или массивом"_s,
                        HResult::InvalidArgument);
    m_inspector->EnableByList();
    m_grid->UpdateButtons();
    if (enabled.IsPropEnabled(prAutoHide))
        enabled.AddTab(u"IsStubField"_s);
    if (m_context.columns.Active())
        DataScrolled();
}

void TTmpEditor::SetEnabledMainTabs(const Variant& tabs) {
    QStringList names;
    if (tabs.IsString())
        names = FromCommaText(tabs.ToString());
    else if (tabs.IsArray())
        for (const Variant& item : tabs.Items()) {
            const int number = item.ToInt();
            if (!item.IsNumber() || number < 0 || number > tbxSharedParams)
                throw Exception(u"Нет вкладки с номером %1"_s.arg(item.ToString()),
                                HResult::InvalidArgument);
            names << MainTabName(static_cast<TxMainTabs>(number));
        }
    else
        throw Exception(u"Вкладки задаются текстом или массивом"_s, HResult::InvalidArgument);
    for (int index = 0; index < pcMain->count(); ++index)
        pcMain->setTabVisible(index, names.contains(pcMain->widget(index)->objectName()));
    if (names.size() == 1) {
        for (int index = 0; index < pcMain->count(); ++index)
            pcMain->setTabVisible(index, index == 0);
        pcMain->setCurrentIndex(0);
        pcMain->tabBar()->hide();
    } else {
        pcMain->tabBar()->show();
    }
    // The tab bar stands in for the page control when Tab is pressed; a hidden one would take
    // the focus and keep it.
    pcMain->tabBar()->setFocusPolicy(names.size() == 1 ? Qt::NoFocus : Qt::TabFocus);
}

bool TTmpEditor::EnableCheckCols() {
    return m_checkCols;
}

void TTmpEditor::SetEnableCheckCols(bool value) {
    m_checkCols = value;
    m_grid->Button(u"tbCheck")->setVisible(value);
}

bool TTmpEditor::EnableHideCols() {
    return m_grid->EnableHideCols();
}
void TTmpEditor::SetEnableHideCols(bool value) {
    m_grid->SetEnableHideCols(value);
}

void TTmpEditor::SetEnableFormulaParsing(bool value) {
    m_formulaParsing = value;
    m_grid->Button(u"tbShowFormula")->setVisible(value);
}

bool TTmpEditor::ReadOnly() {
    return m_grid->ReadOnly();
}
void TTmpEditor::SetReadOnly(bool value) {
    m_grid->SetReadOnly(value);
    m_inspector->Inspector().SetReadOnly(value);
}

void TTmpEditor::SetEnabledEditing(bool value) {
    m_context.modes.editing = value;
    m_grid->ToolBar()->setEnabled(value);
    m_inspector->Inspector().setEnabled(value && m_context.columns.Active());
    m_queriesTab->SetEditable(value);
    m_variablesTab->SetEditable(value);
    m_eventsTab->SetEditable(value);
    m_resourcesTab->SetEditable(value);
    mInfo->setReadOnly(!value);
}

void TTmpEditor::SetUseDerive(bool value) {
    m_context.modes.derive = value;
    m_grid->SetUseDerive(value);
}

void TTmpEditor::SetIsAdmin(bool value) {
    m_context.modes.admin = value;
    if (m_context.columns.Active())
        DataScrolled();
}

void TTmpEditor::SetIsDefaultTemplate(bool value) {
    m_context.modes.defaultTemplate = value;
    if (m_context.columns.Active())
        DataScrolled();
}

// Projects

void TTmpEditor::SetIniFileName(const QString& value) {
    m_settings.SetIniFileName(value);
}

QString TTmpEditor::Project() {
    return m_settings.Project();
}

void TTmpEditor::SetProject(const QString& value) {
    m_settings.SetProject(value);
}

QString TTmpEditor::DefaultProject() {
    return TProjectSettings::DefaultProject();
}

QString TTmpEditor::EnabledProjects() {
    return m_settings.EnabledProjects();
}

QString TTmpEditor::EnabledEvents(const QString& project) {
    return m_settings.EnabledEvents(project);
}

void TTmpEditor::SetMapperGUID(const Guid& value) {
    m_settings.SetMapperGUID(value);
}

Ref<IDereferenceMapper> TTmpEditor::MapperObject() {
    return m_settings.Mapper(m_hostLink ? Ref<IUnknown>(&m_hostLink->Services()) : nullptr);
}

Ref<IUnknown> TTmpEditor::Mapper() {
    return MapperObject();
}

Ref<IDereferenceDialog> TTmpEditor::DereferenceDialog() {
    return m_settings.DereferenceDialog();
}

QString TTmpEditor::ShowAllDereferences() {
    const QString all = DereferenceDialog()->AllDereferences(MapperObject());
    return ChooseDereference(all.split(u"\r\n"_s, Qt::SkipEmptyParts));
}

Ref<IZorStorage> TTmpEditor::Styles() {
    return m_settings.Styles();
}

QString TTmpEditor::GetAllStyleNames() {
    const Ref<IZorStorage> styles = Styles();
    return styles ? styles->StyleNames() : QString();
}

Ref<ITemplateStorage> TTmpEditor::Storage() {
    return m_storage;
}

// Binding

void TTmpEditor::SetTemplate(const Ref<ITableInfoX>& value) {
    TColumnList& columns = m_context.columns;
    if (!value) {
        columns.SetTable(CreateObject<ITableInfoX>(CLSID_TableInfo, AuxiliaryObjectError));
        ResetEditor();
        return;
    }
    columns.SetTable(value);
    LoadColumns();
    columns.Set().First();
    try {
        m_grid->Grid()->SetSelectedColumn(m_grid->Grid()->Columns()[1]);
        if (m_grid->Grid()->isVisible())
            m_grid->Grid()->setFocus();
    } catch (const std::exception&) {
        // the grid may not be shown yet
    }
}

Ref<ITableInfoX> TTmpEditor::Template() {
    WriteColumns();
    return m_context.columns.Table();
}

void TTmpEditor::SetZorTemplate(const Ref<IZorTemplate>& value) {
    m_template = value;
    if (!value) {
        m_context.columns.SetTable(nullptr);
        m_variablesTab->Load(nullptr, nullptr);
        m_queriesTab->Load(nullptr);
        m_resourcesTab->Load(nullptr);
        m_eventsTab->Load(nullptr, nullptr);
        ResetEditor();
        return;
    }
    SetTemplate(value->TableInfo());
    LoadOtherTabs();
}

void TTmpEditor::LoadOtherTabs() {
    m_queriesTab->Load(m_template->Queries());
    m_queriesChanged = false;
    RefreshQueryColumns(false);
    m_variablesTab->Load(m_template->Parameters(),
                         m_baseTemplate ? m_baseTemplate->Parameters() : nullptr);
    m_eventsTab->Load(m_template->Events(), m_baseTemplate ? m_baseTemplate->Events() : nullptr);
    m_functionsChanged = false;
    LoadFromResources();
}

void TTmpEditor::SetBaseTemplate(const Ref<IZorTemplate>& value) {
    if (value)
        m_baseTemplate = value;
    else if (m_baseTemplate)
        m_baseTemplate->Reset();
    m_context.columns.SetBaseColumns(m_baseTemplate ? m_baseTemplate->TableInfo() : nullptr);
    // The other tabs are read again after the columns, with nothing written back first, so that
    // they show their differences from the new base and the next apply keeps what they hold.
    if (m_context.columns.Active()) {
        LoadColumns();
        if (m_template)
            LoadOtherTabs();
    }
}

void TTmpEditor::ApplyUpdates() {
    WriteColumns();
    if (m_template) {
        m_queriesTab->Save();
        m_variablesTab->Save(m_template->Parameters());
    }
    if (m_template && m_eventsTab->Set().Active()) {
        m_hostLink->Reset();
        m_eventsTab->Save(m_template->Events());
    }
}

void TTmpEditor::SaveToResources() {
    m_resourcesTab->Save();
}

void TTmpEditor::LoadFromResources() {
    m_resourcesTab->Load(m_template);
}

void TTmpEditor::LoadAuditInfo() {
    if (m_template)
        m_audit->Load(m_template, m_context.modes.admin);
}

void TTmpEditor::SaveAuditInfo() {
    if (m_template)
        m_audit->Save(m_template, m_context.modes.admin);
}

QString TTmpEditor::Information() {
    return MemoText(mInfo);
}

void TTmpEditor::SetInformation(const QString& value) {
    const QSignalBlocker quiet(mInfo);
    mInfo->setPlainText(ToLf(value));
}

// The column-settings template

void TTmpEditor::SetClmTemplate(const Ref<ITableInfoX>& value) {
    if (value)
        m_clmTemplate = value;
    else if (m_clmTemplate)
        m_clmTemplate->Clear();
    m_context.columns.SetClmTemplate(m_clmTemplate);
}

void TTmpEditor::SetClmVariables(const Ref<IVariables>& value) {
    if (value)
        m_clmVariables = value;
    else if (m_clmVariables)
        m_clmVariables->Clear();
}

void TTmpEditor::RefreshCLMTemplate() {
    TColumnList& columns = m_context.columns;
    if (!m_clmTemplate || !columns.Active())
        return;
    columns.Set().CheckBrowseMode();
    const Ref<ITableInfoX> source = m_context.SourceFields(m_disabledFields);
    m_queriesTab->TakeSourceSettings(source);
    TakeSourceSettings(columns, source,
                       {.enabled = m_context.modes.enabled,
                        .project = Project(),
                        .scriptStyle = NamedText(m_clmTemplate, u"ScriptStyle"_s),
                        // the number of the automatic size goes with its own property
                        .autoSizeChanged = [this](const Variant& value, int col) {
                            m_context.events.setProperty(prAutoSize, value, col);
                        }});
    columns.Resort();
    RefreshQueryColumns(true);
    DataScrolled();
    Modified(TModifySource::Columns);
}

QString TTmpEditor::ClmTemplatePath() {
    return m_settings.ClmTemplatePath();
}

void TTmpEditor::SetClmTemplatePath(const QString& value) {
    m_settings.SetClmTemplatePath(value);
}

QString TTmpEditor::RealClmTemplatePath() {
    return m_settings.RealClmTemplatePath();
}

void TTmpEditor::SetRealClmTemplatePath(const QString& value) {
    m_settings.SetRealClmTemplatePath(value);
}

QString TTmpEditor::LoadClmTemplate(const QString& fileName, const QString& curTemplate,
                                    bool immediate, bool showWarnings, bool noLoad) {
    const TClmLoadResult result = LoadClmSources(
        fileName, curTemplate, immediate, RealClmTemplatePath(),
        noLoad
            ? std::function<Ref<IZorTemplate>(const QString&)>()
            : [this, showWarnings](
                  const QString& source) { return Storage()->GetTemplate(source, showWarnings); },
        showWarnings);
    if (noLoad || result.empty)
        return result.text;
    if (showWarnings && result.mismatch)
        ShowText(u"Найдены несоответствия в полях колонок"_s,
                 result.conflicts + u"\r\n"_s + result.differences);
    if (immediate)
        SetProject(NamedText(result.merged->TableInfo(), u"Project"_s));
    SetClmTemplate(result.merged->TableInfo());
    SetClmVariables(result.merged->Parameters());
    return result.text;
}

QString TTmpEditor::SelectSource(TxSourceTypes type, const QString& oldValue) {
    return Storage()->SelectSourceIn(type, oldValue, RealClmTemplatePath());
}

void TTmpEditor::OpenSourceInEditor(const QString& source, const QString& currentTemplate) {
    if (source == u"@@Default.clm" || source.contains(u"@@Source.clm"_s))
        throw Exception(u"Файл настроек не задан"_s);
    // Each file goes to the editor of column settings as one argument: the template names a file,
    // never the program that opens it.
    for (const QString& line : SplitLines(source)) {
        if (line.trimmed().isEmpty())
            continue;
        QString fileName = LoadClmTemplate(line, currentTemplate, false, false, true);
        fileName.remove(u"\r\n"_s);
        StartProgram(u"Creator"_s, {fileName});
    }
}

// Columns

void TTmpEditor::ScrollColsBy(int distance) {
    if (!m_context.columns.Active())
        return;
    m_context.columns.Set().MoveBy(distance);
    DataScrolled();
}

QString TTmpEditor::CurrentNote() {
    QStringList parts{m_inspector->Note()};
    const TColumnRecords& f = m_context.columns.Fields();
    if (!m_context.columns.Active() || m_context.columns.Set().IsEmpty())
        return parts.join(u' ');
    if (!f.TextFormat.AsString().isEmpty())
        parts << u"[%1]"_s.arg(f.TextFormat.AsString());
    const int type = f.ColumnType.AsInteger();
    if ((type == ColType::Field || type == ColType::Computed || type == ColType::Query) &&
        f.ValueType.AsInteger() == ColumnValueType::Integer) {
        const QString mask = ClsMaskText(f.HighDigit.AsInteger(), f.EnumOffset.AsInteger());
        if (!mask.trimmed().isEmpty())
            parts << u"[%1]"_s.arg(mask);
    }
    return parts.join(u' ');
}

void TTmpEditor::RefreshCurrentColProps() {
    m_inspector->Inspector().RefreshProps();
}

QString TTmpEditor::Algorithms() {
    return ToCommaText(m_context.columns.Algorithms());
}

void TTmpEditor::AutoHideColumns(bool confirm) {
    AutoHide(confirm, nullptr);
}

void TTmpEditor::AutoHide(bool confirm, QStringList* names) {
    TColumnList& columns = m_context.columns;
    const Ref<ITableInfoX> table = columns.Table();
    if (!m_grid->Button(u"tbAutomatType")->isVisible() || !table || table->MultiRow())
        return;
    ApplyUpdates();
    const Ref<IVariables> list = NewParameterList();
    if (names) {
        for (const QString& name : *names)
            list->SetValue(name, Variant());
        names->clear();
    }
    table->RequiredOutput(list);
    if (list->Count() == 0)
        return;
    if (confirm) {
        QString text;
        for (int index = 0; index < list->Count(); ++index)
            text += list->NameAt(index) + u"\r\n"_s;
        if (!AskYesNo(u"Рекомендуется изменить условия видимости колонок: %1%2%3%4"_s.arg(
                u"\n\r"_s, text, u"\n\r"_s, u"Изменить?"_s)))
            return;
    }
    Modified(TModifySource::Columns);
    const TColumnRecords& f = columns.Fields();
    columns.Unfiltered([&] {
        for (int index = 0; index < list->Count(); ++index) {
            if (!columns.Set().Locate(u"Name"_s, list->NameAt(index)))
                continue;
            columns.Set().Edit();
            f.Required.SetValue(list->ValueAt(index).ToInt());
            columns.Set().Post();
            if (names && (f.Required.AsInteger() & ColumnRequired::Hidden))
                *names << f.Name.AsString();
        }
    });
    DataScrolled();
}

bool TTmpEditor::EditTableInfo(const Ref<ITableInfoX>& table, const QString& disabledFields,
                               TxEnumTmplTypes kind) {
    if (!table)
        throw Exception(u"Не задан набор колонок для диалога \"Раскладка\""_s,
                        HResult::InvalidArgument);
    // The host may hand over a fresh column-settings template now.
    m_context.BeforeReadClm();
    TEditTableInfoDlg dialog(m_form.get());
    IZorEditor& inner = dialog.Editor();
    inner.InitProperties(kind);
    inner.SetDisabledFields(disabledFields);
    inner.SetProject(Project());
    return dialog.Execute(table, m_clmTemplate);
}

QString TTmpEditor::GetHelpPath() {
    if (m_picker->IsVisible())
        return u"SelectColumnDialog.htm"_s;
    QWidget* focus = QApplication::focusWidget();
    const auto inside = [focus](QWidget* widget) {
        return focus && widget && (focus == widget || widget->isAncestorOf(focus));
    };
    if (inside(&m_inspector->Inspector())) {
        const TProperty* row = m_inspector->Inspector().Current();
        return u"PropertyInspector.htm#"_s + (row ? row->Tab() : QString());
    }
    if (inside(m_grid->Grid()))
        return m_context.columns.Active() &&
                       HasColumnError(m_context.columns.Fields().EnumErrorNotify.AsInteger())
                   ? u"ErrorNotify.htm"_s
                   : u"F1TemplatePage.htm"_s;
    switch (pcMain->currentIndex()) {
    case 1:
        return u"Variables.htm"_s;
    case 2:
        return u"ProjectVariables.htm"_s;
    case 3:
        return u"QueriesPage.htm"_s;
    case 4:
        return u"Resources.htm"_s;
    default:
        return u"F1TemplatePage.htm"_s;
    }
}

Ref<ITableInfoX> TTmpEditor::RefreshQueryColumns(bool full) {
    const Ref<ITableInfoX> listed = m_queriesTab->DataQueryColumns();
    if (!listed || !m_context.columns.Active())
        return listed;
    FollowQueryColumns(m_context.columns, listed, full);
    m_context.Refresh();
    return listed;
}

void TTmpEditor::RenameQueryColumn(const QString& oldName, const QString& newName) {
    if (!m_context.columns.Active())
        return;
    columnedit::RenameQueryColumn(m_context.columns, oldName, newName);
    m_context.Refresh();
}

// Scripts and checks

bool TTmpEditor::EditScriptText(const QString& caption, QString& script, int kind) {
    return ScriptForm().EditScript(caption, m_context.columns.Table(), kind, script);
}

TFScriptEditForm& TTmpEditor::ScriptForm() {
    if (!m_scriptForm) {
        TFScriptEditForm::TOptions options;
        options.dereference = [this] { return InsertedDereference(); };
        m_scriptForm = std::make_unique<TFScriptEditForm>(m_form.get(), std::move(options));
    }
    return *m_scriptForm;
}

QString TTmpEditor::InsertedDereference() {
    const Ref<IDereferenceDialog> dialog = DereferenceDialog();
    const Ref<IDereferenceMapper> mapper = MapperObject();
    if (!dialog || !mapper)
        return {};
    bool named = true;
    QString code;
    int stage = 0;
    return dialog->Edit(named, code, stage, mapper->Codes(), mapper) ? code : QString();
}

bool TTmpEditor::EnterScript(const QString& caption, QString& script, int kind) {
    if (!m_context.columns.Active())
        return false;
    WriteColumns();
    return EditScriptText(caption, script, kind);
}

namespace {

/// The data set behind the adapter that a caller passes; an error when there is none.
TDataSet& AdaptedDataSet(const Ref<IDispatch>& dataSet) {
    std::unique_ptr<QObject> created;
    auto* set = dynamic_cast<TDataSet*>(ObjectFromInterface(dataSet.Get(), created));
    if (!set || created)
        throw Exception(u"Не задан набор данных"_s, HResult::InvalidArgument);
    return *set;
}

} // namespace

bool TTmpEditor::EnterEventText(const Ref<IDispatch>& dataSet, int action, const QString& caption,
                                const QString& defaultText, bool regEdit) {
    return m_hostLink->EditOrCompile(AdaptedDataSet(dataSet), action, regEdit, u"Value"_s,
                                     u"Param"_s, defaultText, caption,
                                     [this] { Modified(TModifySource::Functions); });
}

bool TTmpEditor::CompileEventsCheck(const Ref<IDispatch>& dataSet) {
    return m_hostLink->CompileScripts(AdaptedDataSet(dataSet), u"Param"_s, u"Value"_s);
}

void TTmpEditor::ResetUlxServer() {
    m_hostLink->Reset();
}

TxEnumCheckResults TTmpEditor::CheckColumns() {
    m_columnsChanged = m_queriesChanged = m_functionsChanged = true;
    return CheckColumnsEx();
}

TxEnumCheckResults TTmpEditor::CheckColumnsEx() {
    const QAction* check = m_grid->Button(u"tbCheck");
    if (!check->isVisible() || !check->isEnabled())
        return erncOK;
    TChangeMarks marks{m_columnsChanged, m_queriesChanged, m_functionsChanged};
    m_columnsChanged = m_queriesChanged = m_functionsChanged = false;
    const int result = m_checks->Check(marks);
    m_grid->Grid()->update();
    return static_cast<TxEnumCheckResults>(result);
}

QString TTmpEditor::CheckColumnsText() {
    return CheckColumnsTextEx(-1);
}

QString TTmpEditor::CheckColumnsTextEx(int check) {
    if (CheckColumns() == erncOK)
        return {};
    return m_checks->Report(check);
}

void TTmpEditor::tToolTipTimer() {
    QToolTip::hideText();
    tToolTip.stop();
}

void TTmpEditor::ShowTooltip(const QString& text, QPoint at) {
    QToolTip::showText(at, text, &m_inspector->Inspector());
    tToolTip.start();
}

std::vector<Ref<IColumnInfoX>> TTmpEditor::PickColumns(const Ref<ITableInfoX>& source) {
    return m_picker->SelectColumns(source);
}

} // namespace tessara::columnedit
