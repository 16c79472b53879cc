#pragma once

#include "platform/api/HostServices.h"
#include "platform/api/Registry.h"
#include "platform/data/StaticSet.h"

#include <functional>

/// Moving the administrator's tables between memory and the host: streams of the path manager,
/// values of the server-side registry, and the script names of a registry folder.
namespace tessara::reportadmin {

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
/// Loads the set from the value `entry` of the registry node `path`; nothing when it is missing.
void LoadRegistryStaticSet(IRegistryKey* key, const QString& path, const QString& entry,
                           TStaticSet& set);
/// Fills a list with the fields "Name" and "id" with the scripts and programs of a node.
void LoadScriptNames(IRegistryNode* node, TStaticSet& names);

} // namespace tessara::reportadmin
