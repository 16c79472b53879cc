#include "columnedit/model/SectionStreams.h"

#include "columnedit/model/TableEntries.h"
#include "platform/core/Errors.h"

#include <climits>

namespace tessara::columnedit {
void ReadTableEntryFromIStream(TStaticSet& set, IStream& stream) {
    ReadTableEntryEx(set, stream.Data(), CombineFlag::Replace | CombineFlag::KeepFields);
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
    WriteTableEntry(set, stream->Data());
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

} // namespace tessara::columnedit
