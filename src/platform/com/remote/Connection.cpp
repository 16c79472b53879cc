#include "platform/com/remote/Connection.h"

#include "platform/com/remote/Mailbox.h"
#include "platform/com/remote/Requests.h"
#include "platform/core/Log.h"

#include <poll.h>

namespace tessara::remote {
namespace {

/// A reply that comes sooner than this is awaited without running the event loop.
constexpr int QuietWaitMs = 250;
constexpr int PaintIntervalMs = 20;
/// How long a server with one client waits on its socket for the next call of a burst.
constexpr int BurstWaitMs = 1;
/// A buffer that a big frame has grown is given back rather than kept.
constexpr qsizetype KeptOutputRoom = 64 << 10;

// Never destroyed: remote objects held in static variables are released after main has returned.
std::vector<std::shared_ptr<TConnection>>& OpenConnections() {
    static auto& connections = *new std::vector<std::shared_ptr<TConnection>>;
    return connections;
}

[[noreturn]] void RaiseDisconnected() {
    throw Exception(u"Связь с другой программой потеряна"_s, HResult::Disconnected);
}

[[noreturn]] void RaiseFailure(const TMessage& failure) {
    const HResult code{static_cast<quint32>(failure[0].ToInt64())};
    if (code == HResult::Abort)
        throw EAbort();
    throw Exception(failure[1].ToString(), code);
}

} // namespace

TConnection::TConnection(TSocket socket, Creator creator)
    : m_channel(std::move(socket)), m_creator(std::move(creator)) {}

std::shared_ptr<TConnection> TConnection::Open(TSocket socket, Creator creator) {
    std::shared_ptr<TConnection> connection(new TConnection(std::move(socket), std::move(creator)));
    OpenConnections().push_back(connection);
    connection->Watch();
    connection->Notify(MessageType::Hello, {CurrentThreadId()});
    return connection;
}

std::vector<std::shared_ptr<TConnection>> TConnection::All() {
    return OpenConnections();
}

void TConnection::Watch() {
    if (!qApp)
        return;
    m_notifier = new QSocketNotifier(m_channel.Descriptor(), QSocketNotifier::Read, qApp);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] {
        m_channel.Receive();
        HandleNews();
        if (m_creator)
            ServeBurst();
    });
}

void TConnection::Close() {
    if (!IsOpen())
        return;
    const auto keepAlive = shared_from_this();
    std::erase(OpenConnections(), keepAlive);
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->disconnect();
        m_notifier->deleteLater();
    }
    m_channel.Close();
    if (m_creator ? m_objects.HasExports() : m_objects.HasImports())
        Mailbox().AddPeerLoss(m_peerThreadId);
    m_objects.ReleaseAll();
    Fire(OnClosed);
}

// Only the client decides: a server has nothing out before its first request, either.
void TConnection::CloseIfIdle() {
    if (!m_creator && m_calls.empty() && !m_objects.HasImports() && !m_objects.HasExports())
        Close();
}

bool TConnection::Send(const TMessage& message) {
    // Taken for the while, should a send ever come from within another.
    QByteArray frame = std::exchange(m_output, {});
    const auto giveBack = qScopeGuard([&] {
        if (frame.capacity() <= KeptOutputRoom)
            m_output = std::move(frame);
    });
    bool sent = false;
    if (IsOpen()) {
        EncodeInto(frame, message, m_objects);
        sent = m_channel.Send(frame);
    }
    ScheduleNews();
    return sent;
}

bool TConnection::Notify(MessageType type, std::vector<Variant> values) {
    return Send({type, 0, std::move(values)});
}

void TConnection::ReleaseImport(int number, int mentions) {
    m_objects.Forget(number);
    Notify(MessageType::Release, {number, mentions});
    CloseIfIdle();
}

TMessage TConnection::Call(MessageType type, std::vector<Variant> values) {
    const auto keepAlive = shared_from_this();
    const TMessage request{type, ++m_lastCall, std::move(values)};
    m_calls.push_back({request.call, std::nullopt});
    const auto finish = qScopeGuard([&] {
        std::erase_if(m_calls,
                      [&](const TPendingCall& pending) { return pending.call == request.call; });
        CloseIfIdle();
    });
    if (!Send(request))
        Close();
    WaitForReply(request.call);
    std::optional<TMessage> reply = std::move(*PendingReply(request.call));
    if (!reply)
        RaiseDisconnected();
    if (reply->type == MessageType::Failure)
        RaiseFailure(*reply);
    return std::move(*reply);
}

void TConnection::WaitForReply(quint32 call) {
    const TMailbox::THold hold(true);
    QDeadlineTimer nextPaint(QuietWaitMs);
    while (IsOpen() && !*PendingReply(call)) {
        // With no other peer to serve meanwhile, the reply is awaited on its own socket.
        const bool news = IsAlone() ? AwaitOwn(PaintIntervalMs) : PollAll(PaintIntervalMs);
        if (!news && nextPaint.hasExpired() && qApp)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

bool TConnection::IsAlone() const {
    return OpenConnections().size() == 1 && OpenConnections().front().get() == this;
}

/// A client's calls tend to follow each other closely. Those that come within a moment are
/// answered straight from the socket rather than through a turn of the event loop each, but
/// never while a call of this thread waits for its reply or other work waits for the loop, and
/// the loop still runs every PaintIntervalMs.
void TConnection::ServeBurst() {
    const auto keepAlive = shared_from_this();
    const QDeadlineTimer end(PaintIntervalMs);
    while (IsOpen() && IsAlone() && !Mailbox().Waiting() && !Mailbox().HasWork() &&
           !end.hasExpired() && m_channel.Await(BurstWaitMs))
        HandleNews();
}

bool TConnection::AwaitOwn(int timeoutMs) {
    const bool news = m_channel.Await(timeoutMs);
    HandleNews();
    return news;
}

/// Answers whether any peer had something to say.
bool TConnection::PollAll(int timeoutMs) {
    const auto connections = All();
    QVarLengthArray<pollfd> requests;
    for (const auto& connection : connections) {
        requests.append({connection->m_channel.Descriptor(), POLLIN});
        if (connection->m_channel.HasNews())
            timeoutMs = 0;
    }
    const int readyCount = poll(requests.data(), requests.size(), timeoutMs);
    for (size_t i = 0; i < connections.size(); ++i) {
        if (requests[i].revents != 0 && connections[i]->IsOpen())
            connections[i]->m_channel.Receive();
        connections[i]->HandleNews();
    }
    return readyCount > 0 || timeoutMs == 0;
}

/// Frames that have been taken off the socket no longer wake the notifier.
void TConnection::ScheduleNews() {
    if (m_channel.HasNews() && m_notifier) {
        QMetaObject::invokeMethod(
            m_notifier, [self = shared_from_this()] { self->HandleNews(); }, Qt::QueuedConnection);
    }
}

void TConnection::HandleNews() {
    const auto keepAlive = shared_from_this();
    try {
        while (const std::optional<QByteArrayView> frame = m_channel.TakeFrame())
            Handle(Decode(*frame, m_objects));
    } catch (const std::exception& error) {
        if (ErrorCode(error) != HResult::Disconnected)
            AppLog().Error(u"Соединение с другой программой закрыто: "_s + ErrorText(error));
        Close();
    }
}

void TConnection::Handle(TMessage message) {
    switch (message.type) {
    case MessageType::Hello:
        m_peerThreadId = message[0].ToInt();
        return;
    case MessageType::Post:
        return Mailbox().AddMessage({message[0].ToInt(), message[1].ToInt(), message[2].ToInt()});
    case MessageType::Release:
        ScheduleNews();
        m_objects.Release(message[0].ToInt(), message[1].ToInt());
        return CloseIfIdle();
    case MessageType::Reply:
    case MessageType::Failure:
        return StoreReply(std::move(message));
    default:
        return Serve(message);
    }
}

void TConnection::StoreReply(TMessage reply) {
    std::optional<TMessage>* pending = PendingReply(reply.call);
    if (!pending || *pending)
        throw EStreamError(u"Ответ без запроса"_s);
    *pending = std::move(reply);
}

std::optional<TMessage>* TConnection::PendingReply(quint32 call) {
    const auto found = std::ranges::find(m_calls, call, &TPendingCall::call);
    return found == m_calls.end() ? nullptr : &found->reply;
}

void TConnection::Serve(TMessage& request) {
    // The callee may run an event loop, which must go on with the frames behind this one.
    ScheduleNews();
    const TMailbox::THold hold(false);
    try {
        Send({MessageType::Reply, request.call, Answer(request, m_creator)});
    } catch (const std::exception& error) {
        const qint64 code = qToUnderlying(ErrorCode(error));
        Send({MessageType::Failure, request.call, {code, ErrorText(error)}});
    }
}

} // namespace tessara::remote
