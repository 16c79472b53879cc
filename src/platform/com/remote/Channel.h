#pragma once

#include "platform/com/remote/Socket.h"

#include <QByteArray>

namespace tessara::remote {

inline constexpr qint64 MaxFrameSize = 256 << 20;

/// Carries frames over a socket: each a 32-bit size and that many bytes.
class TChannel {
public:
    explicit TChannel(TSocket socket) : m_socket(std::move(socket)) {}

    bool IsOpen() const { return static_cast<bool>(m_socket); }
    int Descriptor() const { return m_socket.Descriptor(); }
    void Close() { *this = TChannel(TSocket()); }

    /// False when the peer has gone. While the socket is full it takes in what the peer sends, so
    /// that two ends which write at once do not block each other.
    bool Send(QByteArrayView frame);
    /// Takes in what has arrived, without waiting.
    void Receive();
    /// Waits up to `timeoutMs` for the peer to say something and takes it in; answers whether
    /// there is news. Waiting and reading are one call.
    bool Await(int timeoutMs);

    /// Whether TakeFrame has something to say.
    bool HasNews() const;
    /// The next frame, if it has all arrived. Raises EStreamError for a size above the limit, and
    /// when the peer has gone and no frame is left. The frame is read in place: it stays valid
    /// until the channel next takes in or sends anything.
    std::optional<QByteArrayView> TakeFrame();

private:
    QByteArrayView Unread() const { return QByteArrayView(m_input).sliced(m_taken); }
    /// The size of the next frame; 0 while it is not known.
    quint32 NextSize() const;
    bool HasFrame() const;
    void WaitForRoom();
    void Take(int flags);

    TSocket m_socket;
    QByteArray m_input;
    qsizetype m_taken = 0;
    bool m_ended = false;
    int m_awaitTimeout = -1;
};

} // namespace tessara::remote
