#include "reportadmin/model/Holding.h"

#include "columnedit/model/TableEntries.h"
#include "platform/core/Errors.h"
#include "platform/data/PackedTable.h"

namespace tessara::reportadmin {
void ReadTableEntryFromIStream(TStaticSet& set, IStream& stream) {
    columnedit::ReadTableEntryEx(
        set, stream.Data(), columnedit::CombineFlag::Replace | columnedit::CombineFlag::KeepFields);
}

void LoadStaticSetStream(IStream& stream, TStaticSet& set, const TLoadProgress& progress) {
    const Ref<IStream> held(&stream);
    const TMasterDetached detached(set);
    const TUpdateScope update(set);
    const qint64 total = stream.Data().Size();
    if (progress)
        progress(0, int(std::min<qint64>(total, INT_MAX)));
    stream.Data().Seek(0);
    ReadTableEntryFromIStream(set, stream);
    if (progress)
        progress(int(std::min<qint64>(total, INT_MAX)), int(std::min<qint64>(total, INT_MAX)));
}

bool LoadSectionStaticSetProgress(IPathManager* paths, TStaticSet& set, int code,
                                  const TLoadProgress& progress) {
    if (!paths)
        return false;
    bool found = false;
    const Ref<IUnknown> object = paths->GetStream(code, found);
    if (!found)
        return false;
    const Ref<IStream> stream = As<IStream>(object);
    if (!stream)
        return false;
    LoadStaticSetStream(*stream, set, progress);
    return true;
}

void SaveSectionStaticSet(IPathManager& paths, TStaticSet& set, int code) {
    const TMasterDetached detached(set);
    const Ref<IStream> stream = MakeStream();
    columnedit::WriteTableEntry(set, stream->Data());
    stream->Data().Seek(0);
    bool done = false;
    try {
        paths.SetStream(code, stream, done);
    } catch (const Exception& error) {
        throw Exception(u"Ошибка сохранения потока: "_s + error.Message());
    }
    if (!done)
        throw Exception(u"Ошибка сохранения потока"_s);
}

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
    LoadStaticSetStream(*stream, set);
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
