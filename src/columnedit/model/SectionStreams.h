#pragma once

#include "platform/api/HostServices.h"
#include "platform/data/StaticSet.h"

#include <functional>

/// Small tables kept as streams of the path manager, in the packed form of the table entries.
namespace tessara::columnedit {

/// Receives the position and the total while a table loads.
using TLoadProgress = std::function<void(int position, int total)>;

/// Reads a table entry into the set, replacing its records and keeping its own fields.
void ReadTableEntryFromIStream(TStaticSet& set, IStream& stream);
/// Loads the set from the stream, read from its start, with its master link detached meanwhile.
void LoadStaticSetStream(IStream& stream, TStaticSet& set, const TLoadProgress& progress = {});
/// True when the path manager holds a stream under `code` and the set was loaded from it;
/// otherwise the set is left as it was.
bool LoadSectionStaticSetProgress(IPathManager* paths, TStaticSet& set, int code,
                                  const TLoadProgress& progress);
inline bool LoadSectionStaticSet(IPathManager* paths, TStaticSet& set, int code) {
    return LoadSectionStaticSetProgress(paths, set, code, {});
}
/// Stores the set under `code`; raises "Ошибка сохранения потока" when the host refuses it.
void SaveSectionStaticSet(IPathManager& paths, TStaticSet& set, int code);

} // namespace tessara::columnedit
