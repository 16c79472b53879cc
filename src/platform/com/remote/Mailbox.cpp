#include "platform/com/remote/Mailbox.h"

#include "platform/core/Log.h"

namespace tessara::remote {

void TMailbox::Add(std::function<void()> work) {
    m_work.push_back(std::move(work));
    Schedule();
}

void TMailbox::AddMessage(const TThreadMessage& message) {
    Broadcast([message](TPeerListener& listener) { Fire(listener.OnMessage, message); });
}

void TMailbox::AddPeerLoss(int threadId) {
    Broadcast([threadId](TPeerListener& listener) { Fire(listener.OnPeerLost, threadId); });
}

void TMailbox::Broadcast(std::function<void(TPeerListener&)> tell) {
    Add([this, tell = std::move(tell)] {
        for (TPeerListener* listener : std::vector(m_listeners)) {
            if (std::ranges::count(m_listeners, listener) > 0)
                tell(*listener);
        }
    });
}

void TMailbox::Schedule() {
    if (m_held || m_work.empty() || !qApp || std::exchange(m_scheduled, true))
        return;
    QMetaObject::invokeMethod(
        qApp, [this] { Run(); }, Qt::QueuedConnection);
}

void TMailbox::Run() {
    m_scheduled = false;
    // What the work itself adds waits for the next turn of the event loop.
    for (size_t count = m_work.size(); count > 0 && !m_held && !m_work.empty(); --count)
        RunNext();
}

void TMailbox::RunNext() {
    const std::function<void()> work = std::move(m_work.front());
    m_work.pop_front();
    // The work may run an event loop of its own, which then serves the rest.
    Schedule();
    try {
        work();
    } catch (const std::exception& error) {
        AppLog().Error(ErrorText(error));
    }
}

TMailbox::THold::THold(bool held) : m_held(held), m_wasHeld(std::exchange(Mailbox().m_held, held)) {
    if (m_held)
        ++Mailbox().m_waits;
    Mailbox().Schedule();
}

TMailbox::THold::~THold() {
    if (m_held)
        --Mailbox().m_waits;
    Mailbox().m_held = m_wasHeld;
    Mailbox().Schedule();
}

// Never destroyed: remote objects held in static variables are released after main has returned.
TMailbox& Mailbox() {
    static TMailbox& mailbox = *new TMailbox;
    return mailbox;
}

} // namespace tessara::remote
