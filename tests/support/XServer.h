#pragma once

#include <QProcess>
#include <QStringList>

namespace tessara::test {

/// A private X server, so that keys can be sent to a program in a process of its own.
class TXServer {
public:
    TXServer();
    ~TXServer();
    Q_DISABLE_COPY_MOVE(TXServer)

    /// Empty when the machine has no Xvfb or xdotool.
    const QString& Display() const { return m_display; }

    /// Runs xdotool on this display and answers what it printed.
    QString Tool(const QStringList& arguments) const;
    /// The first visible window of the process; empty when it shows none.
    QString WindowOf(int process) const;
    /// The titles of the visible windows of the process. They are compared here: xdotool matches
    /// names in the C locale.
    QStringList TitlesOf(int process) const;

private:
    QProcess m_server;
    QString m_display;
};

} // namespace tessara::test
