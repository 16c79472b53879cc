#pragma once

#include <functional>

namespace tessara::cells {

/// Runs `work`, on a fresh stack when the present one is nearly used up. A chain of references is
/// as long as its document, and where it leads is known only by following it.
///
/// The fresh stack is that of a thread which the caller waits for, so nothing runs at the same
/// time. `work` must not touch widgets or timers. What it raises reaches the caller.
void WithStackRoom(const std::function<void()>& work);

} // namespace tessara::cells
