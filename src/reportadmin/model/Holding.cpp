#include "reportadmin/model/Holding.h"

#include "columnedit/model/SectionStreams.h"
#include "platform/data/PackedTable.h"

namespace tessara::reportadmin {
void LoadRegistryStaticSet(IRegistryKey* key, const QString& path, const QString& entry,
                           TStaticSet& set) {
    if (!key)
        return;
    const Ref<IRegistryNode> node = key->OpenNode(path);
    if (!node || !node->Exists())
        return;
    const Ref<IRegistryEntry> value = node->Entry(entry);
    if (!value || !value->Exists())
        return;
    const Ref<IStream> stream = MakeStream(value->Data());
    columnedit::LoadStaticSetStream(*stream, set);
}

void LoadScriptNames(IRegistryNode* node, TStaticSet& names) {
    const TUpdateScope update(names);
    names.Clear();
    if (!node || !node->Exists() || node->EntryNames().isEmpty())
        return;
    const Ref<IStream> table = node->EntryTable();
    if (!table)
        return;
    table->Data().Seek(0);
    const TTransporter entries(table->Data());
    TField& name = names[u"Name"_s];
    TField& id = names[u"id"_s];
    entries.ForEachRecord([&] {
        const int type = entries[u"DataType"_s].AsInteger();
        if (type != RegType::String && type != RegType::Program)
            return;
        names.Append();
        name.SetValue(entries[u"Name"_s].Value());
        id.SetValue(entries[u"ID"_s].Value());
        names.Post();
    });
    names.First();
}

} // namespace tessara::reportadmin
