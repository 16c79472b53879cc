#pragma once

#include "host/registry/Database.h"
#include "platform/api/Registry.h"

namespace tessara::host {

/// The registry folder of the region formats of documents.
inline constexpr QStringView RegionFormatsPath =
    u"%root%\\Объекты\\Документы\\Настройки\\ФорматыОбластей";

/// The table DOCUMENTTYPES (ID, NAME) of the host database with its document types, when the
/// database has no such table yet.
void SeedDocumentTypes(TDatabase& database);
/// The region formats of the document types, when the registry has none yet.
void SeedRegionFormats(IRegistryKey& branch);

} // namespace tessara::host
