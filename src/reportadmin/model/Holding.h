#pragma once

#include "platform/api/Registry.h"
#include "platform/data/StaticSet.h"

/// Moving the administrator's tables between memory and the server-side registry: its values,
/// and the script names of a registry folder. The streams of the path manager are read and
/// written by columnedit/model/SectionStreams.h.
namespace tessara::reportadmin {

/// Loads the set from the value `entry` of the registry node `path`; nothing when it is missing.
void LoadRegistryStaticSet(IRegistryKey* key, const QString& path, const QString& entry,
                           TStaticSet& set);
/// Fills a list with the fields "Name" and "id" with the scripts and programs of a node.
void LoadScriptNames(IRegistryNode* node, TStaticSet& names);

} // namespace tessara::reportadmin
