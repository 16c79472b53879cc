#pragma once

#include "host/registry/Database.h"
#include "platform/core/Stream.h"

namespace tessara::host {

/// The rows of TItem::NodeRows and TItem::EntryRows as packed tables.
Ref<IStream> PackNodeTable(const std::vector<TSqlRow>& rows);
Ref<IStream> PackEntryTable(const std::vector<TSqlRow>& rows);

} // namespace tessara::host
