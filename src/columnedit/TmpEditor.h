#pragma once

#include "columnedit/ColumnGrid.h"
#include "columnedit/ColumnInspector.h"
#include "columnedit/ProjectSettings.h"
#include "framework/ActiveXControl.h"
#include "platform/api/TemplateStorage.h"
#include "platform/api/ZorEditor.h"
#include "platform/core/IniFile.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <memory>

/// The control that edits the column set of a page. The form shows what its parts do: the column
/// list, the inspector, the clipboard and imports, the comparison with the base template and the
/// history.
namespace tessara::columnedit {

class TColumnClipboard;
class TBaseComparison;
class TAuditTab;
class TColumnPicker;
class TMultiDlg;
class TColumnChecks;
class TFormulaCommands;
class TFScriptEditForm;
class TEventsTab;
class TVariablesTab;
class TQueriesTab;
class TResourcesTab;
class TEditTableInfoDlg;
class TfmRegEditTable;
class TDivideDlg;
class TParamsDlg;
class TScriptHostLink;

/// Sees a release of the right mouse button with Shift held.
class TUnlockGesture : public QObject {
public:
    std::function<void()> onRelease;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// Which records changed, for the modified notification.
enum class TModifySource { Columns, Queries, Functions, Other };

class TTmpEditor : public Automates<TActiveXControl, IZorEditor> {
public:
    TTmpEditor();
    ~TTmpEditor() override;

    OleMiscFlags MiscStatus() override { return OleMisc::SimpleFrame | OleMisc::ActsLikeLabel; }

    // Switches
    void InitProperties(TxEnumTmplTypes kind) override;
    void SetEnabledProperties(const Variant& properties) override;
    void SetEnabledMainTabs(const Variant& tabs) override;
    TxCheckCols CheckType() override { return m_context.modes.checkType; }
    void SetCheckType(TxCheckCols value) override { m_context.modes.checkType = value; }
    bool EnableCheckCols() override;
    void SetEnableCheckCols(bool value) override;
    bool EnableHideCols() override;
    void SetEnableHideCols(bool value) override;
    void SetEnableFormulaParsing(bool value) override;
    bool ReadOnly() override;
    void SetReadOnly(bool value) override;
    bool EnabledEditing() override { return m_context.modes.editing; }
    void SetEnabledEditing(bool value) override;
    bool UseDerive() override { return m_context.modes.derive; }
    void SetUseDerive(bool value) override;
    void SetIsAdmin(bool value) override;
    void SetIsDefaultTemplate(bool value) override;
    void SetDisabledFields(const QString& value) override {
        m_disabledFields = value;
        m_context.disabledFields = value;
    }
    void SetSaveColsInfo(const QString&) override {}

    // Projects
    void SetIniFileName(const QString& value) override;
    QString Project() override;
    void SetProject(const QString& value) override;
    QString DefaultProject() override;
    QString EnabledProjects() override;
    QString EnabledEvents(const QString& project) override;
    void SetMapperGUID(const Guid& value) override;
    Ref<IUnknown> Mapper() override;
    QString ShowAllDereferences() override;
    QString GetAllStyleNames() override;

    // Binding
    void SetZorTemplate(const Ref<IZorTemplate>& value) override;
    Ref<ITableInfoX> Template() override;
    void SetTemplate(const Ref<ITableInfoX>& value) override;
    void SetBaseTemplate(const Ref<IZorTemplate>& value) override;
    void ApplyUpdates() override;
    void SaveToResources() override;
    void LoadFromResources() override;
    void LoadAuditInfo() override;
    void SaveAuditInfo() override;
    QString Information() override;
    void SetInformation(const QString& value) override;

    // The column-settings template
    Ref<ITableInfoX> ClmTemplate() override { return m_clmTemplate; }
    void SetClmTemplate(const Ref<ITableInfoX>& value) override;
    void SetClmVariables(const Ref<IVariables>& value) override;
    void RefreshCLMTemplate() override;
    QString ClmTemplatePath() override;
    void SetClmTemplatePath(const QString& value) override;
    QString RealClmTemplatePath() override;
    void SetRealClmTemplatePath(const QString& value) override;
    QString LoadClmTemplate(const QString& fileName, const QString& curTemplate, bool immediate,
                            bool showWarnings, bool noLoad) override;
    QString SelectSource(TxSourceTypes type, const QString& oldValue) override;
    void OpenSourceInEditor(const QString& source, const QString& currentTemplate) override;

    // Columns
    bool ColumnsActive() override { return m_context.columns.Active(); }
    int ColumnsCount() override { return m_context.columns.Count(); }
    int ColumnIndex() override { return m_context.columns.ColumnIndex(); }
    void ScrollColsBy(int distance) override;
    QString CurrentNote() override;
    void RefreshCurrentColProps() override;
    QString Algorithms() override;
    void AutoHideColumns(bool confirm) override;
    bool EditTableInfo(const Ref<ITableInfoX>& table, const QString& disabledFields,
                       TxEnumTmplTypes kind) override;
    QString GetHelpPath() override;

    // Scripts and checks
    bool EnterScript(const QString& caption, QString& script, int kind) override;
    bool EnterEventText(const Ref<IDispatch>& dataSet, int action, const QString& caption,
                        const QString& defaultText, bool regEdit) override;
    bool CompileEventsCheck(const Ref<IDispatch>& dataSet) override;
    void ResetUlxServer() override;
    TxEnumCheckResults CheckColumns() override;
    TxEnumCheckResults CheckColumnsEx() override;
    QString CheckColumnsText() override;
    QString CheckColumnsTextEx(int check) override;

    // For the parts of the form and for tests
    TEditorContext& Context() { return m_context; }
    QWidget& Form() { return *m_form; }
    TColumnGrid& Grid() { return *m_grid; }
    TColumnInspector& Inspector() { return *m_inspector; }
    TEventsTab& EventsTab() { return *m_eventsTab; }
    TVariablesTab& VariablesTab() { return *m_variablesTab; }
    TQueriesTab& QueriesTab() { return *m_queriesTab; }
    TResourcesTab& ResourcesTab() { return *m_resourcesTab; }
    /// The script dialog, made on first use.
    TFScriptEditForm& ScriptForm();
    /// The columns-changed mark that the checks consult.
    bool ColumnsChanged() const { return m_columnsChanged; }
    const Ref<IZorTemplate>& Base() const { return m_baseTemplate; }
    /// The note of the modified notification: OnModify, the mark and the base comparison.
    void Modified(TModifySource source);
    /// What follows the switch to another page.
    void pcMainChange();
    /// Shows the current column anew.
    void DataScrolled();
    /// Fills the records from the bound column set.
    void LoadColumns();
    /// Back to the unbound state.
    void ResetEditor();
    /// Reads the tabs of the bound template other than the columns.
    void LoadOtherTabs();
    /// Writes the records back into the bound column set.
    void WriteColumns() { m_context.columns.WriteColumns(); }

protected:
    QWidget& Widget() override { return *m_form; }

private:
    void BuildForm();
    QWidget* BuildColumnsPage();
    void WireEvents();
    void OpenCollections();
    void ShowTooltip(const QString& text, QPoint at);
    void tToolTipTimer();
    Ref<IZorStorage> Styles();
    Ref<IDereferenceMapper> MapperObject();
    Ref<IDereferenceDialog> DereferenceDialog();
    Ref<ITemplateStorage> Storage();
    std::vector<Ref<IColumnInfoX>> PickColumns(const Ref<ITableInfoX>& source);
    bool EditScriptText(const QString& caption, QString& script, int kind);
    QString InsertedDereference();
    void BuildEventsTab();
    void AutoHide(bool confirm, QStringList* names);
    /// Links the columns of kind "Колонка запроса" to the columns of the data queries again: an
    /// unknown field name is emptied, a known one takes its algorithm and group mask and, when
    /// `full`, its group, value type, size and calculation. Answers the columns linked to.
    Ref<ITableInfoX> RefreshQueryColumns(bool full);
    void RenameQueryColumn(const QString& oldName, const QString& newName);

    TEditorContext m_context;
    TProjectSettings m_settings{m_context.modes};
    TConnectionPoint& m_events;
    std::unique_ptr<QWidget> m_form;
    QTabWidget* pcMain = nullptr;
    QPlainTextEdit* mInfo = nullptr;
    QTimer tToolTip;
    TUnlockGesture m_unlockFilter;
    std::unique_ptr<TColumnGrid> m_grid;
    std::unique_ptr<TColumnInspector> m_inspector;
    std::unique_ptr<TColumnClipboard> m_clipboard;
    std::unique_ptr<TBaseComparison> m_base;
    std::unique_ptr<TAuditTab> m_audit;
    std::unique_ptr<TColumnPicker> m_picker;
    std::unique_ptr<TMultiDlg> m_multi;
    std::unique_ptr<TColumnChecks> m_checks;
    std::unique_ptr<TFormulaCommands> m_formulas;
    std::unique_ptr<TFScriptEditForm> m_scriptForm;
    std::unique_ptr<TEventsTab> m_eventsTab;
    std::unique_ptr<TVariablesTab> m_variablesTab;
    std::unique_ptr<TQueriesTab> m_queriesTab;
    std::unique_ptr<TResourcesTab> m_resourcesTab;
    std::unique_ptr<TEditTableInfoDlg> m_layoutDialog;
    std::unique_ptr<TfmRegEditTable> m_tableDialog;
    std::unique_ptr<TDivideDlg> m_divideDialog;
    std::unique_ptr<TParamsDlg> m_paramsDialog;
    std::unique_ptr<TScriptHostLink> m_hostLink;

    Ref<IZorTemplate> m_template;
    Ref<ITableInfoX> m_clmTemplate;
    Ref<IVariables> m_clmVariables;
    Ref<IZorTemplate> m_baseTemplate;
    Ref<ITemplateStorage> m_storage;
    QString m_disabledFields;
    bool m_columnsChanged = false;
    bool m_queriesChanged = false;
    bool m_queryLinksPending = false;
    bool m_functionsChanged = false;
    bool m_formulaParsing = false;
    bool m_checkCols = false;
};

} // namespace tessara::columnedit
