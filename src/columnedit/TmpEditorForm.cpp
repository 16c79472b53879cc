// The control's window: its pages and tabs, and the hooks by which its collaborators reach
// the control and its events.
#include "columnedit/TmpEditor.h"

#include "columnedit/AuditTab.h"
#include "columnedit/BaseComparison.h"
#include "columnedit/ColumnChecks.h"
#include "columnedit/ColumnClipboard.h"
#include "columnedit/ColumnDialogs.h"
#include "columnedit/ColumnPicker.h"
#include "columnedit/DBConnect.h"
#include "columnedit/EventsTab.h"
#include "columnedit/FormulaCommands.h"
#include "columnedit/MultiDlg.h"
#include "columnedit/QueriesTab.h"
#include "columnedit/ResourcesTab.h"
#include "columnedit/ScriptEditForm.h"
#include "columnedit/ScriptHostLink.h"
#include "columnedit/TableDialogs.h"
#include "columnedit/VariablesTab.h"
#include "columnedit/model/ToolFunctions.h"
#include "framework/AdminUnlock.h"
#include "platform/core/Text.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace tessara::columnedit {

bool TUnlockGesture::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & Qt::ShiftModifier) &&
            onRelease) {
            Guard(onRelease);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TTmpEditor::BuildForm() {
    m_form = std::make_unique<QWidget>();
    m_form->setObjectName(u"TmpEditor"_s);
    m_form->setWindowTitle(u"Редактор шаблонов"_s);
    m_context.form = m_form.get();
    pcMain = Make<QTabWidget>(u"pcMain");
    pcMain->addTab(BuildColumnsPage(), u"Редактор шаблона"_s);
    pcMain->widget(0)->setObjectName(u"tsEdit"_s);
    BuildEventsTab();
    // These tabs fill their pages when first shown: few users open them, and their grids took a
    // tenth of every editor's start.
    pcMain->addTab(m_variablesTab->Frame(), u"Параметры-ограничения"_s);
    pcMain->addTab(m_eventsTab->Frame(), u"События"_s);
    pcMain->addTab(m_queriesTab->Frame(), u"Запросы"_s);
    pcMain->addTab(m_resourcesTab->Page(), u"Редактор ресурсов"_s);
    pcMain->addTab(m_variablesTab->SharedFrame(), u"Общие параметры"_s);
    mInfo = Make<QPlainTextEdit>(u"mInfo");
    QObject::connect(mInfo, &QPlainTextEdit::textChanged, mInfo, [this] {
        if (mInfo->hasFocus())
            Guard([this] { Modified(TModifySource::Other); });
    });
    auto* info = Column{mInfo}.Tight().ToWidget();
    info->setObjectName(u"tsInfo"_s);
    pcMain->addTab(info, u"Информация"_s);
    QObject::connect(pcMain, &QTabWidget::currentChanged, pcMain,
                     [this] { Guard([this] { pcMainChange(); }); });
    m_audit = std::make_unique<TAuditTab>(m_context);
    pcMain->addTab(m_audit->Page(), u"История"_s);
    Column{pcMain}.Tight().AttachTo(m_form.get());
    m_form->resize(951, 786);
    tToolTip.setSingleShot(true);
    tToolTip.setInterval(5000);
    QObject::connect(&tToolTip, &QTimer::timeout, &tToolTip, [this] { tToolTipTimer(); });
}

QWidget* TTmpEditor::BuildColumnsPage() {
    m_grid = std::make_unique<TColumnGrid>(
        m_context,
        TGridCommands{
            .copy = [this] { m_clipboard->tbCopyClick(); },
            .paste = [this] { m_clipboard->tbPasteClick(); },
            .import = [this] { m_clipboard->tbImportClick(false); },
            .importProtected = [this] { m_clipboard->tbImportClick(true); },
            .editSelected = [this] { m_multi->Execute(); },
            .check = [this] { CheckColumns(); },
            .references = [this] { m_formulas->ShowReferences(); },
            .autoHide = [this](bool confirm, QStringList* names) { AutoHide(confirm, names); },
            .showFormula = [this] { m_formulas->ShowFormula(); }});
    m_formulas = std::make_unique<TFormulaCommands>(
        m_context, [this](int col, const Ref<IVariables>& cells) {
            m_events.Fire(&IZorEditorEvents::OnParsingFormula, col, Ref<IDispatch>(cells));
        });
    auto* splitter = Make<QSplitter>(u"spColumns");
    m_inspector = std::make_unique<TColumnInspector>(m_context, nullptr);
    m_clipboard = std::make_unique<TColumnClipboard>(m_context, *m_grid);
    m_base = std::make_unique<TBaseComparison>(m_context, m_inspector->Inspector(), *m_grid);
    m_picker = std::make_unique<TColumnPicker>();
    m_multi = std::make_unique<TMultiDlg>(m_context, *m_grid);
    m_checks = std::make_unique<TColumnChecks>(
        m_context, TColumnChecks::THooks{
                       .apply = [this] { ApplyUpdates(); },
                       .sourceFields = [this] { return m_context.SourceFields(m_disabledFields); },
                       .checkEvents =
                           [this] {
                               return m_hostLink->CompileScripts(m_eventsTab->Set(), u"Param"_s,
                                                                 u"Value"_s);
                           },
                       .checkColumnEvents =
                           [this] {
                               return m_hostLink->CompileScripts(m_context.columns.Set(), u"Name"_s,
                                                                 u"EventScript"_s);
                           },
                       .checkQueries = [this] { return m_queriesTab->Check(MapperObject()); },
                       .queryReport = [this](int mask) { return m_queriesTab->Report(mask); },
                       .eventReport = [this](int mask) { return m_eventsTab->Report(mask); },
                   });
    auto* left = Row{m_grid->ToolBar(), m_grid->Grid()}.Tight().ToWidget();
    // The inspector's wide button must not squeeze the list down to its marks: the names stay
    // readable however narrow the editor is made.
    left->setMinimumWidth(m_grid->ToolBar()->sizeHint().width() +
                          m_grid->Grid()->fontMetrics().averageCharWidth() * 24);
    auto* right = Column{m_base->InheritButton(), &m_inspector->Inspector()}.Tight().ToWidget();
    Split(splitter, {left, right}).ToWidget();
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    return splitter;
}

void TTmpEditor::WireEvents() {
    TEditorContext& c = m_context;
    TColumnEvents& e = c.events;
    e.insertCol = [this](int col) {
        bool accept = true;
        m_events.Fire(&IZorEditorEvents::OnInsertCol, col, accept);
        return accept;
    };
    e.deleteCol = [this](int col) { m_events.Fire(&IZorEditorEvents::OnDeleteCol, col); };
    e.afterChangeCol = [this](int col) { m_events.Fire(&IZorEditorEvents::AfterChangeCol, col); };
    e.moveCol = [this](int col, int to) { m_events.Fire(&IZorEditorEvents::OnMoveCol, col, to); };
    e.hideColumn = [this](int col, bool hidden) {
        m_events.Fire(&IZorEditorEvents::OnHideColumn, col, hidden);
    };
    e.setProperty = [this](TxProperty property, const Variant& value, int col) {
        m_events.Fire(&IZorEditorEvents::OnSetProperty, property, value, col);
    };
    e.getProperty = [this](TxProperty property, int col) -> Variant {
        if (!m_events.HasSinks())
            return {};
        return m_events.Fire(&IZorEditorEvents::OnGetProperty, property, col);
    };
    e.beforeReadClm = [this] { m_events.Fire(&IZorEditorEvents::BeforeReadCLMTemplate); };
    e.modified = [this] { Modified(TModifySource::Columns); };
    e.touched = [this] { Modified(TModifySource::Other); };
    e.compare = [this] { m_base->CompareWithBase(); };
    e.formulaReferences = [this](int col) { return m_formulas->References(col); };
    e.showError = [](const QString& text) { ShowError(text); };
    c.refresh = [this] { DataScrolled(); };
    c.styles = [this] { return Styles(); };
    c.mapper = [this] { return MapperObject(); };
    c.dereferenceDialog = [this] { return DereferenceDialog(); };
    c.showTooltip = [this](const QString& text, QPoint at) { ShowTooltip(text, at); };
    c.pickColumns = [this](const Ref<ITableInfoX>& source) { return PickColumns(source); };
    c.queryColumns = [this] { return RefreshQueryColumns(false); };
    c.editScript = [this](const QString& caption, QString& script, int kind) {
        return EditScriptText(caption, script, kind);
    };
    c.editButtonScript = [this] {
        m_hostLink->EditOrCompile(m_context.columns.Set(), 2, true, u"EventScript"_s, u"Name"_s,
                                  DefaultButtonScript(), u"Обработчик нажатия на кнопку колонки"_s,
                                  [this] { Modified(TModifySource::Columns); });
    };
    c.importReferenced = [this](const Ref<IColumnInfoX>& column, const Ref<ITableInfoX>& source) {
        m_clipboard->ImportReferencedColumns(column, source);
    };
    c.formulaShown = [this] { return m_formulaParsing; };
    c.editDivider = [this](int& divisor, int& skipPoint) {
        if (!m_divideDialog)
            m_divideDialog = std::make_unique<TDivideDlg>(m_form.get());
        return m_divideDialog->Execute(divisor, skipPoint);
    };
    c.editParameters = [this](const Ref<IVariables>& values) {
        if (!m_paramsDialog)
            m_paramsDialog = std::make_unique<TParamsDlg>(m_form.get());
        const Ref<IVariables> copy = NewParameterList();
        copy->Assign(values);
        if (!m_paramsDialog->Execute(copy))
            return false;
        values->Assign(copy);
        return true;
    };
    // Shift and a right click on the column tool bar ask for the administrator's keyword.
    m_grid->ToolBar()->installEventFilter(&m_unlockFilter);
    m_unlockFilter.onRelease = [this] {
        if (AdminUnlockDialog())
            SetIsAdmin(true);
    };
    c.baseTemplate = [this] { return m_baseTemplate; };
    m_context.columns.Set().OnDataScrolled = [this] {
        if (!m_context.loading && !m_context.columns.Set().ControlsDisabled())
            Guard([this] { DataScrolled(); });
    };
}

void TTmpEditor::BuildEventsTab() {
    m_resourcesTab = std::make_unique<TResourcesTab>(
        m_context, TResourcesTab::THooks{
                       .editLayout =
                           [this](const Ref<ITableInfoX>& layout) {
                               if (!m_layoutDialog)
                                   m_layoutDialog =
                                       std::make_unique<TEditTableInfoDlg>(m_form.get());
                               m_layoutDialog->Editor().SetProject(Project());
                               return m_layoutDialog->Execute(
                                   layout, m_context.SourceFields(m_disabledFields));
                           },
                       .editTable =
                           [this](TStream& entry, const QString& name) {
                               if (!m_tableDialog)
                                   m_tableDialog = std::make_unique<TfmRegEditTable>(m_form.get());
                               m_tableDialog->setWindowTitle(u"Таблица \"%1\""_s.arg(name));
                               return m_tableDialog->Edit(entry, Project(), true, name);
                           },
                       .modified = [this] { Modified(TModifySource::Other); },
                   });
    m_queriesTab = std::make_unique<TQueriesTab>(
        m_context,
        TQueriesTab::THooks{
            .sourceFields = [this] { return m_context.SourceFields(m_disabledFields); },
            .editScript =
                [this](const QString& caption, const Ref<ITableInfoX>& columns, int kind,
                       QString& script) {
                    return ScriptForm().EditScript(caption, columns, kind, script);
                },
            .modified = [this] { Modified(TModifySource::Queries); },
            .renamed = [this](const QString& oldName,
                              const QString& newName) { RenameQueryColumn(oldName, newName); },
        });
    m_variablesTab = std::make_unique<TVariablesTab>(
        m_context, TVariablesTab::THooks{
                       .algorithms = [this] { return FromCommaText(Algorithms()); },
                       .clmVariables = [this] { return m_clmVariables; },
                       .modified = [this] { Modified(TModifySource::Other); },
                   });
    m_eventsTab = std::make_unique<TEventsTab>(
        m_context,
        TEventsTab::THooks{
            .eventNames = [this] { return FromCommaText(EnabledEvents(Project())); },
            .description =
                [this](const QString& event) {
                    return m_settings.EditorSettings().ReadString(Project() + u".Params"_s, event);
                },
            .handlerNames =
                [this](const QString& event) {
                    return m_settings.EditorSettings().ReadSection(Project() + u".Params."_s +
                                                                   event);
                },
            .editHandler =
                [this](bool local) {
                    m_hostLink->EditOrCompile(m_eventsTab->Set(), 2, !local, u"Value"_s, u"Param"_s,
                                              GetDefaultEventScript(), u"Cобытие"_s,
                                              [this] { Modified(TModifySource::Functions); });
                },
            .modified = [this] { Modified(TModifySource::Functions); },
            .reconnect = [this] { m_hostLink->Connect(true); },
            .resetServer = [this] { m_hostLink->Reset(); },
        });
    m_hostLink = std::make_unique<TScriptHostLink>(TScriptHostLink::THooks{
        .scriptForm = [this]() -> TFScriptEditForm& { return ScriptForm(); },
        .login = [this]() -> std::optional<QString> {
            TQVConnect dialog(m_form.get());
            if (!dialog.Execute(u"Подключение к БД реестра"_s,
                                ConnectOption::Remember | ConnectOption::SavePassword))
                return std::nullopt;
            return dialog.ConnectionParams();
        },
        .status = [this](const QString& text) { m_eventsTab->SetStatus(text); },
        .project = [this] { return DefaultProject(); },
    });
}

} // namespace tessara::columnedit
