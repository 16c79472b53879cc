#pragma once

#include "platform/com/Events.h"

namespace tessara {

/// Connects `sink` to the events `iid` of `source`; the cookie is not kept, since
/// DisconnectEvents removes every connection of the point. Nothing happens without a source.
/// A failure raises "Не могу повесить события." with the reason on the next line.
void ConnectEvents(const Ref<IUnknown>& source, const Ref<IDispatch>& sink, const Guid& iid);

/// Removes every connection of the events `iid` of `source`, one at a time, until the point lists
/// none. Nothing happens without a source or such events.
void DisconnectEvents(const Ref<IUnknown>& source, const Guid& iid);

} // namespace tessara
