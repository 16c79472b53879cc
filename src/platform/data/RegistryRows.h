#pragma once

#include "platform/api/Registry.h"

#include <functional>

class QString;

// Registry import files (.rg): a packed table whose every record is one entry of the registry,
// with the fields Path (the node path, memo), Name (memo; older files have a string of 64), Type
// (integer) and Info (memo, the entry's data as bytes).
namespace tessara {

class TStaticSet;

/// An empty table of the file's four fields, open, for those who write such files.
void DefineRegistryRows(TStaticSet& rows);

/// Which rows an import writes, and how.
struct TRegistryRowsScope {
    /// Whether the row of entry `name` in node `path` is written; none: every row.
    std::function<bool(const QString& path, const QString& name)> accepts;
    /// A row of type 0 or below sets the entry's type only, and keeps its data.
    bool typedDataOnly = false;
};

/// Writes each row that the scope accepts into `key` in order: the node at Path and its entry
/// Name are created when missing, the entry takes the type and Info's bytes unchanged, and an
/// existing entry is replaced. The whole table is read first, so a damaged file raises before
/// anything is written. Answers the number of rows written.
int ImportRegistryRows(TStream& stream, IRegistryKey& key, const TRegistryRowsScope& scope = {});
void ImportRegistryFile(const QString& fileName, IRegistryKey& key);

} // namespace tessara
