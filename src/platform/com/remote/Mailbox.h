#pragma once

#include "platform/com/Peers.h"

#include <deque>

namespace tessara::remote {

/// Work that waits, in order, for the event loop. It is held back while the thread waits for a
/// reply, since the code that made the call does not expect to be interrupted by it.
class TMailbox {
public:
    void Add(std::function<void()> work);
    void AddMessage(const TThreadMessage& message);
    void AddPeerLoss(int threadId);

    void AddListener(TPeerListener* listener) { m_listeners.push_back(listener); }
    void RemoveListener(TPeerListener* listener) { std::erase(m_listeners, listener); }

    bool HasWork() const { return !m_work.empty(); }
    /// Whether the thread waits for a reply, here or in a frame further out that serves a call.
    bool Waiting() const { return m_waits > 0; }

    /// Holds the work back, or lets it through, until the end of a scope.
    class THold {
    public:
        explicit THold(bool held);
        THold(const THold&) = delete;
        ~THold();

    private:
        bool m_held;
        bool m_wasHeld;
    };

private:
    void Broadcast(std::function<void(TPeerListener&)> tell);
    void Schedule();
    void Run();
    void RunNext();

    std::deque<std::function<void()>> m_work;
    std::vector<TPeerListener*> m_listeners;
    bool m_held = false;
    int m_waits = 0;
    bool m_scheduled = false;
};

TMailbox& Mailbox();

} // namespace tessara::remote
