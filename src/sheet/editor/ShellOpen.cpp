#include "sheet/editor/ShellOpen.h"

#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tessara::sheet {
namespace {

constexpr int ReplyTimeout = 3000;
const QByteArray Accepted = "OK\n";

/// In the user's own runtime folder, which nobody else may enter.
QString TopicPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + u"/Editor.System"_s;
}

} // namespace

bool OfferToRunning(const QString& fileName) {
    QLocalSocket socket;
    socket.connectToServer(TopicPath());
    if (!socket.waitForConnected(ReplyTimeout))
        return false;
    socket.write((u"[Open(\""_s + fileName + u"\")]\n"_s).toUtf8());
    if (!socket.waitForBytesWritten(ReplyTimeout))
        return false;
    while (socket.bytesAvailable() < Accepted.size())
        if (!socket.waitForReadyRead(ReplyTimeout))
            return false;
    return socket.readAll().startsWith(Accepted);
}

void ListenForOpenCommands(QObject* owner, std::function<void(const QStringList&)> run) {
    auto* server = new QLocalServer(owner);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(TopicPath());
    if (!server->listen(TopicPath()))
        return; // another Editor of this user serves the topic
    QObject::connect(server, &QLocalServer::newConnection, server, [server, run] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, run] {
                if (!socket->canReadLine())
                    return;
                const QString command = QString::fromUtf8(socket->readLine()).trimmed();
                socket->write(Accepted);
                socket->flush();
                run({command});
            });
        }
    });
}

} // namespace tessara::sheet
