#pragma once

#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

namespace tessara {

/// A program whose window holds one file: a later start on a file that one of the user's running
/// copies holds brings that copy's window to the front instead of a second window on it. Each
/// copy answers on a socket named after the program and its file, in the user's runtime folder,
/// which only this user can open.

/// True when a running copy of `program` holds `fileName` and has brought it to the front; the
/// start then ends.
bool ShowInRunningCopy(const QString& program, const QString& fileName);

/// Makes `window` known as the one that holds a file of `program`.
class TRunningCopy {
public:
    TRunningCopy(QWidget& window, QString program);
    ~TRunningCopy();
    TRunningCopy(const TRunningCopy&) = delete;
    TRunningCopy& operator=(const TRunningCopy&) = delete;

    /// The file the window holds now; empty when it holds none.
    void SetFile(const QString& fileName);

private:
    void Answer();

    QWidget& m_window;
    const QString m_program;
    QString m_file;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace tessara
