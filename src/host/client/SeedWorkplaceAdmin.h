#pragma once

#include "host/store/HostStore.h"

namespace tessara::host {

/// Writes what the workplace administration works on and a new host lacks: the configurations of
/// documents, controls, imports, exports and generations, and the scenario catalog. An item that
/// exists is never touched.
void SeedWorkplaceAdmin(THostData& data);

} // namespace tessara::host
