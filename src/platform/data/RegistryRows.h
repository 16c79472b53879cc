#pragma once

#include "platform/api/Registry.h"

class QString;

// Registry import files (.rg): a packed table whose every record is one entry of the registry,
// with the fields Path (the node path, memo), Name (memo; older files have a string of 64), Type
// (integer) and Info (memo, the entry's data as bytes).
namespace tessara {

class TStaticSet;

/// An empty table of the file's four fields, open, for those who write such files.
void DefineRegistryRows(TStaticSet& rows);

/// Writes each row into `key` in order: the node at Path and its entry Name are created when
/// missing, the entry takes the type and Info's bytes unchanged, and an existing entry is replaced.
/// The whole table is read first, so a damaged file raises before anything is written.
void ImportRegistryRows(TStream& stream, IRegistryKey& key);
void ImportRegistryFile(const QString& fileName, IRegistryKey& key);

} // namespace tessara
