#include "platform/com/Peers.h"

#include "platform/com/remote/Connection.h"
#include "platform/com/remote/Mailbox.h"
#include "platform/com/remote/RemoteObject.h"

#include <unistd.h>

namespace tessara {

int CurrentThreadId() {
    return getpid();
}

int ThreadIdOf(const Ref<IUnknown>& object) {
    const remote::TRemoteObject* proxy = remote::TRemoteObject::From(object.Get());
    return proxy ? proxy->Connection().PeerThreadId() : CurrentThreadId();
}

bool IsPeerLost(const Ref<IUnknown>& object) {
    const remote::TRemoteObject* proxy = remote::TRemoteObject::From(object.Get());
    return proxy && !proxy->Connection().IsOpen();
}

bool WaitingForPeer() {
    return remote::Mailbox().Waiting();
}

bool PostThreadMessage(int threadId, const TThreadMessage& message) {
    if (threadId == CurrentThreadId()) {
        remote::Mailbox().AddMessage(message);
        return true;
    }
    for (const auto& connection : remote::TConnection::All()) {
        if (threadId != 0 && connection->PeerThreadId() == threadId) {
            return connection->Notify(remote::MessageType::Post,
                                      {message.code, message.wParam, message.lParam});
        }
    }
    return false;
}

TPeerListener::TPeerListener() {
    remote::Mailbox().AddListener(this);
}

TPeerListener::~TPeerListener() {
    remote::Mailbox().RemoveListener(this);
}

} // namespace tessara
