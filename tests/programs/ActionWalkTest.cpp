#include "ClippedText.h"
#include "cells/tabells/TabellsWindow.h"
#include "debugger/window/DebuggerObject.h"
#include "debugger/window/MainWindow.h"
#include "editors/assetedit/ResourceMainForm.h"
#include "editors/creator/ClmTmpEditor.h"
#include "editors/fixededit/StaticMainForm.h"
#include "editors/guardedit/ControlMainForm.h"
#include "editors/liveedit/TmpEdit.h"
#include "editors/tileedit/CellsTmpEditor.h"
#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "host/modulehost/HostWindow.h"
#include "host/script/DebugSession.h"
#include "host/script/ScriptEngine.h"
#include "host/zorhost/HostWindow.h"
#include "platform/api/UlxDebugger.h"
#include "platform/com/Activation.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "sheet/editor/SheetMainForm.h"
#include "support/WindowTest.h"
#include "viewer/ShowStaticSet.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

// Every program's main window, with and without its sample open: each enabled action is
// triggered in turn and every dialog it opens is cancelled. Nothing may crash, hang or leave a
// modal window behind, and no window or dialog on the way may show a caption cut. CTest runs the
// walk once more with the windows scaled by one and a half.
namespace tessara::test {
namespace {

/// How many times the walk looks again for actions that the triggered ones created.
constexpr int MaxRounds = 4;
/// How long one action may run before the walk counts it as hung, in seconds.
constexpr int ActionPatience = 60;

/// Ends the process, naming the action, when one runs longer than its patience: a hang would
/// otherwise only show as the time-out of the whole test.
class TWatchdog {
public:
    TWatchdog() : m_thread([this] { Watch(); }) {}
    ~TWatchdog() {
        {
            const std::scoped_lock lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void Begin(const QString& action) {
        const std::scoped_lock lock(m_mutex);
        m_action = action.toStdString();
        ++m_generation;
        m_changed.notify_all();
    }

private:
    void Watch() {
        std::unique_lock lock(m_mutex);
        while (!m_ending) {
            const quint64 generation = m_generation;
            if (!m_changed.wait_for(lock, std::chrono::seconds(ActionPatience),
                                    [&] { return m_ending || m_generation != generation; }) &&
                !m_action.empty()) {
                std::fprintf(stderr, "the action %s hangs\n", m_action.c_str());
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_action;
    quint64 m_generation = 0;
    bool m_ending = false;
    std::thread m_thread;
};

/// What would leave the test process: the desktop's opener, the spreadsheet program and the
/// macro executor are scripts that end at once.
void StubOutsidePrograms() {
    const QString folder = TempPath(u"stubs"_s);
    ForceDirectories(folder);
    for (const char* name : {"xdg-open", "localc", "soffice", "lpr", "ExecUlx"}) {
        const QString path = folder + u'/' + QString::fromLatin1(name);
        SaveFile(path, "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(path.toStdString(), std::filesystem::perms::owner_all);
    }
    qputenv("PATH", QFile::encodeName(folder) + ':' + qgetenv("PATH"));
    // A program of the suite that an action starts shows its window and ends by itself.
    qputenv("TESSARA_CLOSE_WHEN_SHOWN", "1");
    TSettings(u"Software\\tovena\\Tessara\\Macros"_s)
        .WriteString(u"Executor"_s, folder + u"/ExecUlx"_s);
}

/// A caption for the failure messages.
QString Describe(const QAction& action) {
    return u"%1 \"%2\""_s.arg(action.objectName(), action.text().remove(u'&'));
}

/// Actions that close a document or the window go last, so that the others find it open.
bool Closes(const QAction& action) {
    const QString name = action.objectName();
    const QString text = action.text();
    return name.contains(u"Close", Qt::CaseInsensitive) ||
           name.contains(u"Exit", Qt::CaseInsensitive) || text.contains(u"Закрыть") ||
           text.contains(u"Выход");
}

/// The actions that a walk triggers, those that close going last.
QList<QPointer<QAction>> Walkable(const QList<QAction*>& actions, const QStringList& skipped) {
    QList<QPointer<QAction>> first;
    QList<QPointer<QAction>> last;
    for (QAction* action : actions) {
        if (action->isSeparator() || action->menu() || skipped.contains(action->objectName()))
            continue;
        (Closes(*action) ? last : first).append(action);
    }
    return first + last;
}

QList<QPointer<QAction>> ActionsOf(QWidget& window, const QStringList& skipped) {
    return Walkable(window.findChildren<QAction*>(), skipped);
}

using TActionSource = std::function<QList<QPointer<QAction>>()>;

/// Triggers every enabled action of the window once; a document window that an action opens
/// brings its own actions, which are walked too. Answers how many were triggered.
/// `source` answers the actions to walk as they are now; `done` keeps those already walked.
int WalkActions(QWidget& window, const TActionSource& source, TDialogScript& dialogs,
                TClippedText& clipped, QSet<QAction*>& done) {
    dialogs.CancelAll();
    TWatchdog watchdog;
    int triggered = 0;
    // Each round walks the actions that the one before brought; a few rounds reach them all.
    bool more = true;
    for (int round = 0; more && round < MaxRounds; ++round) {
        more = false;
        for (const QPointer<QAction>& action : source()) {
            if (!action || done.contains(action))
                continue;
            done.insert(action);
            more = true;
            if (!action->isEnabled())
                continue;
            const QString name = Describe(*action);
            watchdog.Begin(name);
            SCOPED_TRACE(name.toStdString());
            action->trigger();
            Settle();
            ++triggered;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << modal->metaObject()->className() << " \""
                              << modal->windowTitle().toStdString() << "\" left open";
                modal->close();
            }
            if (!window.isVisible())
                window.show();
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                if (shown->isVisible())
                    clipped.Inspect(*shown);
            }
        }
    }
    watchdog.Begin({});
    return triggered;
}

int WalkActions(QWidget& window, const QStringList& skipped, TDialogScript& dialogs,
                TClippedText& clipped) {
    QSet<QAction*> done;
    return WalkActions(
        window, [&] { return ActionsOf(window, skipped); }, dialogs, clipped, done);
}

struct TProgramCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> create;
    std::function<void(QWidget&, const QString&)> open;
    const char* sample;
    /// Actions that end the process at once, which only a program of its own may trigger.
    QStringList skipped = {};
};

template <class TWindow, class TOpen>
TProgramCase Program(const char* name, TOpen open, const char* sample, QStringList skipped = {}) {
    return {name, [] { return std::make_unique<TWindow>(); },
            [open](QWidget& window, const QString& path) {
                (static_cast<TWindow&>(window).*open)(path);
            },
            sample, std::move(skipped)};
}

/// Side by side, the pages that the walk opened are each a fraction of the window wide, too
/// narrow for the column editor's captions by the user's own choice.
const QStringList SideBySide = {u"miTileVertical"_s};

const TProgramCase Programs[] = {
    Program<cells::TTabellsWindow>("Tabells", &cells::TTabellsWindow::OpenStartFile, "invoice.cll"),
    Program<creator::TClmTmpEditor>("Creator", &creator::TClmTmpEditor::OpenFile, "main.clm"),
    Program<guardedit::TControlMainForm>("GuardEdit", &guardedit::TControlMainForm::OpenStartFile,
                                         "control.xlm", SideBySide),
    Program<fixededit::TStaticMainForm>("FixedEdit", &fixededit::TStaticMainForm::OpenStartFile,
                                        "budget.sts", SideBySide),
    Program<tileedit::TCellsTmpEditor>("TileEdit", &tileedit::TCellsTmpEditor::OpenStartFile,
                                       "invoice.clx"),
    {"LiveEdit",
     [] { return std::make_unique<liveedit::TTmpEdit>(); },
     [](QWidget& window, const QString& path) {
         static_cast<liveedit::TTmpEdit&>(window).OpenStartFile(path);
     },
     "budget.cld",
     // Starts the base's editor in a process of its own, which outlives the walk.
     {u"miOpenBase"_s}},
    {"Editor", [] { return std::make_unique<sheet::TSheetMainForm>(); },
     [](QWidget& window, const QString& path) {
         static_cast<sheet::TSheetMainForm&>(window).OpenStartFile(path);
     },
     "report.xlc", SideBySide},
    Program<assetedit::TResourceMainForm>("AssetEdit", &assetedit::TResourceMainForm::OpenStartFile,
                                          "document.tmf", SideBySide),
    {"ModuleHost",
     [] { return std::make_unique<host::TModuleHostWindow>(TempPath(u"host.sqlite"_s)); },
     [](QWidget& window, const QString& path) {
         static_cast<host::TModuleHostWindow&>(window).AddFromFile(path);
     },
     "document.tmf",
     // Starts the editor in a process of its own, which the host's tests drive.
     {u"btEdit"_s}},
    Program<host::THostWindow>("ZorHost", &host::THostWindow::OpenFile, "columnedit/expenses.xlm"),
    Program<viewer::TFShowStaticSet>("ShowDst", &viewer::TFShowStaticSet::LoadPackedFile,
                                     "staff.dst"),
    // The workplace client opens no file: its sample is the seed of a new store.
    {"ZepHost", [] { return std::make_unique<host::TZepHostWindow>(); },
     [](QWidget& window, const QString&) {
         // Every page of the seed comes on screen once, with whatever it places.
         auto& host = static_cast<host::TZepHostWindow&>(window);
         for (int page = 1; host.ShowPage(page); ++page)
             Settle();
     },
     ""},
    {"UlxDebug",
     [] { return std::make_unique<debugger::TfmUlxDebugger>(false); },
     [](QWidget& window, const QString& path) {
         const QString text = DecodeTextFile(ReadFile(path));
         static_cast<debugger::TfmUlxDebugger&>(window).OpenProgramEx(1, u"Программа"_s, text,
                                                                      Variant(), false);
     },
     "sample.ulx",
     {u"miTrayKill"_s}},
};

/// Brings every tab below `root` on screen once, tab widgets that a tab shows included, and then
/// the tab each had before: tabs build their contents when first shown, and the walk must reach
/// their actions and captions too.
void ShowEveryTab(QWidget& root) {
    QSet<QTabWidget*> seen;
    for (bool found = true; found;) {
        found = false;
        for (QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
            if (seen.contains(tabs) || !tabs->isVisible())
                continue;
            seen.insert(tabs);
            found = true;
            const int current = tabs->currentIndex();
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabEnabled(tab) && tabs->isTabVisible(tab)) {
                    tabs->setCurrentIndex(tab);
                    Settle();
                }
            }
            tabs->setCurrentIndex(current);
            Settle();
        }
    }
}

class ActionWalkTest : public WindowTest, public testing::WithParamInterface<TProgramCase> {
protected:
    ActionWalkTest() { StubOutsidePrograms(); }

    /// The sample in a copy of the samples with the files it links, so that a save cannot
    /// change the source tree.
    QString Sample() {
        const QString folder = TempPath(u"samples"_s);
        std::filesystem::copy(SourcePath(u"samples"_s).toStdString(), folder.toStdString(),
                              std::filesystem::copy_options::recursive);
        return folder + u'/' + QString::fromUtf8(GetParam().sample);
    }

    /// Walks a fresh window, opened by `prepare`, and then closes it without saving.
    void Walk(const std::function<void(QWidget&)>& prepare) {
        std::unique_ptr<QWidget> window = GetParam().create();
        TClippedText clipped;
        Activate(*window);
        prepare(*window);
        Settle();
        ShowEveryTab(*window);
        clipped.Inspect(*window);
        EXPECT_GT(WalkActions(*window, GetParam().skipped, dialogs, clipped), 0);
        EXPECT_TRUE(clipped.Findings().isEmpty()) << "cut captions:\n"
                                                  << clipped.Findings().join(u'\n').toStdString();
        window->close();
        Settle();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != window.get() && widget->isVisible())
                widget->close();
        }
        window.reset();
        Settle();
    }
};

TEST_P(ActionWalkTest, EveryActionOfAnEmptyWindowComesBack) {
    Walk([](QWidget&) {});
}

TEST_P(ActionWalkTest, EveryActionOfTheSampleComesBack) {
    const QString sample = Sample();
    Walk([&](QWidget& window) { GetParam().open(window, sample); });
}

INSTANTIATE_TEST_SUITE_P(Programs, ActionWalkTest, testing::ValuesIn(Programs),
                         [](const auto& info) { return std::string(info.param.name); });

/// The actions of the section on screen in the host client: those of its own control, of the
/// menus that it merged into the menu bar and of the buttons that it put on the section tool bar.
QList<QAction*> SectionActions(host::TZepHostWindow& window) {
    QList<QAction*> actions;
    if (host::TPageView* page = window.CurrentPage()) {
        auto* tabs = page->findChild<QTabWidget*>(u"pcSections"_s);
        QWidget* shown = tabs && tabs->currentWidget() ? tabs->currentWidget() : page;
        actions = shown->findChildren<QAction*>();
    }
    const std::function<void(const QMenu&)> addMenu = [&](const QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->menu())
                addMenu(*action->menu());
            else
                actions.append(action);
        }
    };
    for (QAction* merged : window.Bars().MergedActions()) {
        if (merged->menu())
            addMenu(*merged->menu());
    }
    return actions + Find<QToolBar>(window, u"tbSection").actions();
}

/// Makes the first row current in each list, table and tree on screen below `root`.
void ChooseFirstRows(QWidget& root) {
    for (QAbstractItemView* view : root.findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        if (view->isVisible() && model && model->rowCount() > 0)
            view->setCurrentIndex(model->index(0, 0));
    }
    Settle();
}

class SectionActionWalkTest : public WindowTest {
protected:
    SectionActionWalkTest() { StubOutsidePrograms(); }
};

// Each page of the host client, and each section of "Сервис", comes on screen in turn, tab by tab,
// and every enabled action of the section shown is triggered there with its dialogs cancelled.
TEST_F(SectionActionWalkTest, EveryActionOfEachSectionComesBackOnItsPage) {
    host::TZepHostWindow window;
    TClippedText clipped;
    Activate(window);
    int triggered = 0;
    const auto walkShown = [&](const QString& where) {
        Settle();
        host::TPageView* page = window.CurrentPage();
        ASSERT_TRUE(page) << where.toStdString();
        auto* tabs = page->findChild<QTabWidget*>(u"pcSections"_s);
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
            if (tabs) {
                tabs->setCurrentIndex(tab);
                Settle();
            }
            SCOPED_TRACE((where + (tabs ? u", "_s + tabs->tabText(tab) : QString())).toStdString());
            // A new user's configuration places nothing that the host cannot show.
            EXPECT_EQ(page->ErrorText(tab), QString());
            // First as the section starts, then with the first row of each of its lists chosen,
            // which enables what works on a record.
            for (const bool chosen : {false, true}) {
                if (chosen)
                    ChooseFirstRows(*window.CurrentPage());
                QSet<QAction*> done;
                triggered += WalkActions(
                    window, [&] { return Walkable(SectionActions(window), {}); }, dialogs, clipped,
                    done);
            }
        }
    };
    for (int page = 1; window.ShowPage(page); ++page)
        walkShown(u"страница %1"_s.arg(page));
    for (const host::TServiceSection& section : host::ServiceSections()) {
        window.OpenService(section);
        walkShown(section.Caption);
    }
    EXPECT_GT(triggered, 0);
    EXPECT_TRUE(clipped.Findings().isEmpty()) << "cut captions:\n"
                                              << clipped.Findings().join(u'\n').toStdString();
    window.close();
    Settle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &window && widget->isVisible())
            widget->close();
    }
    Settle();
}

/// The lists of report entries on the page on screen: the reports of its script-report section,
/// tab by tab, or the entries of a page that places no section.
QList<QTreeWidget*> ReportLists(host::TPageView& page) {
    QList<QTreeWidget*> lists;
    for (QTreeWidget* tree : page.findChildren<QTreeWidget*>()) {
        if (tree->objectName() == u"tvReports" || tree->objectName() == u"tvEntries")
            lists.append(tree);
    }
    return lists;
}

// The report workplaces' pages place report entries, which the host lists and runs no report of.
// Each entry is clicked, double-clicked, opened with Enter and given its context menu as a user
// would: the page stays on screen with every entry, and nothing is left open.
TEST_F(SectionActionWalkTest, EveryReportEntryOfThePagesComesBackWhenClicked) {
    host::TZepHostWindow window;
    Activate(window);
    dialogs.CancelAll();
    QSet<int> pagesWithReports;
    int clicked = 0;
    const auto clickEach = [&](int page, QTreeWidget& tree) {
        const QPointer guard(&tree);
        const int count = int(tree.findItems({}, Qt::MatchContains | Qt::MatchRecursive).size());
        for (int index = 0; index < count && guard; ++index) {
            QTreeWidgetItem* item =
                tree.findItems({}, Qt::MatchContains | Qt::MatchRecursive)[index];
            SCOPED_TRACE((u"страница %1, %2"_s.arg(page).arg(item->text(0))).toStdString());
            tree.scrollToItem(item);
            const QPoint at = tree.visualItemRect(item).center();
            Click(*tree.viewport(), at);
            DoubleClick(*tree.viewport(), at);
            Press(tree, u"Return");
            OpenContextMenu(*tree.viewport(), at);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            Settle();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << modal->metaObject()->className() << " \""
                              << modal->windowTitle().toStdString() << "\" left open";
                modal->close();
            }
            ASSERT_TRUE(guard) << "the list is gone";
            ASSERT_TRUE(window.CurrentPage());
            EXPECT_EQ(window.CurrentPage()->PageId(), page);
            EXPECT_EQ(tree.findItems({}, Qt::MatchContains | Qt::MatchRecursive).size(), count);
            ++clicked;
        }
    };
    for (int page = 1; window.ShowPage(page); ++page) {
        Settle();
        auto* tabs = window.CurrentPage()->findChild<QTabWidget*>(u"pcSections"_s);
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
            if (tabs) {
                tabs->setCurrentIndex(tab);
                Settle();
            }
            for (QTreeWidget* tree : ReportLists(*window.CurrentPage())) {
                if (!tree->isVisible() || tree->topLevelItemCount() == 0)
                    continue;
                pagesWithReports.insert(page);
                clickEach(page, *tree);
            }
        }
    }
    // The cash desk's page has no report laid out on it yet, and its entries are all invisible.
    EXPECT_EQ(pagesWithReports, (QSet<int>{13, 15, 16, 17}));
    EXPECT_GE(clicked, 10);
    window.close();
    Settle();
}

// The debugger as the script host drives it: every action of its window is triggered while a
// session serves it, so that the host's own dialogs, the registry's among them, come and are
// cancelled too.
class HostedDebuggerActionWalkTest : public WindowTest {
protected:
    HostedDebuggerActionWalkTest() {
        StubOutsidePrograms();
        debugger::TUlxDebugger::SetWindow(&window);
    }
    ~HostedDebuggerActionWalkTest() override { debugger::TUlxDebugger::SetWindow(nullptr); }

    TClassOverride debuggerClass{
        FactoryOf<debugger::TUlxDebugger>(CLSID_UlxDebugger, u"UlxDebug.UlxDebugger"_s)};
    debugger::TfmUlxDebugger window{true};
    host::TScriptEngine engine;
};

TEST_F(HostedDebuggerActionWalkTest, EveryActionComesBackWhileTheHostServesTheDebugger) {
    const QString path = TempPath(u"sample.ulx"_s);
    std::filesystem::copy_file(SourcePath(u"samples/sample.ulx"_s).toStdString(),
                               path.toStdString());
    TClippedText clipped;
    int triggered = 0;
    bool walked = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (walked || !window.FindEditor(1))
            return;
        walked = true;
        driver.stop();
        triggered = WalkActions(window, {u"miTrayKill"_s}, dialogs, clipped);
        // Whatever the walk left open closes, which ends the session.
        window.ResetPrograms();
    });
    driver.start();
    host::TDebugSession session(engine, false);
    session.Run({u"sample.ulx"_s, path, nullptr, false});
    EXPECT_TRUE(walked);
    EXPECT_GT(triggered, 0);
    EXPECT_TRUE(clipped.Findings().isEmpty()) << "cut captions:\n"
                                              << clipped.Findings().join(u'\n').toStdString();
}

} // namespace
} // namespace tessara::test
