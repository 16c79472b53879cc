#pragma once

#include "platform/core/Event.h"
#include "platform/core/uUnderObjects.h"

/// The processes at the other end of this one's connections. A process has one thread that owns
/// objects, and a number by which its peers address that thread.
namespace tessara {

int CurrentThreadId();
/// The thread that `object` lives on.
int ThreadIdOf(const Ref<IUnknown>& object);
/// Whether `object` lived in a process that can no longer be reached.
bool IsPeerLost(const Ref<IUnknown>& object);
/// Whether this thread waits for a peer to answer a call, also while it serves a call that came
/// meanwhile and so interrupts the code that made the first one.
bool WaitingForPeer();

struct TThreadMessage {
    int code = 0;
    int wParam = 0;
    int lParam = 0;
};

/// Sends a message to this thread or a peer's without waiting for it; false when there is no such
/// thread. Messages arrive in order.
bool PostThreadMessage(int threadId, const TThreadMessage& message);

/// Hears of peers for as long as it lives. Its events come from the event loop, and never while
/// the thread waits for a call to return.
class TPeerListener : public TSafeObject {
public:
    TPeerListener();
    ~TPeerListener() override;

    Event<const TThreadMessage&> OnMessage;
    /// A server ended while this client held its objects, or a client while it held this server's.
    /// Comes before the OnLastRelease that it causes.
    Event<int> OnPeerLost;
};

} // namespace tessara
