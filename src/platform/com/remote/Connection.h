#pragma once

#include "platform/com/remote/Channel.h"
#include "platform/com/remote/Message.h"
#include "platform/com/remote/ObjectTable.h"
#include "platform/core/Event.h"

#include <QPointer>
#include <QSocketNotifier>

namespace tessara::remote {

/// One end of the conversation between a client and a server. It stays open, on its own, until
/// neither end holds an object of the other, the peer ends, or the peer says something malformed.
class TConnection : public std::enable_shared_from_this<TConnection> {
public:
    using Creator = std::function<Ref<IUnknown>(const Guid& classId)>;

    /// The end that has a `creator` is the server's.
    static std::shared_ptr<TConnection> Open(TSocket socket, Creator creator = {});
    static std::vector<std::shared_ptr<TConnection>> All();

    bool IsOpen() const { return m_channel.IsOpen(); }
    /// 0 until the peer has introduced itself.
    int PeerThreadId() const { return m_peerThreadId; }
    /// Releases all that the peer held; calls in progress fail.
    void Close();

    /// Sends a request and waits for the reply, raising the peer's error or HResult::Disconnected.
    /// Meanwhile the requests of all peers are served, and windows are painted but take no input.
    TMessage Call(MessageType type, std::vector<Variant> values);
    /// Sends a message that has no reply; false when the peer has gone.
    bool Notify(MessageType type, std::vector<Variant> values);
    void ReleaseImport(int number, int mentions);

    Event<> OnClosed;

private:
    TConnection(TSocket socket, Creator creator);

    static bool PollAll(int timeoutMs);
    bool IsAlone() const;
    bool AwaitOwn(int timeoutMs);
    void ServeBurst();
    bool Send(const TMessage& message);
    void WaitForReply(quint32 call);
    void Watch();
    void ScheduleNews();
    void HandleNews();
    void Handle(TMessage message);
    void StoreReply(TMessage reply);
    std::optional<TMessage>* PendingReply(quint32 call);
    void Serve(TMessage& request);
    void CloseIfIdle();

    TChannel m_channel;
    TObjectTable m_objects{*this};
    Creator m_creator;
    QPointer<QSocketNotifier> m_notifier;
    /// Room for the frames sent, kept from one to the next.
    QByteArray m_output;
    struct TPendingCall {
        quint32 call;
        std::optional<TMessage> reply;
    };
    /// The calls in progress, each with its reply once that has come. Calls nest, so this is
    /// short, and its room serves one call after another.
    std::vector<TPendingCall> m_calls;
    quint32 m_lastCall = 0;
    int m_peerThreadId = 0;
};

} // namespace tessara::remote
