#include "platform/com/remote/Launcher.h"

#include "platform/com/remote/Connection.h"
#include "platform/core/Errors.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessara::remote {
namespace {

/// Tells a server the descriptor of the socket that it inherited.
constexpr char SocketVariable[] = "TESSARA_CLIENT_SOCKET";

/// The server is a grandchild, so that it can outlive this process and leaves no zombie. If it
/// does not start, its end of the socket closes and the first call fails.
void Spawn(const QString& program, const TSocket& socket) {
    const QByteArray file = QFile::encodeName(program);
    const QByteArray setting = SocketVariable + ("=" + QByteArray::number(socket.Descriptor()));
    const char* const arguments[] = {file.constData(), "-Embedding", nullptr};
    std::vector<const char*> environment{setting.constData()};
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        if (fork() == 0 && setsid() > 0 && fcntl(socket.Descriptor(), F_SETFD, 0) == 0) {
            execve(file.constData(), const_cast<char**>(arguments),
                   const_cast<char**>(environment.data()));
        }
        _exit(0);
    }
    while (child > 0 && waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

TSocket StartServer(const QString& program) {
    auto [ours, theirs] = TSocket::Pair();
    Spawn(program, theirs);
    return std::move(ours);
}

/// Null when the server ends without an answer.
Ref<IUnknown> CreateThrough(TSocket socket, const Guid& classId) {
    try {
        const auto connection = TConnection::Open(std::move(socket));
        return connection->Call(MessageType::Create, {PackGuid(classId)})[0].ToObject();
    } catch (const Exception& error) {
        if (error.Code() != HResult::Disconnected)
            throw;
        return {};
    }
}

} // namespace

Ref<IUnknown> CreateInNewProgram(const QString& program, const Guid& classId) {
    return CreateInStartedProgram(StartServer(program), program, classId);
}

TSocket StartProgram(const QString& program) {
    return StartServer(program);
}

Ref<IUnknown> CreateInStartedProgram(TSocket socket, const QString& program, const Guid& classId) {
    if (Ref<IUnknown> object = CreateThrough(std::move(socket), classId))
        return object;
    throw Exception(u"Не могу запустить программу "_s + program, HResult::ClassNotAvailable);
}

Ref<IUnknown> CreateInRunningProgram(const Guid& classId) {
    TSocket socket = TSocket::Connect(PublishedClassPath(classId));
    return socket ? CreateThrough(std::move(socket), classId) : nullptr;
}

TSocket TakeInheritedSocket() {
    bool isSet = false;
    const int descriptor = qEnvironmentVariableIntValue(SocketVariable, &isSet);
    qunsetenv(SocketVariable);
    // The programs that this one starts must not keep the connection open after it has ended.
    return isSet && fcntl(descriptor, F_SETFD, FD_CLOEXEC) == 0 ? TSocket(descriptor) : TSocket();
}

} // namespace tessara::remote
