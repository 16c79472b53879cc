#pragma once

#include "platform/com/remote/Connection.h"

namespace tessara::remote {

/// Carries out a peer's request and gives the values of the reply.
std::vector<Variant> Answer(TMessage& request, const TConnection::Creator& creator);

} // namespace tessara::remote
