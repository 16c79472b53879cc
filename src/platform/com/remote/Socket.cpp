#include "platform/com/remote/Socket.h"

#include "platform/core/Errors.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessara::remote {
namespace {

constexpr int SocketType = SOCK_STREAM | SOCK_CLOEXEC;

[[noreturn]] void RaiseSystemError() {
    throw Exception(u"Не могу открыть соединение между программами: "_s + qt_error_string(errno),
                    HResult::Fail);
}

/// Calls bind or connect with the address of `path`.
bool AtAddress(int (*action)(int, const sockaddr*, socklen_t), const TSocket& socket,
               const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{.sun_family = AF_UNIX};
    if (name.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::ranges::copy(name, address.sun_path);
    return action(socket.Descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

void RequirePrivateFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    if ((mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) ||
        lstat(name.constData(), &status) != 0)
        RaiseSystemError();
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        throw Exception(u"Папка %1 доступна другим пользователям"_s.arg(folder),
                        HResult::AccessDenied);
    }
}

} // namespace

TSocket& TSocket::operator=(TSocket other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

TSocket::~TSocket() {
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::pair<TSocket, TSocket> TSocket::Pair() {
    int ends[2];
    if (socketpair(AF_UNIX, SocketType, 0, ends) != 0)
        RaiseSystemError();
    return {TSocket(ends[0]), TSocket(ends[1])};
}

TSocket TSocket::Listen(const QString& path) {
    RequirePrivateFolder(QFileInfo(path).path());
    QFile::remove(path);
    TSocket listener(socket(AF_UNIX, SocketType | SOCK_NONBLOCK, 0));
    if (!AtAddress(&bind, listener, path) || listen(listener.m_descriptor, 1) != 0)
        RaiseSystemError();
    return listener;
}

TSocket TSocket::Connect(const QString& path) {
    TSocket client(socket(AF_UNIX, SocketType | SOCK_NONBLOCK, 0));
    return AtAddress(&connect, client, path) && client.IsPeerThisUser() ? std::move(client)
                                                                        : TSocket();
}

TSocket TSocket::Accept() const {
    TSocket accepted(accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC));
    return accepted.IsPeerThisUser() ? std::move(accepted) : TSocket();
}

bool TSocket::IsPeerThisUser() const {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(m_descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
}

QString PublishedClassPath(const Guid& classId) {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath());
    return u"%1/tessara-%2/%3"_s.arg(folder).arg(geteuid()).arg(classId.ToString());
}

} // namespace tessara::remote
