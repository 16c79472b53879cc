#include "templates/model/CustomTemplate.h"

#include "platform/core/SldUtils.h"
#include "platform/core/Text.h"

namespace tessara::templates {
namespace {

struct TOptionField {
    int bit;
    bool TCustomTemplate::*field;
};

constexpr TOptionField OptionFields[] = {
    {OptionBit::HideResults, &TCustomTemplate::HideResults},
    {OptionBit::DropEmptyRow, &TCustomTemplate::DropEmptyRow},
    {OptionBit::HideData, &TCustomTemplate::HideData},
    {OptionBit::MultiRowReport, &TCustomTemplate::MultiRowReport},
    {OptionBit::DropZeroRow, &TCustomTemplate::DropZeroRow},
    {OptionBit::OneCrossCaption, &TCustomTemplate::OneCrossCaption},
    {OptionBit::EmptyBelt, &TCustomTemplate::EmptyBelt},
    {OptionBit::DeleteResults, &TCustomTemplate::DeleteResults},
    {OptionBit::StdCaption, &TCustomTemplate::StdCaption},
    {OptionBit::CalcTotalLevel, &TCustomTemplate::CalcTotalLevel},
    {OptionBit::CrossOneSum, &TCustomTemplate::CrossOneSum},
    {OptionBit::CrossZeroValues, &TCustomTemplate::CrossZeroValues},
    {OptionBit::BeltSheet, &TCustomTemplate::BeltSheet},
    {OptionBit::CrossResultLeft, &TCustomTemplate::CrossResultLeft},
    {OptionBit::StdRound, &TCustomTemplate::StdRound},
    {OptionBit::DropZero, &TCustomTemplate::DropZero},
    {OptionBit::DisplayNulls, &TCustomTemplate::DisplayNulls},
    {OptionBit::RoundSumBeforeScripts, &TCustomTemplate::RoundSumBeforeScripts},
    {OptionBit::IgnoreDupMerged, &TCustomTemplate::IgnoreDupMerged},
    {OptionBit::IgnoreDupMain, &TCustomTemplate::IgnoreDupMain},
    {OptionBit::NoKeyColumnSpan, &TCustomTemplate::NoKeyColumnSpan},
};

const QString CrossCaptionsOffsetName = u"CrossCaptionsOffset"_s;
const QString MergeCellsName = u"MergeCellsInCrossCaption"_s;
const QString IgnoreDupName = u"IgnoreAllDupColumnsExceptColumn"_s;
const QString OrderEqualName = u"OrderEqualForNullAndZero"_s;
const QString BeltMaxRowName = u"BeltMaxRowOnPage"_s;

} // namespace

TCustomTemplate::TCustomTemplate(Ref<IZorTemplate> page, TModelLevel level)
    : m_page(std::move(page)), m_level(level) {}

bool TCustomTemplate::KnowsBit(int bit) const {
    return bit != OptionBit::NoKeyColumnSpan || m_level == TModelLevel::Spreadsheet;
}

int TCustomTemplate::OptionsWord() const {
    quint32 word = 0;
    for (const TOptionField& option : OptionFields) {
        if (KnowsBit(option.bit) && this->*option.field)
            word |= 1U << option.bit;
    }
    return static_cast<int>(word);
}

void TCustomTemplate::SetOptionsWord(int word) {
    for (const TOptionField& option : OptionFields)
        this->*option.field =
            KnowsBit(option.bit) && (static_cast<quint32>(word) >> option.bit & 1);
}

Variant TCustomTemplate::TableProperty(const QString& name) const {
    return Table()->Property(name);
}

void TCustomTemplate::SetTableProperty(const QString& name, const Variant& value) {
    Table()->SetProperty(name, value);
}

Variant TCustomTemplate::Setting(const QString& name) const {
    return m_page->Settings()->Value(name);
}

void TCustomTemplate::SetSetting(const QString& name, const Variant& value) {
    m_page->Settings()->SetValue(name, value);
}

Variant TCustomTemplate::Variable(const QString& name) const {
    return m_page->Property(name);
}

void TCustomTemplate::SetVariable(const QString& name, const Variant& value) {
    m_page->SetProperty(name, value);
}

void TCustomTemplate::Load() {
    const Ref table = Table();
    Filter = table->Filter();
    PreFilter = table->PreFilter();
    Script = table->Script();
    ResultScript = table->ResultScript();
    SortBeforeGroup = table->SortBeforeGroup();
    TableRowCount = table->TableRowCount();
    SetOptionsWord(table->Options());
    Project = Variable(u"Project"_s).ToString();
    FileName = Variable(u"FileName"_s).ToString();
    Info = Variable(u"Info"_s).ToString();
    TitleHeight = VarToIntDef(Setting(u"TitleHeight"_s), 0);
    MinWidth = VarToIntDef(TableProperty(u"MinWidth"_s), 0);
    PageName = Setting(u"PageName"_s).ToString();
    CrossCaptionsOffset = VarToIntDef(TableProperty(CrossCaptionsOffsetName), 0);
    MergeCellsInCrossCaption = VarToBoolDef(TableProperty(MergeCellsName), false);
    IgnoreAllDupColumnsExceptColumn = TableProperty(IgnoreDupName).ToString();
    OrderEqualForNullAndZero = VarToBoolDef(TableProperty(OrderEqualName), false);
    BeltMaxRowOnPage =
        m_level == TModelLevel::Basic ? 0 : VarToIntDef(TableProperty(BeltMaxRowName), 0);
}

void TCustomTemplate::Store() {
    SetVariable(u"Info"_s, Info);
    SetVariable(u"Project"_s, Project);
    SetVariable(u"FileName"_s, FileName);
    SetSetting(u"TitleHeight"_s, TitleHeight);
    SetTableProperty(u"MinWidth"_s, MinWidth);
    const Ref table = Table();
    table->SetFilter(Filter);
    table->SetPreFilter(PreFilter);
    table->SetScript(Script);
    table->SetResultScript(ResultScript);
    table->SetSortBeforeGroup(SortBeforeGroup);
    SetSetting(u"PageName"_s, PageName);
    table->SetTableRowCount(TableRowCount);
    table->SetOptions(OptionsWord());
    // These are written only while they differ from their defaults, so a page that never used
    // them keeps a file without them.
    if (CrossCaptionsOffset != 0)
        SetTableProperty(CrossCaptionsOffsetName, CrossCaptionsOffset);
    if (MergeCellsInCrossCaption)
        SetTableProperty(MergeCellsName, true);
    if (!IgnoreAllDupColumnsExceptColumn.isEmpty())
        SetTableProperty(IgnoreDupName, IgnoreAllDupColumnsExceptColumn);
    if (OrderEqualForNullAndZero)
        SetTableProperty(OrderEqualName, true);
    if (m_level != TModelLevel::Basic && BeltMaxRowOnPage > 0)
        SetTableProperty(BeltMaxRowName, BeltMaxRowOnPage);
}

void TCustomTemplate::AssignTo(TCustomTemplate& dest) {
    Store();
    dest.m_page->Assign(m_page);
    dest.Load();
}

void TCustomTemplate::Reset() {
    m_page->Reset();
}

const QStringList& TotalsOutputNames() {
    static const QStringList names = {u"Выводить"_s, u"Скрывать"_s, u"Удалять"_s};
    return names;
}

int TCustomTemplate::TotalsOutputChoice() const {
    return DeleteResults ? TotalsOutput::Delete
           : HideResults ? TotalsOutput::Hide
                         : TotalsOutput::Show;
}

void TCustomTemplate::SetTotalsOutputChoice(int choice) {
    DeleteResults = choice == TotalsOutput::Delete;
    SetHideResults(choice == TotalsOutput::Hide || choice == TotalsOutput::Delete);
}

void TCustomTemplate::SetFilter(const QString& text) {
    Filter = text;
    Table()->SetFilter(text);
}

void TCustomTemplate::SetPreFilter(const QString& text) {
    PreFilter = text;
    Table()->SetPreFilter(text);
}

void TCustomTemplate::SetScript(const QString& text) {
    Script = text;
    Table()->SetScript(text);
}

void TCustomTemplate::SetResultScript(const QString& text) {
    ResultScript = text;
    Table()->SetResultScript(text);
}

void TCustomTemplate::SetTableRowCount(int count) {
    TableRowCount = count;
    Table()->SetTableRowCount(count);
}

void TCustomTemplate::SetMultiRow(bool value) {
    MultiRowReport = value;
    Table()->SetMultiRow(value);
}

void TCustomTemplate::SetHideResults(bool value) {
    HideResults = value;
    const Ref table = Table();
    int word = table->Options();
    SetBit(word, OptionBit::HideResults, value);
    table->SetOptions(word);
}

} // namespace tessara::templates
