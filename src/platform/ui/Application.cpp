#include "platform/ui/Application.h"

#include "platform/core/Installation.h"
#include "platform/core/Log.h"
#include "platform/core/Process.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/Widgets.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace tessara {
namespace {

/// Font names that documents carry, and the installed families that show them.
constexpr std::pair<QStringView, QStringView> FontMap[] = {
    {u"Arial Cyr", u"Liberation Sans"},
    {u"MS Sans Serif", u"Liberation Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans"},
    {u"Tahoma", u"Liberation Sans"},
    {u"MS Serif", u"Liberation Serif"},
    {u"Times New Roman Cyr", u"Liberation Serif"},
    {u"Courier", u"Liberation Mono"},
    {u"Courier New Cyr", u"Liberation Mono"},
    {u"Fixedsys", u"Liberation Mono"},
    {u"Lucida Console", u"Liberation Mono"},
};

/// The words of Qt's file dialogs that its Russian translation lacks.
class TMissingQtWords : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(source, "Folder") == 0)
            return u"Папка"_s;
        if (qstrcmp(source, "Drive") == 0)
            return u"Диск"_s;
        return {};
    }
};

void SpeakRussian(QObject* owner) {
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(owner);
    if (translator->load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new TMissingQtWords(owner));
}

void ChooseLook() {
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << u"/usr/share/icons"_s);
    QIcon::setThemeName(u"breeze"_s);
    for (const auto& [stored, installed] : FontMap)
        QFont::insertSubstitution(stored.toString(), installed.toString());
    // Without a desktop that names a font, Qt falls to one that is too wide for dense forms.
    if (QApplication::font().family() == u"Sans Serif")
        QApplication::setFont(QFont(u"Liberation Sans"_s, 10));
}

/// A desktop that cannot be told about file types must not keep the program from starting.
void TryRegisterFileTypes(const TProgramInfo& info) try {
    RegisterFileTypes(info);
} catch (const Exception& error) {
    AppLog().Error(error.Message());
}

/// Needs no display, so that an installer can run it.
int Register(int argc, char** argv, const TProgramInfo& info, const TProgramStart& start,
             bool registering) try {
    const QCoreApplication application(argc, argv);
    TryRegisterFileTypes(info);
    if (start.registerServer)
        start.registerServer(registering);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    qCritical().noquote() << ErrorText(error);
    return EXIT_FAILURE;
}

/// Qt's file dialogs show dates in the format of the system's locale, which Qt reads from the
/// environment when the application starts: the programs speak Russian whatever the machine's.
void UseRussianDates() {
    qputenv("LC_TIME", "ru_RU.UTF-8");
}

/// Set in the environment, so that a program started by another one obeys it too.
constexpr char CloseWhenShownVariable[] = "TESSARA_CLOSE_WHEN_SHOWN";
/// How long a program may take to show its main window, in milliseconds.
constexpr int ShowTimeout = 30000;
constexpr int ShowPollInterval = 10;
/// How long a shown window runs before it is closed: what it posted at start then runs too.
constexpr int ShownDelay = 500;

QWidget* ShownMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Window)
            return widget;
    }
    return nullptr;
}

/// A start that ends in a question or an error box fails: nobody is there to answer it.
[[noreturn]] void FailOnDialog(const QWidget& dialog) {
    QString text = u'"' + dialog.windowTitle() + u'"';
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog))
        text += u": "_s + box->text();
    std::fprintf(stderr, "%s\n", qUtf8Printable(u"Окно не закрыто, открыт диалог "_s + text));
    std::_Exit(EXIT_FAILURE);
}

/// The title as the desktop draws it: Qt adds a display name, when a program sets one.
QString ShownTitle(const QWidget& window) {
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName == QCoreApplication::applicationName() ||
        window.windowTitle().endsWith(displayName))
        return window.windowTitle();
    return window.windowTitle() + u" \u2014 "_s + displayName;
}

/// Once a main window is shown, tells its title on the standard output and closes every window as
/// the user would, so that the program then ends as it always does. A window that only hides on
/// closing is ended by its action `closer` instead.
void CloseWhenShown(const QString& closer, bool modalIsMain = false) {
    auto* timer = new QTimer(qApp);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(timer, &QTimer::timeout, [timer, waited, closer, modalIsMain] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modalIsMain)
            FailOnDialog(*modal);
        QWidget* window = modalIsMain ? modal : ShownMainWindow();
        if (!window) {
            if (waited.elapsed() > ShowTimeout) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(u"Главное окно не показано"_s));
                std::_Exit(EXIT_FAILURE);
            }
            return;
        }
        timer->deleteLater();
        std::printf("%s\n", qUtf8Printable(u"Показано окно: "_s + ShownTitle(*window)));
        std::fflush(stdout);
        QTimer::singleShot(ShownDelay, window, [window, closer] {
            if (auto* action = window->findChild<QAction*>(closer); action && !closer.isEmpty())
                action->trigger();
            else
                QApplication::closeAllWindows();
        });
    });
    timer->start(ShowPollInterval);
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt's own dialogs are Russian on every desktop, and their filters ignore letter case.
    setAttribute(Qt::AA_DontUseNativeDialogs);
    setApplicationVersion(SuiteVersion());
    SpeakRussian(this);
    ChooseLook();
    installEventFilter(new TLatinShortcuts(this));
}

bool TApplication::notify(QObject* receiver, QEvent* event) try {
    return QApplication::notify(receiver, event);
} catch (const EAbort&) {
    return true;
} catch (const std::exception& error) {
    // The event may be a paint, in the middle of which no dialog can open.
    AppLog().Error(ErrorText(error));
    if (!std::exchange(m_reportingError, true)) {
        Post(this, [this, text = ErrorText(error)] {
            ShowError(text);
            m_reportingError = false;
        });
    }
    return true;
}

void ObeyCloseWhenShown() {
    if (qEnvironmentVariableIsSet(CloseWhenShownVariable))
        CloseWhenShown({}, true);
}

QString StartFilePath(const QString& argument) {
    return argument.isEmpty() ? argument : QFileInfo(argument).absoluteFilePath();
}

int RunProgram(int argc, char** argv, const TProgramInfo& info, const TProgramStart& start) {
    const QStringList raw(argv + 1, argv + argc);
    if (HasSwitch(raw, u"REGSERVER") || HasSwitch(raw, u"UNREGSERVER"))
        return Register(argc, argv, info, start, HasSwitch(raw, u"REGSERVER"));

    UseRussianDates();
    const TApplication application(argc, argv);
    QApplication::setApplicationName(info.name);
    QApplication::setWindowIcon(Icon(info.icon));
    TryRegisterFileTypes(info);
    std::unique_ptr<QWidget> window;
    if (qEnvironmentVariableIsSet(CloseWhenShownVariable))
        CloseWhenShown(qEnvironmentVariable(CloseWhenShownVariable));
    if (!Guard([&] { window = start.createWindow(QApplication::arguments().mid(1)); }))
        return EXIT_FAILURE;
    if (window)
        KeepOnScreen(*window);
    return QApplication::exec();
}

} // namespace tessara
