#pragma once

#include "host/store/HostStore.h"
#include "platform/api/HostServices.h"
#include "platform/api/Registry.h"

namespace tessara::host {

/// Writes what a new host needs and the user does not have yet: the configuration of workplaces,
/// pages, objects, layouts, entries and autoload, the template folders, the registry folders of
/// scripts and exported configurations, the registry root, the document types and the region
/// formats of documents. An item that exists is never
/// touched, so the user's data stay as they are.
void SeedHost(THostData& data);
/// Writes the registry's print settings, with a value of every type, and two users' branches,
/// unless the print settings are there already.
void SeedRegistry(IRegistry& registry);

/// What the report administrator's tools need: the algorithm limits, the users' rights and, in
/// the registry, report scripts, code formats and the script of dynamic settings. Existing items
/// stay as they are.
void SeedReportTools(THostData& data, IRegistry* registry);

} // namespace tessara::host
