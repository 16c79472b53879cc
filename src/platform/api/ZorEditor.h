#pragma once

#include "platform/api/ReportTemplates.h"
#include "platform/api/ZorEditorTypes.h"

namespace tessara {

inline constexpr Guid CLASS_ZorEditor = "{3F7A9C01-8D24-4B6E-A153-2E9C47D0B8F6}";

/// The control that edits the columns, queries, parameters, event handlers and resources of a page.
///
/// A host puts Information, IniFileName and Project; then the switches, because only enabled
/// properties are read; then BaseTemplate, if any, and ZorTemplate; then calls LoadAuditInfo. The
/// control edits a copy, which ApplyUpdates writes back. A column index is the position among all
/// columns, whatever filter the user has set.
class IZorEditor : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{3F7A9D01-8D24-4B6E-A153-2E9C47D0B8F6}";
    static const TInterfaceInfo& Members();

    // Switches

    /// Enables the properties of a kind of template and sets its check type.
    virtual void InitProperties(TxEnumTmplTypes kind) = 0;
    /// An array of TxProperty, or a comma text of the rows' tab names.
    virtual void SetEnabledProperties(const Variant& properties) = 0;
    /// An array of TxMainTabs, or a comma text such as "tsEdit,tsInfo". Any single name shows the
    /// columns without a tab bar.
    virtual void SetEnabledMainTabs(const Variant& tabs) = 0;
    virtual TxCheckCols CheckType() = 0;
    virtual void SetCheckType(TxCheckCols value) = 0;
    virtual bool EnableCheckCols() = 0;
    virtual void SetEnableCheckCols(bool value) = 0;
    virtual bool EnableHideCols() = 0;
    virtual void SetEnableHideCols(bool value) = 0;
    /// Shows the button that explains a formula.
    virtual void SetEnableFormulaParsing(bool value) = 0;
    /// Columns cannot be added, deleted, copied or renamed; their properties can still be edited.
    virtual bool ReadOnly() = 0;
    virtual void SetReadOnly(bool value) = 0;
    /// While it is off, the user can change nothing.
    virtual bool EnabledEditing() = 0;
    virtual void SetEnabledEditing(bool value) = 0;
    /// The page derives from BaseTemplate: inherited columns are hidden, never deleted.
    virtual bool UseDerive() = 0;
    virtual void SetUseDerive(bool value) = 0;
    virtual void SetIsAdmin(bool value) = 0;
    /// Plain fields are defined here, as computed ones are elsewhere.
    virtual void SetIsDefaultTemplate(bool value) = 0;
    /// A comma text of the fields that a kit template may not take.
    virtual void SetDisabledFields(const QString& value) = 0;
    /// Accepted and ignored.
    virtual void SetSaveColsInfo(const QString& value) = 0;

    // Projects

    /// The file that names the events of each project.
    virtual void SetIniFileName(const QString& value) = 0;
    /// Setting it also chooses the project's mapper.
    virtual QString Project() = 0;
    virtual void SetProject(const QString& value) = 0;
    virtual QString DefaultProject() = 0;
    /// Both are comma texts.
    virtual QString EnabledProjects() = 0;
    virtual QString EnabledEvents(const QString& project) = 0;
    virtual void SetMapperGUID(const Guid& value) = 0;
    /// The dereference mapper; null when there is none.
    virtual Ref<IUnknown> Mapper() = 0;
    virtual QString ShowAllDereferences() = 0;
    /// One on each line.
    virtual QString GetAllStyleNames() = 0;

    // Binding. Binding again drops the edits that were not applied; null unbinds.

    virtual void SetZorTemplate(const Ref<IZorTemplate>& value) = 0;
    /// A bare column set. Reading it writes the columns back first.
    virtual Ref<ITableInfoX> Template() = 0;
    virtual void SetTemplate(const Ref<ITableInfoX>& value) = 0;
    /// Reloads every tab from the bound template.
    virtual void SetBaseTemplate(const Ref<IZorTemplate>& value) = 0;
    /// Rebuilds the bound columns, parameters, event handlers and queries from the edits.
    virtual void ApplyUpdates() = 0;
    virtual void SaveToResources() = 0;
    virtual void LoadFromResources() = 0;
    virtual void LoadAuditInfo() = 0;
    /// Records the version and the user in the template; call it before saving.
    virtual void SaveAuditInfo() = 0;
    virtual QString Information() = 0;
    virtual void SetInformation(const QString& value) = 0;

    // The column-settings template: the fields that columns are chosen from

    virtual Ref<ITableInfoX> ClmTemplate() = 0;
    virtual void SetClmTemplate(const Ref<ITableInfoX>& value) = 0;
    virtual void SetClmVariables(const Ref<IVariables>& value) = 0;
    /// Takes the settings of the fields anew from ClmTemplate.
    virtual void RefreshCLMTemplate() = 0;
    /// The project's folder of such templates, as stored and as an absolute path.
    virtual QString ClmTemplatePath() = 0;
    virtual void SetClmTemplatePath(const QString& value) = 0;
    virtual QString RealClmTemplatePath() = 0;
    virtual void SetRealClmTemplatePath(const QString& value) = 0;
    /// Finds the sources listed in `fileName`, also beside the template file `curTemplate`, and
    /// loads them unless `noLoad`; `immediate` bypasses the cache. Answers their full names.
    virtual QString LoadClmTemplate(const QString& fileName, const QString& curTemplate,
                                    bool immediate, bool showWarnings, bool noLoad) = 0;
    /// Answers `oldValue` when the user cancels.
    virtual QString SelectSource(TxSourceTypes type, const QString& oldValue) = 0;
    virtual void OpenSourceInEditor(const QString& source, const QString& currentTemplate) = 0;

    // Columns

    virtual bool ColumnsActive() = 0;
    virtual int ColumnsCount() = 0;
    virtual int ColumnIndex() = 0;
    virtual void ScrollColsBy(int distance) = 0;
    /// A line about the current column for the status bar.
    virtual QString CurrentNote() = 0;
    virtual void RefreshCurrentColProps() = 0;
    /// A comma text.
    virtual QString Algorithms() = 0;
    /// Brings the automatic columns' "always output" in line with their use.
    virtual void AutoHideColumns(bool confirm) = 0;
    /// Edits another column set in a dialog; false when cancelled.
    virtual bool EditTableInfo(const Ref<ITableInfoX>& table, const QString& disabledFields,
                               TxEnumTmplTypes kind) = 0;
    /// The help topic for the part that has the focus.
    virtual QString GetHelpPath() = 0;

    // Scripts and checks

    /// Edits `script` in the script dialog; false, leaving it as it was, when cancelled.
    virtual bool EnterScript(const QString& caption, QString& script, int kind) = 0;
    /// `dataSet` is the adapter of a data set of the host that holds event scripts.
    virtual bool EnterEventText(const Ref<IDispatch>& dataSet, int action, const QString& caption,
                                const QString& defaultText, bool regEdit) = 0;
    virtual bool CompileEventsCheck(const Ref<IDispatch>& dataSet) = 0;
    virtual void ResetUlxServer() = 0;
    /// Checks everything, or what changed since the last check.
    virtual TxEnumCheckResults CheckColumns() = 0;
    virtual TxEnumCheckResults CheckColumnsEx() = 0;
    /// The report as HTML: of all checks, or of the TxEnumCheckResults bits in `check`.
    virtual QString CheckColumnsText() = 0;
    virtual QString CheckColumnsTextEx(int check) = 0;
};

/// The events of the control. They arrive inside the call that causes them, and the host may call
/// back. An error of the host ends that operation. Hosts listen through TEditEvents.
class IZorEditorEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{3F7A9D02-8D24-4B6E-A153-2E9C47D0B8F6}";
    static const TInterfaceInfo& Members();

    /// Another column became current, or the current one was shown anew.
    virtual void OnChangeCol(int col) = 0;
    /// Before a column is added at `col`; clearing `accept` cancels it.
    virtual void OnInsertCol(int col, bool& accept) = 0;
    /// Before the column goes.
    virtual void OnDeleteCol(int col) = 0;
    virtual void OnMoveCol(int col, int newIndex) = 0;
    virtual void OnHideColumn(int col, bool isHidden) = 0;
    /// After a column was added, moved or deleted.
    virtual void AfterChangeCol(int col) = 0;
    /// A property that the host mirrors was set. prStyle carries the number format.
    virtual void OnSetProperty(TxProperty prop, const Variant& value, int col) = 0;
    /// Asks for prColWidth, prFormula, prTableRow or prLeftCol.
    virtual Variant OnGetProperty(TxProperty prop, int col) = 0;
    /// `list` is an IVariables to be filled with the cells that the column's formula refers to:
    /// the sheet column in the high 16 bits of a value, the row in the low.
    virtual void OnParsingFormula(int col, const Ref<IDispatch>& list) = 0;
    /// The time to supply or refresh ClmTemplate and ClmVariables.
    virtual void BeforeReadCLMTemplate() = 0;
    virtual void OnModify() = 0;

    /// Declared as by every control, and never raised.
    virtual void OnActivate() = 0;
    virtual void OnClick() = 0;
    virtual void OnCreate() = 0;
    virtual void OnDblClick() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnKeyPress(int& key) = 0;
    virtual void OnPaint() = 0;
};

/// The numbers of the events that are raised.
namespace ZorEditorEvent {
enum : DispId {
    OnInsertCol = 4,
    OnChangeCol = 8,
    OnDeleteCol = 9,
    OnMoveCol = 10,
    AfterChangeCol = 12,
    OnHideColumn = 13,
    OnSetProperty = 14,
    BeforeReadCLMTemplate = 15,
    OnParsingFormula = 17,
    OnModify = 18,
    OnGetProperty = 19,
};
}

} // namespace tessara
