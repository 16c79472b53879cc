#include "platform/data/RegistryRows.h"

#include "platform/core/Files.h"
#include "platform/data/NumericFields.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "platform/data/TextFields.h"

namespace tessara {

void DefineRegistryRows(TStaticSet& rows) {
    rows.Close();
    rows.DestroyFields();
    rows.AddField<TMemoField>(u"Path"_s);
    // Value names may be longer than 64 characters; a file with the shorter field reads too.
    rows.AddField<TMemoField>(u"Name"_s);
    rows.AddField<TIntegerField>(u"Type"_s);
    rows.AddField<TMemoField>(u"Info"_s);
    rows.Open();
}

int ImportRegistryRows(TStream& stream, IRegistryKey& key, const TRegistryRowsScope& scope) {
    TTransporter rows(stream);
    const TField& path = rows.FieldByName(u"Path"_s);
    const TField& name = rows.FieldByName(u"Name"_s);
    const TField& type = rows.FieldByName(u"Type"_s);
    const TField& info = rows.FieldByName(u"Info"_s);
    int written = 0;
    rows.ForEachRecord([&] {
        if (scope.accepts && !scope.accepts(path.AsString(), name.AsString()))
            return;
        const Ref<IRegistryEntry> entry = key.OpenNode(path.AsString())->Entry(name.AsString());
        const int kind = type.AsInteger();
        if (scope.typedDataOnly && kind <= 0)
            entry->SetDataType(kind);
        else
            entry->SetData(info.RawData().value_or(QByteArray()), kind);
        ++written;
    });
    return written;
}

void ImportRegistryFile(const QString& fileName, IRegistryKey& key) {
    TStream stream(ReadFile(fileName));
    ImportRegistryRows(stream, key);
}

} // namespace tessara
