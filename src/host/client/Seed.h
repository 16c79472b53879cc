#pragma once

#include "host/store/HostStore.h"
#include "platform/api/HostServices.h"
#include "platform/api/Registry.h"
#include "platform/core/Files.h"
#include "platform/data/DataTypes.h"
#include "platform/data/StaticSet.h"

#include <vector>

namespace tessara::host {

struct TFieldSpec {
    QString Name;
    TFieldType Type;
    int Size = 0;
};

using TRows = std::vector<std::vector<Variant>>;

/// How the seed saves its template files: they are examples, so no save waits for the disk.
inline const SaveOptions SeedFile{.waitForDisk = false};

/// The columns of a report configuration; the other template kinds keep theirs alike.
void AddReportConfigFields(TStaticSet& table);

/// Writes a configuration section of these columns and rows, unless it exists.
void SeedSection(THostData& data, int section, const std::vector<TFieldSpec>& fields,
                 const TRows& rows);

/// Writes what a new host needs and the user does not have yet: the configuration of workplaces,
/// pages, objects, layouts, entries and autoload, the template folders, the registry folders of
/// scripts and exported configurations, the registry root, the document types and the region
/// formats of documents, the last two in `registry` when there is one. An item that exists is never
/// touched, so the user's data stay as they are; the registry's items are written by the first
/// start only.
void SeedHost(THostData& data, IRegistry* registry);
/// Writes the registry's print settings, with a value of every type, and two users' branches,
/// unless the print settings are there already.
void SeedRegistry(IRegistry& registry);

/// Which example files a seed writes: every one that is missing or empty, or only those that are
/// empty, as a crash leaves a file whose save did not wait for the disk. A file that holds anything
/// is the user's, and an example that the user deleted after the seed stays deleted.
enum class TExampleFiles { MissingOrEmpty, Empty };
/// Whether the seed writes an example file at `path`.
bool ExampleFileWanted(const QString& path, TExampleFiles which);

/// Writes the example template files of the seeded reports and of the workplace administration
/// and marks them written in `data`, within the caller's transaction. Until the mark is committed
/// every start writes those missing or empty, so a first start cut short at any point is finished
/// by the next; after it, a start writes again only those left empty.
void SeedExampleFiles(THostData& data);

/// What the report administrator's tools need: the algorithm limits, the users' rights, the
/// general report parameters and, in the registry, report scripts, code formats and the script of
/// dynamic settings. Existing items stay as they are, and once this seed is recorded as done no
/// start writes any of them again: what the administrator renamed or deleted stays so.
void SeedReportTools(THostData& data, IRegistry* registry);
/// Records the seed of the registry and of the report tools as done, once what they wrote has
/// been committed in both stores. Until then every start writes what is missing.
void RecordSeedDone(THostData& data);

} // namespace tessara::host
