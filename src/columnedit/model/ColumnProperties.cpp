#include "columnedit/model/ColumnProperties.h"

#include "platform/core/Text.h"

#include <algorithm>
#include <array>

namespace tessara::columnedit {
namespace {

constexpr std::array<const char16_t*, PropertyCount> TabNames = {
    u"HideDinamic", u"ColumnType", u"FieldName", u"Type", u"ColTitle", u"Category", u"Style",
    u"NotTotal", u"AutoHide", u"ValueType", u"Size", u"Sort", u"Group", u"Named", u"ChangeField",
    u"ColScript", u"ColResultScript", u"InterStyle", u"UpperResult", u"Round", u"PrevName",
    u"TotalName", u"Offset", u"Function", u"Options", u"Calc", u"Skip", u"Params",
    u"ChartColumnType", u"ChartGroup", u"Hide", u"TitleColor", u"ControlColumnType",
    u"ControlFieldName", u"ControlInterfaceFieldName", u"ControlMask", u"PickList", u"ControlNote",
    u"Generalization", u"Collapsed", u"ControlGroupColumnType", u"ControlGroup", u"ControlScript",
    u"ReadOnly", u"ControlOnGetTextScript", u"Calc", u"ControlParams",
    // spelled so in every stored list of enabled properties
    u"ControlAlrorthm", u"ControlRequired", u"ControlRound", u"ControlMoveData", u"SingleValue",
    u"ColWidth", u"ColumnName", u"Divider", u"Note", u"Formula", u"KitRequired", u"KitColLevel",
    u"GridRequired", u"TableRow", u"LeftCol", u"ScriptMask", u"ResDataSetNum", u"ResIgnore",
    u"ResSave", u"ResKeyField", u"ResForeignKey", u"KitPrevName", u"DBTableName", u"DBFieldName",
    u"EDSFieldName", u"ServiceField", u"AutoSize", u"MRField", u"CtrlCritOptions", u"FixedCol",
    u"EventScript", u"ProjectFieldName", u"MergeSingle", u"ResDiffAction", u"ResIgnoreAbsence",
    u"FilterColumn", u"DerefParams", u"ControlRule"};

int SortedPosition(const QStringList& tabs, const QString& tab) {
    const auto found =
        std::lower_bound(tabs.begin(), tabs.end(), tab,
                         [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
    return static_cast<int>(found - tabs.begin());
}

} // namespace

QString TabName(TxProperty property) {
    const int index = static_cast<int>(property);
    return index >= 0 && index < PropertyCount ? QString::fromUtf16(TabNames[index]) : QString();
}

void TEnabledProperties::SetTabs(const QStringList& tabs) {
    m_tabs.clear();
    for (const QString& tab : tabs)
        AddTab(tab.trimmed());
}

void TEnabledProperties::SetProperties(const std::vector<TxProperty>& properties) {
    m_tabs.clear();
    for (TxProperty property : properties)
        AddTab(TabName(property));
}

void TEnabledProperties::AddTab(const QString& tab) {
    if (tab.isEmpty() || HasTab(tab))
        return;
    m_tabs.insert(SortedPosition(m_tabs, tab), tab);
}

bool TEnabledProperties::HasTab(const QString& tab) const {
    const int position = SortedPosition(m_tabs, tab);
    return position < m_tabs.size() && SameText(m_tabs[position], tab);
}

bool TEnabledProperties::IsPropEnabled(std::initializer_list<TxProperty> properties) const {
    return std::any_of(properties.begin(), properties.end(),
                       [this](TxProperty property) { return HasTab(TabName(property)); });
}

std::optional<TKindSettings> KindSettings(TxEnumTmplTypes kind) {
    switch (kind) {
    case enmCLM:
    case enmXLC:
    case enmCLX:
        return TKindSettings{{prHideDinamic,
                              prColumnType,
                              prFieldName,
                              prType,
                              prAutoSize,
                              prColTitle,
                              prAlgorithm,
                              prStyle,
                              prNotTotal,
                              prAutoHide,
                              prValueType,
                              prSize,
                              prSort,
                              prGroup,
                              prNamed,
                              prChangeField,
                              prDerefParams,
                              prColScript,
                              prColResultScript,
                              prInterStyle,
                              prUpperResult,
                              prRound,
                              prPrevName,
                              prTotalName,
                              prOffset,
                              prFunction,
                              prOptions,
                              prCalc,
                              prSkip,
                              prSingle,
                              prColWidth,
                              prMergeSingle,
                              prMask,
                              prDiv,
                              prNote},
                             CheckF1Template};
    case enmXLM:
        return TKindSettings{{prHideDinamic,
                              prTitleColor,
                              prControlColumnType,
                              prControlFieldName,
                              prType,
                              prControlInterfaceFieldName,
                              prMask,
                              prColTitle,
                              prStyle,
                              prValueType,
                              prSize,
                              prNamed,
                              prChangeField,
                              prDerefParams,
                              prSort,
                              prPickList,
                              prControlNote,
                              prControlGeneralization,
                              prCollapsed,
                              prAutoSize,
                              prControlGroupColumnType,
                              prControlGroup,
                              prControlScript,
                              prControlReadOnly,
                              prOnChangeScript,
                              prControlCalc,
                              prAlgorithm,
                              prAutoHide,
                              prNotTotal,
                              prControlRound,
                              prControlMoveData,
                              prColWidth,
                              prColLevel,
                              prControlOptions,
                              prFixedCol,
                              prFilterColumn,
                              prControlRule,
                              prColResultScript},
                             CheckControlTemplate};
    case enmSTS:
        return TKindSettings{{prHideDinamic,
                              prColumnType,
                              prFieldName,
                              prType,
                              prAutoSize,
                              prColTitle,
                              prTitleColor,
                              prAlgorithm,
                              prControlInterfaceFieldName,
                              prStyle,
                              prNotTotal,
                              prAutoHide,
                              prValueType,
                              prSize,
                              prSort,
                              prGroup,
                              prNamed,
                              prChangeField,
                              prDerefParams,
                              prColScript,
                              prColResultScript,
                              prInterStyle,
                              prUpperResult,
                              prRound,
                              prPrevName,
                              prTotalName,
                              prOffset,
                              prFunction,
                              prOptions,
                              prCalc,
                              prSkip,
                              prSingle,
                              prMask,
                              prScriptMask,
                              prDiv,
                              prNote,
                              prColWidth,
                              prControlReadOnly,
                              prCGRequired,
                              prColLevel,
                              prCollapsed,
                              prOnChangeScript,
                              prFixedCol,
                              prParams,
                              prFilterColumn,
                              prEventScript},
                             CheckF1Template};
    case enmKIT:
        return TKindSettings{{prControlColumnType,
                              prColTitle,
                              prFieldName,
                              prValueType,
                              prSize,
                              prTitleColor,
                              prNamed,
                              prMask,
                              prColWidth,
                              prColScript,
                              prKitPrevName,
                              prControlReadOnly,
                              prAlgorithm,
                              prGroup,
                              prAutoHide,
                              prOnChangeScript,
                              prRequired,
                              prNotTotal,
                              prPickList,
                              prAutoSize,
                              prStyle,
                              prType,
                              prSort,
                              prControlCalc,
                              prColLevel,
                              prCollapsed,
                              prDBFieldName,
                              prDBTableName,
                              prCGRequired,
                              prFixedCol,
                              prEventScript,
                              prParams,
                              prOffset},
                             CheckKitTemplate};
    case enmKitC:
        return TKindSettings{{prFieldName,
                              prColTitle,
                              prSort,
                              prAlgorithm,
                              prSize,
                              prNote,
                              prColWidth,
                              prStyle,
                              prValueType,
                              prNamed,
                              prPickList,
                              prKitCaptionRequired,
                              prCGRequired,
                              prDBTableName,
                              prColLevel,
                              prCollapsed,
                              prDBFieldName,
                              prEventScript,
                              prParams,
                              prMask,
                              prControlReadOnly,
                              prColScript,
                              prOnChangeScript,
                              prDerefParams,
                              prControlColumnType,
                              prType,
                              prControlCalc,
                              prOffset},
                             CheckKitTemplate};
    case enmCRT:
        return TKindSettings{{prChartColumnType, prFieldName, prAlgorithm, prValueType, prSize,
                              prSort, prGroup, prChartGroup, prColScript, prCalc, prNote},
                             CheckF1Template};
    case enmMRT:
        return TKindSettings{{prMRField, prFieldName, prValueType, prColTitle, prSize, prSort,
                              prGroup, prAutoSize, prColScript, prStyle, prColWidth, prNote},
                             CheckF1Template};
    case enmDSGN:
        return TKindSettings{{prChartColumnType,
                              prFieldName,
                              prColTitle,
                              prStyle,
                              prAlgorithm,
                              prValueType,
                              prSize,
                              prColScript,
                              prNote,
                              prNamed,
                              prChangeField,
                              prDerefParams,
                              prParams,
                              prMask,
                              prGroup,
                              prCalc,
                              prAutoHide,
                              prResSave,
                              prResKeyField,
                              prResForeignKey,
                              prControlReadOnly,
                              prColWidth,
                              prDBFieldName,
                              prProjectFieldName,
                              prDBTableName,
                              prEDSFieldName,
                              prResDataSetNum,
                              prResDiffAction,
                              prResIgnoreAbsence},
                             CheckF1Template};
    case enmRES:
        return TKindSettings{{prHideDinamic,
                              prColumnType,
                              prFieldName,
                              prType,
                              prColTitle,
                              prTitleColor,
                              prSort,
                              prStyle,
                              prAlgorithm,
                              prValueType,
                              prSize,
                              prColScript,
                              prNote,
                              prNamed,
                              prChangeField,
                              prDerefParams,
                              prParams,
                              prMask,
                              prGroup,
                              prCalc,
                              prAutoHide,
                              prResKeyField,
                              prResForeignKey,
                              prControlReadOnly,
                              prColWidth,
                              prDBFieldName,
                              prProjectFieldName,
                              prDBTableName,
                              prCGRequired,
                              prColLevel,
                              prCollapsed,
                              prFixedCol,
                              prNotTotal,
                              prInterStyle,
                              prColResultScript,
                              prAutoSize,
                              prDiv,
                              prFunction,
                              prSingle,
                              prTotalName,
                              prUpperResult,
                              prPrevName,
                              prRound,
                              prScriptMask,
                              prSkip,
                              prOnChangeScript,
                              prFilterColumn,
                              prEventScript},
                             CheckF1Template};
    default:
        return std::nullopt;
    }
}

QString MainTabName(TxMainTabs tab) {
    static const QStringList names = {u"tsEdit"_s,      u"tsVariables"_s,   u"tsFunctions"_s,
                                      u"tsQueries"_s,   u"tsInfo"_s,        u"tsAudit"_s,
                                      u"tsResources"_s, u"tsSharedParams"_s};
    const int index = static_cast<int>(tab);
    return index >= 0 && index < names.size() ? names[index] : QString();
}

} // namespace tessara::columnedit
