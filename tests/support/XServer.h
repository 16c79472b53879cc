#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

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

    /// Runs a program, such as setxkbmap, on this display; false when it fails.
    bool Run(const QString& program, const QStringList& arguments) const;
    /// Configures the keyboard with these XKB layouts, "us,ru"; false when setxkbmap is missing
    /// or the server keeps its keymap, as some builds of Xvfb do.
    bool SetKeyboardLayouts(const QString& layouts) const;
    /// Configures the keyboard with `layouts` and points this process at the server; answers why
    /// a test of layouts cannot run here, or nothing when it can.
    std::string PrepareKeyboard(const QString& layouts);
    /// Points DISPLAY of this process at the server until it ends, so that the programs' own
    /// requests to the desktop come here.
    void UseInThisProcess();

private:
    QProcess m_server;
    QString m_display;
    QByteArray m_oldDisplay;
    bool m_used = false;
};

/// Plays the window manager of a private X server: it marks a window active as a window manager
/// does, and takes the requests to activate a window that clients send to the root window.
class TWindowManagerStub {
public:
    explicit TWindowManagerStub(const QString& display);
    ~TWindowManagerStub();
    Q_DISABLE_COPY_MOVE(TWindowManagerStub)

    /// A new top-level window of this client; 0 without a server.
    quint64 CreateWindow();
    /// Sets `_NET_ACTIVE_WINDOW` of the root window.
    void SetActiveWindow(quint64 window);
    /// The window of the next activation request within `msecs`; 0 when none comes.
    quint64 NextActivation(int msecs = 5'000);

private:
    void* m_display = nullptr;
};

} // namespace tessara::test
