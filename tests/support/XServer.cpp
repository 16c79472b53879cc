#include "support/XServer.h"

#include "platform/core/Text.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

// Xlib comes last: its macros would rename Qt's own members.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessara::test {

TXServer::TXServer() {
    if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() ||
        QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        return;
    // Without -noreset the server starts afresh, with its first keymap, whenever its last client
    // leaves, as setxkbmap does.
    m_server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s,
                               u"-nolisten"_s, u"tcp"_s, u"-noreset"_s});
    if (m_server.waitForReadyRead(10'000))
        m_display = u":"_s + QString::fromLatin1(m_server.readLine().trimmed());
}

TXServer::~TXServer() {
    if (m_used) {
        if (m_oldDisplay.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", m_oldDisplay);
    }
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

bool TXServer::Run(const QString& program, const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, m_display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    return tool.waitForFinished(10'000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool TXServer::SetKeyboardLayouts(const QString& layouts) const {
    if (!Run(u"setxkbmap"_s, {u"-layout"_s, layouts}))
        return false;
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, m_display);
    query.setProcessEnvironment(environment);
    query.start(u"setxkbmap"_s, {u"-query"_s});
    query.waitForFinished(10'000);
    for (const QString& line : QString::fromLatin1(query.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"layout:"))
            return line.section(u':', 1).trimmed() == layouts;
    return false;
}

std::string TXServer::PrepareKeyboard(const QString& layouts) {
    if (m_display.isEmpty())
        return "no Xvfb";
    if (!SetKeyboardLayouts(layouts))
        return "this X server keeps its keymap";
    UseInThisProcess();
    return {};
}

void TXServer::UseInThisProcess() {
    if (!m_used)
        m_oldDisplay = qgetenv("DISPLAY");
    m_used = true;
    qputenv("DISPLAY", m_display.toLatin1());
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

TWindowManagerStub::TWindowManagerStub(const QString& display) {
    Display* x = XOpenDisplay(display.toLatin1().constData());
    m_display = x;
    if (x) {
        XSelectInput(x, DefaultRootWindow(x), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(x, False);
    }
}

TWindowManagerStub::~TWindowManagerStub() {
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

quint64 TWindowManagerStub::CreateWindow() {
    auto* x = static_cast<Display*>(m_display);
    if (!x)
        return 0;
    const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 100, 100, 0, 0, 0);
    XSync(x, False);
    return window;
}

void TWindowManagerStub::SetActiveWindow(quint64 window) {
    auto* x = static_cast<Display*>(m_display);
    if (!x)
        return;
    const auto value = static_cast<unsigned long>(window);
    XChangeProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(x, False);
}

quint64 TWindowManagerStub::NextActivation(int msecs) {
    auto* x = static_cast<Display*>(m_display);
    if (!x)
        return 0;
    const Atom activate = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msecs) {
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == ClientMessage && event.xclient.message_type == activate)
                return event.xclient.window;
        }
        QThread::msleep(10);
    }
    return 0;
}

} // namespace tessara::test
