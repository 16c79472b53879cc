#pragma once

#include "host/registry/Item.h"

namespace tessara::host {

/// Puts into the main branch of a new store the libraries that the default scripts include.
void SeedLibraries(const TItem& branch);

} // namespace tessara::host
