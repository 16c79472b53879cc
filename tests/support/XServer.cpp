#include "support/XServer.h"

#include "platform/core/Text.h"

#include <QStandardPaths>

namespace tessara::test {

TXServer::TXServer() {
    if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() ||
        QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        return;
    m_server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s,
                               u"-nolisten"_s, u"tcp"_s});
    if (m_server.waitForReadyRead(10'000))
        m_display = u":"_s + QString::fromLatin1(m_server.readLine().trimmed());
}

TXServer::~TXServer() {
    m_server.kill();
    m_server.waitForFinished();
}

QString TXServer::Tool(const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, m_display);
    tool.setProcessEnvironment(environment);
    tool.start(u"xdotool"_s, arguments);
    tool.waitForFinished(10'000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString TXServer::WindowOf(int process) const {
    return Tool({u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(process)})
        .section(u'\n', 0, 0);
}

QStringList TXServer::TitlesOf(int process) const {
    QStringList titles;
    for (const QString& id :
         Tool({u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(process)})
             .split(u'\n', Qt::SkipEmptyParts))
        titles << Tool({u"getwindowname"_s, id});
    return titles;
}

} // namespace tessara::test
