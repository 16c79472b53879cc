#pragma once

#include "host/client/Seed.h"
#include "host/store/HostStore.h"
#include "platform/api/Registry.h"

namespace tessara::host {

/// Writes what the workplace administration works on and a new host lacks: the configurations of
/// documents, controls, imports, exports and generations, the scenario catalog, the report layout
/// of pages, the detail rows of a few interfaces and the fields of their interface objects. An
/// item that exists is never touched.
void SeedWorkplaceAdmin(THostData& data);
/// The template files that those configurations name, in the folders of controls, exports,
/// imports and generations, each where `ExampleFileWanted`.
void SeedWorkplaceTemplateFiles(THostData& data, TExampleFiles which);
/// A few scripts in the registry folders of the template kinds (strings 103 to 111), unless the
/// folder holds some.
void SeedWorkplaceScripts(THostData& data, IRegistryKey& branch);

} // namespace tessara::host
