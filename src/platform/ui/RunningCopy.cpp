#include "platform/ui/RunningCopy.h"

#include "platform/core/Text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace tessara {
namespace {

constexpr int ReplyTimeout = 3000;
const QByteArray Shown = "OK\n";
const QByteArray NotHere = "NO\n";

/// The same file under every spelling of its path.
QString FileKey(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString SocketPath(const QString& program, const QString& key) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // A digest keeps the name short enough for a socket whatever the file's path.
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return folder + u'/' + program + u'-' + QString::fromLatin1(digest);
}

} // namespace

bool ShowInRunningCopy(const QString& program, const QString& fileName) {
    if (fileName.isEmpty())
        return false;
    const QString key = FileKey(fileName);
    QLocalSocket socket;
    socket.connectToServer(SocketPath(program, key));
    if (!socket.waitForConnected(ReplyTimeout))
        return false;
    socket.write(key.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(ReplyTimeout))
        return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(ReplyTimeout))
            return false;
    return socket.readLine() == Shown;
}

TRunningCopy::TRunningCopy(QWidget& window, QString program)
    : m_window(window), m_program(std::move(program)) {}

TRunningCopy::~TRunningCopy() = default;

void TRunningCopy::SetFile(const QString& fileName) {
    const QString key = fileName.isEmpty() ? QString() : FileKey(fileName);
    if (key == m_file && (key.isEmpty() || m_server))
        return;
    m_server.reset();
    m_file = key;
    if (key.isEmpty())
        return;
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = SocketPath(m_program, key);
    // What is left there is a copy that ended without closing, or one that opened the same file
    // from its own dialog before this one: the window that opened it last is the one to show.
    QLocalServer::removeServer(path);
    if (!server->listen(path))
        return;
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(),
                     [this] { Answer(); });
    m_server = std::move(server);
}

void TRunningCopy::Answer() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QString asked = QString::fromUtf8(socket->readLine()).chopped(1);
            const bool here = !m_file.isEmpty() && asked == m_file;
            if (here) {
                m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
                m_window.show();
                m_window.raise();
                m_window.activateWindow();
            }
            socket->write(here ? Shown : NotHere);
            socket->flush();
        });
    }
}

} // namespace tessara
