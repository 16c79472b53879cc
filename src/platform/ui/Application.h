#pragma once

#include "platform/core/Text.h"
#include "platform/ui/FileTypes.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace tessara {

/// The application object of every program and test: Russian locale and dialogs, icons, the font
/// map, shortcuts in a Russian layout, and a last guard around every event.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool m_reportingError = false;
};

struct TProgramStart {
    /// Builds the main window and shows it, unless it serves automation. It gets the arguments
    /// after the program's name. The program runs until its last window closes or quit is called.
    std::function<std::unique_ptr<QWidget>(const QStringList& arguments)> createWindow;
    /// Runs for -REGSERVER (true) and -UNREGSERVER (false), after which the program ends.
    std::function<void(bool registering)> registerServer;
};

/// A file named on the command line, as a full path: the window keeps it in its title and its
/// recent files, which must not depend on the folder that the program was started in.
QString StartFilePath(const QString& argument);

/// The usual `createWindow`: a shown main window of class `TWindow` that opens the first
/// argument with its member `open`, when there is one.
template <class TWindow, class TOpen>
auto ShowWindowAndOpen(TOpen open) {
    return [open](const QStringList& arguments) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<TWindow>();
        window->show();
        if (!arguments.isEmpty())
            (window.get()->*open)(StartFilePath(arguments.first()));
        return window;
    };
}

/// The whole of a program's main(): registers the file types, obeys the register switches, creates
/// the window and runs the event loop. Answers the exit status.
///
/// With TESSARA_CLOSE_WHEN_SHOWN in the environment the program prints "Показано окно: <title>"
/// once its main window is visible, then closes its windows as the user would, or triggers the
/// window's action of that name if the variable names one. A question or error box, or no window
/// within 30 s, ends it at once with a failure and the reason on stderr.
int RunProgram(int argc, char** argv, const TProgramInfo& info, const TProgramStart& start);

/// The same for a program whose one window is a modal dialog, such as a viewer that a launcher
/// shows: the first modal dialog counts as its main window.
void ObeyCloseWhenShown();

} // namespace tessara
