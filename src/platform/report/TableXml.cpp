#include "platform/report/TableXml.h"

#include "platform/report/TableInfo.h"
#include "platform/report/Values.h"
#include "platform/report/XmlFields.h"

namespace tessara::report {
namespace {

constexpr TXmlField<TColumnData> ColumnFields[] = {
    {u"Name", &TColumnData::name},
    {u"FieldName", &TColumnData::fieldName},
    {u"Caption", &TColumnData::caption},
    {u"Kind", &TColumnData::kind},
    {u"CalcKind", &TColumnData::calcKind},
    {u"Required", &TColumnData::required},
    {u"Options", &TColumnData::options},
    {u"Visibility", &TColumnData::visibility},
    {u"Reference", &TColumnData::reference},
    {u"ValueType", &TColumnData::valueType},
    {u"ValueSize", &TColumnData::valueSize},
    {u"Divider", &TColumnData::divider},
    {u"Style", &TColumnData::style},
    {u"TextFormat", &TColumnData::textFormat},
    {u"AutoSize", &TColumnData::autoSize},
    {u"Width", &TColumnData::width},
    {u"Level", &TColumnData::level},
    {u"Sort", &TColumnData::sort},
    {u"Group", &TColumnData::group},
    {u"TotalLink", &TColumnData::totalLink},
    {u"TotalsPosition", &TColumnData::totalsPosition},
    {u"PrevName", &TColumnData::prevName},
    {u"TotalName", &TColumnData::totalName},
    {u"EnumColumnType", &TColumnData::enumColumnType},
    {u"EnumGroup", &TColumnData::enumGroup},
    {u"EnumOffset", &TColumnData::enumOffset},
    {u"Offset", &TColumnData::offset},
    {u"HighDigit", &TColumnData::highDigit},
    {u"SkipPoint", &TColumnData::skipPoint},
    {u"Named", &TColumnData::named},
    {u"Code", &TColumnData::code},
    {u"Codes", &TColumnData::codes},
    {u"DerefMode", &TColumnData::derefMode},
    {u"DerefParams", &TColumnData::derefParams},
    {u"Note", &TColumnData::note},
    {u"Category", &TColumnData::category},
    {u"InterfaceFieldName", &TColumnData::interfaceFieldName},
    {u"Script", &TColumnData::script},
    {u"ResultScript", &TColumnData::resultScript},
    {u"ChangeScript", &TColumnData::changeScript},
};

constexpr TXmlField<TTableData> TableFields[] = {
    {u"Name", &TTableData::name},
    {u"Flags", &TTableData::flags},
    {u"Filter", &TTableData::filter},
    {u"PreFilter", &TTableData::preFilter},
    {u"SortBeforeGroup", &TTableData::sortBeforeGroup},
    {u"Script", &TTableData::script},
    {u"ResultScript", &TTableData::resultScript},
    {u"TableRowCount", &TTableData::tableRowCount},
    {u"Options", &TTableData::options},
    {u"MultiRow", &TTableData::multiRow},
};

const TColumnInfo* FindOriginal(const Ref<ITableInfoX>& base, const QString& name) {
    const Ref<IColumnInfoX> original = base ? base->Find(name) : nullptr;
    return original ? &Own<TColumnInfo>(original) : nullptr;
}

void WritePropertyOverrides(XmlElement element, const IVariables& own, const IVariables& base) {
    for (int i = 0; i < base.Count(); ++i) {
        if (!own.Exists(base.NameAt(i)))
            WriteTextElement(element.Append("Absent"), u"Name", base.NameAt(i));
    }
    for (int i = 0; i < own.Count(); ++i) {
        const TNamedValue entry{own.NameAt(i), own.ValueAt(i)};
        const Variant original = base.Value(entry.name);
        const bool same = original.Type() == entry.value.Type() && original == entry.value;
        if (!same || !base.Exists(entry.name))
            WriteValue(element.Append("Value"), entry);
    }
}

void WriteColumn(XmlElement element, const TColumnInfo& column, const TColumnInfo* original) {
    if (!original) {
        WriteFields(element, column.Data(), ColumnFields);
        WriteValues(element, *column.Properties());
        return;
    }
    TColumnData base = original->Data();
    base.name.clear(); // always written: the reader finds the original by it
    WriteFields(element, column.Data(), ColumnFields, base);
    WritePropertyOverrides(element, *column.Properties(), *original->Properties());
}

Ref<TColumnInfo> ReadColumn(XmlElement element, const TColumnInfo* original) {
    TColumnData data = original ? original->Data() : TColumnData{};
    const Ref properties = TVariables::CopyOf(original ? original->Properties() : nullptr);
    ReadFields(element, data, ColumnFields, [&](XmlElement child) {
        if (child.Is("Absent"))
            properties->Remove(ReadTextElement(child, u"Name"));
        else
            ReadValueInto(*properties, child);
    });
    return MakeRef<TColumnInfo>(std::move(data), properties);
}

} // namespace

void WriteTable(XmlElement element, const TTableInfo& table, const Ref<ITableInfoX>& base) {
    WriteFields(element, table.Data(), TableFields);
    WriteValues(element, *table.Properties());
    for (const Ref<TColumnInfo>& column : table.Columns())
        WriteColumn(element.Append("Column"), *column, FindOriginal(base, column->Name()));
}

Ref<TTableInfo> ReadTable(XmlElement element, const Ref<ITableInfoX>& base) {
    const Ref table = MakeRef<TTableInfo>();
    ReadFields(element, table->Data(), TableFields, [&](XmlElement child) {
        if (child.Is("Column"))
            table->Columns().Append(
                ReadColumn(child, base ? FindOriginal(base, child.Attribute("Name")) : nullptr));
        else
            ReadValueInto(*table->Properties(), child);
    });
    return table;
}

} // namespace tessara::report
