#include "platform/com/remote/Channel.h"

#include "platform/core/Errors.h"

#include <array>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace tessara::remote {
namespace {

constexpr qsizetype HeaderSize = sizeof(quint32);
constexpr qsizetype ReadRoom = 64 << 10;

bool WouldBlock() {
    return errno == EAGAIN || errno == EINTR;
}

} // namespace

bool TChannel::Send(QByteArrayView frame) {
    // The size and the frame go out together, without being copied into one buffer first.
    char header[HeaderSize];
    qToLittleEndian<quint32>(frame.size(), header);
    std::array<iovec, 2> parts{iovec{header, HeaderSize},
                               iovec{const_cast<char*>(frame.data()), size_t(frame.size())}};
    for (size_t first = 0; first < parts.size();) {
        msghdr message{};
        message.msg_iov = parts.data() + first;
        message.msg_iovlen = parts.size() - first;
        ssize_t sent = sendmsg(Descriptor(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0 && WouldBlock() && !m_ended) {
            WaitForRoom();
            continue;
        }
        if (sent < 0)
            return false;
        for (; first < parts.size() && size_t(sent) >= parts[first].iov_len; ++first)
            sent -= parts[first].iov_len;
        if (first < parts.size()) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + sent;
            parts[first].iov_len -= sent;
        }
    }
    return true;
}

void TChannel::WaitForRoom() {
    pollfd request{Descriptor(), POLLIN | POLLOUT};
    if (poll(&request, 1, -1) > 0 && (request.revents & POLLIN))
        Receive();
}

void TChannel::Receive() {
    Take(MSG_DONTWAIT);
}

bool TChannel::Await(int timeoutMs) {
    if (HasNews() || !IsOpen())
        return true;
    if (m_awaitTimeout != timeoutMs) {
        // Every other read and write asks not to wait, so only this one blocks, and at most
        // for the time-out.
        const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        if (setsockopt(Descriptor(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0 ||
            fcntl(Descriptor(), F_SETFL, fcntl(Descriptor(), F_GETFL) & ~O_NONBLOCK) != 0) {
            pollfd request{Descriptor(), POLLIN};
            if (poll(&request, 1, timeoutMs) > 0)
                Receive();
            return HasNews();
        }
        m_awaitTimeout = timeoutMs;
    }
    Take(0);
    return HasNews();
}

// What arrives is read straight behind what is kept, into room that serves every read.
void TChannel::Take(int flags) {
    m_input.remove(0, std::exchange(m_taken, 0));
    const qsizetype kept = m_input.size();
    m_input.resize(kept + ReadRoom);
    const ssize_t count = recv(Descriptor(), m_input.data() + kept, ReadRoom, flags);
    m_input.resize(kept + std::max<ssize_t>(count, 0));
    if (count == 0 || (count < 0 && !WouldBlock()))
        m_ended = true;
}

quint32 TChannel::NextSize() const {
    return Unread().size() < HeaderSize ? 0 : qFromLittleEndian<quint32>(Unread().data());
}

bool TChannel::HasFrame() const {
    return Unread().size() >= HeaderSize + NextSize();
}

bool TChannel::HasNews() const {
    return m_ended || HasFrame() || NextSize() > MaxFrameSize;
}

std::optional<QByteArrayView> TChannel::TakeFrame() {
    if (!HasNews())
        return std::nullopt;
    if (NextSize() > MaxFrameSize)
        throw EStreamError(u"Слишком длинное сообщение"_s);
    if (!HasFrame())
        throw EStreamError(u"Соединение закрыто"_s, HResult::Disconnected);
    const QByteArrayView frame = Unread().sliced(HeaderSize, NextSize());
    m_taken += HeaderSize + frame.size();
    return frame;
}

} // namespace tessara::remote
