#include "host/registry/Tables.h"

#include "host/registry/Item.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"

namespace tessara::host {
namespace {

using TFieldType::Blob, TFieldType::Integer, TFieldType::String;
using TFieldList = std::initializer_list<std::pair<QStringView, TFieldType>>;

Variant FieldValue(const QVariant& stored, TFieldType type) {
    if (type == Integer)
        return stored.toInt();
    return type == String ? Variant(stored.toString()) : stored.toByteArray();
}

Ref<IStream> Pack(TFieldList fields, const std::vector<TSqlRow>& rows) {
    TStaticSet table;
    for (const auto& [name, type] : fields)
        table.AddField(name.toString(), type, type == String ? TItem::LongestName : 0);
    table.Open();
    for (const TSqlRow& row : rows) {
        std::vector<Variant> values;
        for (const auto& field : fields)
            values.push_back(FieldValue(row[values.size()], field.second));
        table.AppendRecord(values);
    }
    TStream packed;
    PackMappedData(table, packed);
    return MakeStream(packed.Bytes());
}

} // namespace

Ref<IStream> PackNodeTable(const std::vector<TSqlRow>& rows) {
    return Pack({{u"ID", Integer}, {u"Name", String}, {u"ParentID", Integer}}, rows);
}

Ref<IStream> PackEntryTable(const std::vector<TSqlRow>& rows) {
    return Pack({{u"ID", Integer},
                 {u"NodeID", Integer},
                 {u"Name", String},
                 {u"DataType", Integer},
                 {u"Info", Blob}},
                rows);
}

} // namespace tessara::host
