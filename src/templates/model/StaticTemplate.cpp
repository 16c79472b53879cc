#include "templates/model/StaticTemplate.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"

namespace tessara::templates {
namespace {

/// A stratum of its own with the columns and values of `stub`.
Ref<IZorStratum> MakeStubCopy(const Ref<IZorStratum>& stub) {
    const Ref copy = CreateObject<IZorSheet>(CLSID_ZorSheet)->Add(stub->Name());
    copy->Assign(stub);
    return copy;
}

} // namespace

bool TStaticTemplate::LoadRowRight(const QString& name) const {
    const Variant value = TableProperty(name);
    if (value.HasValue())
        return VarToBoolDef(value, false);
    // A multi-row page follows the right to edit rows; any other page allows it.
    return MultiRowReport ? CanEditRows : true;
}

void TStaticTemplate::Load() {
    TCustomTemplate::Load();
    PageSkipped = VarToBoolDef(TableProperty(u"PageSkipped"_s), false);
    PageID = VarToIntDef(TableProperty(u"PageID"_s), -1);
    LWW = VarToBoolDef(TableProperty(u"LWW"_s), false);
    LW = VarToIntDef(TableProperty(u"LW"_s), 0);
    PageHidden = VarToBoolDef(Setting(u"PageHidden"_s), false);
    ShowTree = VarToIntDef(Setting(u"ShowTree"_s), 0);
    // A kind that no program offers, from -1 "Дерево" to 3 "C группировкой по критериям", reads
    // as the standard report: the pick lists take ShowTree + 1 as their index.
    if (ShowTree < -1 || ShowTree > 3)
        ShowTree = 0;
    CanEditRows = VarToBoolDef(TableProperty(u"CanEditRows"_s), false);
    CanInsertRows = LoadRowRight(u"CanInsertRows"_s);
    CanRemoveRows = LoadRowRight(u"CanRemoveRows"_s);
    RowLevel = VarToIntDef(Setting(u"RowLevel"_s), 0);
    ReadOnly = VarToBoolDef(Setting(u"ReadOnly"_s), false);
    _DSPageNames = TableProperty(u"_DSPageNames"_s).ToString();
    Rules = Setting(u"Rules"_s);
    RulesL = Setting(u"RulesL"_s);
    RulesR = Setting(u"RulesR"_s);
    RulesCLS = Setting(u"RulesCLS"_s);
    _TableName = TableProperty(u"_TableName"_s).ToString();
    _PrimaryKey = TableProperty(u"_PrimaryKey"_s).ToString();
    _Joins = TableProperty(u"_Joins"_s).ToString();
    _DocumentCLS = VarToIntDef(TableProperty(u"_DocumentCLS"_s), 0);
    _DocType = VarToIntDef(TableProperty(u"_DocType"_s), 0);
    _ReadDataPage = TableProperty(u"_ReadDataPage"_s).ToString();
    InheritanceMode = VarToIntDef(TableProperty(u"InheritanceMode"_s), 0);
}

void TStaticTemplate::Store() {
    TCustomTemplate::Store();
    SetTableProperty(u"LWW"_s, LWW);
    SetTableProperty(u"LW"_s, LW);
    SetSetting(u"PageHidden"_s, PageHidden);
    SetSetting(u"ShowTree"_s, ShowTree);
    SetTableProperty(u"CanEditRows"_s, CanEditRows);
    SetTableProperty(u"CanInsertRows"_s, CanInsertRows);
    SetTableProperty(u"CanRemoveRows"_s, CanRemoveRows);
    SetSetting(u"RowLevel"_s, RowLevel);
    SetSetting(u"ReadOnly"_s, ReadOnly);
    SetTableProperty(u"PageSkipped"_s, PageSkipped);
    SetTableProperty(u"PageID"_s, PageID);
    SetSetting(u"Rules"_s, Rules);
    SetSetting(u"RulesL"_s, RulesL);
    SetSetting(u"RulesR"_s, RulesR);
    SetSetting(u"RulesCLS"_s, RulesCLS);
    SetTableProperty(u"_TableName"_s, _TableName);
    SetTableProperty(u"_PrimaryKey"_s, _PrimaryKey);
    SetTableProperty(u"_Joins"_s, _Joins);
    SetTableProperty(u"_DocumentCLS"_s, _DocumentCLS);
    SetTableProperty(u"_DocType"_s, _DocType);
    SetTableProperty(u"_ReadDataPage"_s, _ReadDataPage);
    SetTableProperty(u"_DSPageNames"_s, _DSPageNames);
    SetTableProperty(u"InheritanceMode"_s, InheritanceMode);
}

Ref<IZorStratum> TStaticTemplate::GetStubStratum() const {
    const Ref sheet = Page()->Sheet();
    return sheet->Count() > 0 ? sheet->Item(0) : sheet->Add(u"StubStratum"_s);
}

void TStaticTemplate::Reset() {
    const Ref stub = GetStubStratum();
    const Ref kept = MakeStubCopy(stub);
    TCustomTemplate::Reset();
    GetStubStratum()->Assign(kept);
}

void TStaticTemplate::SetDSPageNames(const QString& value) {
    _DSPageNames = value;
    SetTableProperty(u"_DSPageNames"_s, value);
}

void TStaticTemplate::SetShowTree(int value) {
    ShowTree = value;
    SetSetting(u"ShowTree"_s, value);
}

void TStaticTemplate::SetRowLevel(int level) {
    RowLevel = level;
    SetSetting(u"RowLevel"_s, level);
}

void TStaticList::StoreAll() {
    TCustomTemplateList::StoreAll();
    const Ref settings = Templates()->Settings();
    settings->SetValue(u"Buttons"_s, GetButtons());
    settings->SetValue(u"FormCLS"_s, FormCLS);
    settings->SetValue(u"FormPeriod"_s, FormPeriod);
    settings->SetValue(u"Rules"_s, Rules);
}

void TStaticList::Rebuild() {
    TCustomTemplateList::Rebuild();
    m_buttons = nullptr;
    const Ref settings = Templates()->Settings();
    FormCLS = VarToIntDef(settings->Value(u"FormCLS"_s), 0);
    FormPeriod = VarToIntDef(settings->Value(u"FormPeriod"_s), 0);
    Rules = settings->Value(u"Rules"_s);
    if (settings->Exists(u"Buttons"_s))
        m_buttons = Require<IVariables>(settings->Value(u"Buttons"_s).ToObject());
    GetButtons();
}

const Ref<IVariables>& TStaticList::GetButtons() {
    if (!m_buttons)
        m_buttons = CreateVariables();
    return m_buttons;
}

} // namespace tessara::templates
