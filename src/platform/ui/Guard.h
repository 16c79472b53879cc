#pragma once

#include "platform/core/Errors.h"

#include <QObject>

#include <functional>

namespace tessara {

/// Shows the exception's text as an error; shows nothing for EAbort.
void ShowException(const std::exception& error);

/// The boundary of a user's action or a widget's event: runs `action` and shows what it raises.
/// Answers whether it ran to its end.
bool Guard(const std::function<void()>& action);

/// Connects a guarded handler, which takes either all of the signal's arguments or none.
template <class Sender, class Owner, class... Args, class Handler>
QMetaObject::Connection Connect(const Sender* sender, void (Owner::*signal)(Args...),
                                const QObject* context, Handler handler) {
    if constexpr (std::is_invocable_v<const Handler&>) {
        return QObject::connect(sender, signal, context, [handler] { Guard(handler); });
    } else {
        return QObject::connect(sender, signal, context,
                                [handler](Args... args) { Guard([&] { handler(args...); }); });
    }
}

/// Runs `action`, guarded, from the event loop, unless `context` is destroyed first.
void Post(const QObject* context, std::function<void()> action, int delayMsecs = 0);

} // namespace tessara
