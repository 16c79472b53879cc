// The published properties of the data components; those of the fields are in FieldClasses.cpp.

#include "platform/com/rtti/Published.h"
#include "platform/data/OleQueryManager.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"

namespace tessara {
namespace {

// clang-format off
constexpr TEnumInfo FieldTypeType{u"TFieldType",
    u"ftUnknown ftString ftSmallint ftInteger ftWord ftBoolean ftFloat ftCurrency ftBCD ftDate "
    u"ftTime ftDateTime ftBytes ftVarBytes ftAutoInc ftBlob ftMemo ftGraphic ftFmtMemo "
    u"ftParadoxOle ftDBaseOle ftTypedBinary ftCursor ftFixedChar ftWideString ftLargeint ftADT "
    u"ftArray ftReference ftDataSet ftOraBlob ftOraClob ftVariant ftInterface ftIDispatch ftGuid"};
constexpr TEnumInfo ParamTypeType{u"TParamType", u"ptUnknown ptInput ptOutput ptInputOutput ptResult"};
constexpr TEnumInfo RecordTypesType{u"TUpdateRecordTypes", u"rtUnmodified rtModified rtInserted rtDeleted"};
constexpr TEnumInfo OptionsType{u"TStaticSetOptions", u"soKeepSorted"};
constexpr TEnumInfo MacroOptionsType{u"TMacroOptions", u"moParams moFields moMaster moQuoted"};

const TClassInfo DataClasses[] = {
    {Binding<TDataSet>(), u"TDataSet", u"TComponent", {
        Published(u"Active", &TDataSet::Active, &TDataSet::SetActive).Default(false),
        Published(u"ReadOnly", &TDataSet::ReadOnly, &TDataSet::SetReadOnly).Default(false),
        Published(u"Filter", &TDataSet::Filter, &TDataSet::SetFilter),
        Published(u"Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered).Default(false),
        Published(u"IndexFieldNames", &TDataSet::IndexFieldNames, &TDataSet::SetIndexFieldNames)}},
    {Binding<TTransporter>(), u"TTransporter", u"TDataSet"},
    {Binding<TStaticSet>(), u"TStaticSet", u"TDataSet", {
        Published<TStaticSet>(u"Options",
            [](TStaticSet& set) { return int(set.KeepSorted()); },
            [](TStaticSet& set, int options) { set.SetKeepSorted(options & 1); }).SetOf(OptionsType),
        Published(u"MacroOptions", &TStaticSet::MacroOptions).SetOf(MacroOptionsType),
        Published(u"KeyFieldNames", &TStaticSet::KeyFieldNames),
        Published(u"NumberFields", &TStaticSet::NumberFields, &TStaticSet::SetNumberFields),
        Published(u"MasterSource", &TStaticSet::MasterSource, &TStaticSet::SetMasterSource),
        Published(u"MasterFields", &TStaticSet::MasterFields, &TStaticSet::SetMasterFields),
        Published(u"CachedUpdates", &TStaticSet::CachedUpdates, &TStaticSet::SetCachedUpdates).Default(false),
        Published(u"UpdateRecordTypes", &TStaticSet::UpdateRecordTypes, &TStaticSet::SetUpdateRecordTypes)
            .SetOf(RecordTypesType),
        Published(u"QueryManager", &TStaticSet::QueryManager, &TStaticSet::SetQueryManager),
        Published(u"SQLScript", &TStaticSet::SQLScript),
        Published<TStaticSet>(u"Params", [](TStaticSet& set) -> TParams& { return set.Params(); })}},
    {Binding<TDataSource>(), u"TDataSource", u"TComponent", {
        Published(u"DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet)}},
    {Binding<TQueryManager>(), u"TQueryManager", u"TComponent", {
        Published(u"Connected", &TQueryManager::Connected).NotStored(),
        Published(u"Logging", &TQueryManager::Logging).Default(false)}},
    {Binding<TOleQueryManager>(), u"TOleQueryManager", u"TQueryManager"},
    {Binding<TParams>(), u"TParams", u"TCollection"},
    {Binding<TParam>(), u"TParam", u"TPersistent", {
        Published(u"ID", &TParam::ID).NotStored(),
        Published(u"Name", &TParam::Name),
        Published(u"Value", &TParam::Value),
        Published(u"DataType", &TParam::DataType).Enum(FieldTypeType),
        Published(u"ParamType", &TParam::ParamType).Enum(ParamTypeType)}},
};
// clang-format on

} // namespace
} // namespace tessara
