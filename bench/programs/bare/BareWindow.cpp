#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// Shows an empty main window, prints the line the programs print once theirs is visible, found
// the same way, and ends.
int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно"));
    window.resize(800, 600);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.isVisible())
            return;
        poll.stop();
        std::printf("Показано окно: %s\n", qUtf8Printable(window.windowTitle()));
        std::fflush(stdout);
        QTimer::singleShot(0, &application, &QApplication::quit);
    });
    poll.start(10);
    return QApplication::exec();
}
