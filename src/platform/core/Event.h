#pragma once

#include <functional>
#include <utility>

namespace tessara {

/// An event property: one replaceable handler.
template <class... Args>
using Event = std::function<void(Args...)>;

/// Calls the handler if there is one. It may replace itself, or destroy its owner, meanwhile.
template <class... Params, class... Args>
void Fire(const Event<Params...>& event, Args&&... args) {
    // The copy keeps the handler alive through its call; an empty event costs no copy.
    if (!event)
        return;
    if (const auto handler = event)
        handler(std::forward<Args>(args)...);
}

} // namespace tessara
