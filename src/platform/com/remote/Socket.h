#pragma once

#include "platform/core/Guid.h"

#include <utility>

namespace tessara::remote {

/// Owns the descriptor of a local stream socket.
class TSocket {
public:
    explicit TSocket(int descriptor = -1) : m_descriptor(descriptor) {}
    TSocket(TSocket&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    TSocket& operator=(TSocket other) noexcept;
    ~TSocket();

    /// Two ends of a connection that has no name, so that nobody else can reach it.
    static std::pair<TSocket, TSocket> Pair();
    /// Replaces a socket file of that name. The folder is created for this user alone; raises
    /// when it exists and is open to anyone else.
    static TSocket Listen(const QString& path);
    /// These two give no socket unless the other end is this user's.
    static TSocket Connect(const QString& path);
    TSocket Accept() const;

    explicit operator bool() const { return m_descriptor >= 0; }
    int Descriptor() const { return m_descriptor; }

private:
    bool IsPeerThisUser() const;

    int m_descriptor;
};

/// Where a running program of this user listens for the clients of a class.
QString PublishedClassPath(const Guid& classId);

} // namespace tessara::remote
