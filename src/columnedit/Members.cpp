#include "platform/com/Members.h"
#include "platform/api/TemplateStorage.h"
#include "platform/api/ZorEditor.h"

namespace tessara {

const TInterfaceInfo& IZorEditor::Members() {
    using I = IZorEditor;
    using tessara::Property;
    static const auto table = MemberTable<I>({
        Property(15, u"Template", &I::Template, &I::SetTemplate),
        Property(16, u"ClmTemplate", &I::ClmTemplate, &I::SetClmTemplate),
        Method(17, u"SetEnabledProperties", &I::SetEnabledProperties, u"Props"),
        Method(19, u"ApplyUpdates", &I::ApplyUpdates),
        WriteOnlyProperty(20, u"MapperGUID", &I::SetMapperGUID),
        Property(22, u"CheckType", &I::CheckType, &I::SetCheckType),
        Property(23, u"EnableCheckCols", &I::EnableCheckCols, &I::SetEnableCheckCols),
        Property(18, u"ColumnsActive", &I::ColumnsActive),
        WriteOnlyProperty(21, u"IsDefaultTemplate", &I::SetIsDefaultTemplate),
        Property(28, u"CurrentNote", &I::CurrentNote),
        Method(29, u"CheckColumns", &I::CheckColumns),
        Method(30, u"ScrollColsBy", &I::ScrollColsBy, u"Distance"),
        Method(31, u"EnterScript", &I::EnterScript, u"Caption, Script, tpe"),
        WriteOnlyProperty(32, u"SaveColsInfo", &I::SetSaveColsInfo),
        Property(33, u"ColumnIndex", &I::ColumnIndex),
        Property(35, u"ColumnsCount", &I::ColumnsCount),
        Property(36, u"EnableHideCols", &I::EnableHideCols, &I::SetEnableHideCols),
        Method(34, u"RefreshCLMTemplate", &I::RefreshCLMTemplate),
        Method(37, u"ShowAllDereferences", &I::ShowAllDereferences),
        Property(40, u"ReadOnly", &I::ReadOnly, &I::SetReadOnly),
        Property(42, u"Algorithms", &I::Algorithms),
        Method(41, u"GetHelpPath", &I::GetHelpPath),
        WriteOnlyProperty(39, u"IsAdmin", &I::SetIsAdmin),
        Method(43, u"RefreshCurrentColProps", &I::RefreshCurrentColProps),
        WriteOnlyProperty(47, u"ClmVariables", &I::SetClmVariables),
        WriteOnlyProperty(49, u"IniFileName", &I::SetIniFileName),
        Property(51, u"Information", &I::Information, &I::SetInformation),
        Method(48, u"SetEnabledMainTabs", &I::SetEnabledMainTabs, u"Tabs"),
        Method(52, u"AutoHideColumns", &I::AutoHideColumns, u"confirm"),
        WriteOnlyProperty(24, u"EnableFormulaParsing", &I::SetEnableFormulaParsing),
        Method(3, u"CheckColumnsText", &I::CheckColumnsText),
        Method(4, u"CheckColumnsEx", &I::CheckColumnsEx),
        WriteOnlyProperty(5, u"ZorTemplate", &I::SetZorTemplate),
        Method(6, u"SaveAuditInfo", &I::SaveAuditInfo),
        Method(9, u"EnterEventText", &I::EnterEventText,
               u"ds, Action, Caption, DefaultText, RegEdit"),
        Method(10, u"CompileEventsCheck", &I::CompileEventsCheck, u"ds"),
        Method(7, u"ResetUlxServer", &I::ResetUlxServer),
        Method(8, u"LoadAuditInfo", &I::LoadAuditInfo),
        Method(11, u"SaveToResources", &I::SaveToResources),
        Method(12, u"LoadFromResources", &I::LoadFromResources),
        Property(13, u"ClmTemplatePath", &I::ClmTemplatePath, &I::SetClmTemplatePath),
        Property(27, u"Mapper", &I::Mapper),
        Property(38, u"EnabledProjects", &I::EnabledProjects),
        Method(45, u"EnabledEvents", &I::EnabledEvents, u"Project"),
        Property(14, u"DefaultProject", &I::DefaultProject),
        WriteOnlyProperty(25, u"BaseTemplate", &I::SetBaseTemplate),
        Property(1, u"RealClmTemplatePath", &I::RealClmTemplatePath, &I::SetRealClmTemplatePath),
        Method(2, u"LoadClmTemplate", &I::LoadClmTemplate,
               u"FileName, CurTemplate, Immediate, ShowWarnings, NoLoad"),
        Property(46, u"Project", &I::Project, &I::SetProject),
        Method(26, u"GetAllStyleNames", &I::GetAllStyleNames),
        Method(44, u"EditTableInfo", &I::EditTableInfo, u"ti, DisabledFields, TemplateType"),
        WriteOnlyProperty(50, u"DisabledFields", &I::SetDisabledFields),
        Method(53, u"CheckColumnsTextEx", &I::CheckColumnsTextEx, u"Check"),
        Property(54, u"EnabledEditing", &I::EnabledEditing, &I::SetEnabledEditing),
        Property(55, u"UseDerive", &I::UseDerive, &I::SetUseDerive),
        Method(56, u"InitProperties", &I::InitProperties, u"TmplType"),
        Method(57, u"SelectSource", &I::SelectSource, u"SourceType, OldValue"),
        Method(59, u"OpenSourceInEditor", &I::OpenSourceInEditor, u"Source, CurrentTemplate"),
    });
    return table;
}

const TInterfaceInfo& IZorEditorEvents::Members() {
    using I = IZorEditorEvents;
    static const auto table = MemberTable<I>({
        Method(1, u"OnActivate", &I::OnActivate),
        Method(2, u"OnClick", &I::OnClick),
        Method(3, u"OnCreate", &I::OnCreate),
        Method(4, u"OnInsertCol", &I::OnInsertCol, u"Col, Accept"),
        Method(5, u"OnDblClick", &I::OnDblClick),
        Method(6, u"OnDestroy", &I::OnDestroy),
        Method(7, u"OnDeactivate", &I::OnDeactivate),
        Method(8, u"OnChangeCol", &I::OnChangeCol, u"Col"),
        Method(9, u"OnDeleteCol", &I::OnDeleteCol, u"Col"),
        Method(10, u"OnMoveCol", &I::OnMoveCol, u"Col, NewIndex"),
        Method(11, u"OnKeyPress", &I::OnKeyPress, u"Key"),
        Method(12, u"AfterChangeCol", &I::AfterChangeCol, u"Col"),
        Method(13, u"OnHideColumn", &I::OnHideColumn, u"Col, IsHidden"),
        Method(14, u"OnSetProperty", &I::OnSetProperty, u"Prop, Value, Col"),
        Method(15, u"BeforeReadCLMTemplate", &I::BeforeReadCLMTemplate),
        Method(16, u"OnPaint", &I::OnPaint),
        Method(17, u"OnParsingFormula", &I::OnParsingFormula, u"Col, List"),
        Method(18, u"OnModify", &I::OnModify),
        Method(19, u"OnGetProperty", &I::OnGetProperty, u"Prop, Col"),
    });
    return table;
}

const TInterfaceInfo& ITemplateStorage::Members() {
    using I = ITemplateStorage;
    static const auto table = MemberTable<I>({
        Method(2, u"GetTemplate", &I::GetTemplate, u"FileName, ShowWarnings"),
        Method(3, u"SelectSource", &I::SelectSource, u"SourceType, OldValue"),
    });
    return table;
}

} // namespace tessara
