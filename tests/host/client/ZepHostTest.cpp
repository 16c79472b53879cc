#include "framework/AxControlEx.h"
#include "framework/sections/ProjectSection.h"
#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "host/client/ScriptReports.h"
#include "platform/api/Registry.h"
#include "platform/api/SectionClasses.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/UpdatesButton.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <QDirIterator>
#include <QFile>
#include <QtEndian>

#include <map>

namespace tessara::test {
namespace {

using host::TZepHostWindow;

const QString Sample = u"{4E2B7BF1-93C5-4D18-B6F2-0A7C15D9E301}"_s;

/// Writes a section as the configuration editor does: named columns, one row for each item.
void WriteTable(IConfigStore& store, int section, const QStringList& names,
                const std::vector<std::vector<Variant>>& rows) {
    TStaticSet table;
    for (const QString& name : names)
        table.AddField(name,
                       name == u"Name" || name == u"Guid" || name == u"RPRT_NAME"
                           ? TFieldType::String
                           : TFieldType::Integer,
                       name == u"Name" || name == u"Guid" || name == u"RPRT_NAME" ? 100 : 0);
    table.Open();
    for (const auto& row : rows)
        table.AppendRecord(row);
    TStream stream;
    PackMappedData(table, stream);
    store.WriteSection(section, MakeStream(stream.Bytes()));
}

/// One workplace "Отдел" with pages 1 "Пример", 2 "Две секции", 3 "Ошибки" and 4 "Отчеты".
void WriteOwnConfiguration() {
    const Ref<host::TConfigStore> store = MakeRef<host::TConfigStore>();
    WriteTable(*store, 1, {u"ID"_s, u"Name"_s, u"OrderNum"_s}, {{7, u"Отдел"_s, 1}});
    WriteTable(*store, 2, {u"ID"_s, u"Name"_s, u"RecordIndex"_s, u"MapID"_s, u"OrderNum"_s},
               {{1, u"Пример"_s, 7, 1, 1},
                {2, u"Две секции"_s, 7, 1, 2},
                {3, u"Ошибки"_s, 7, 1, 3},
                {4, u"Отчеты"_s, 7, 1, 4}});
    WriteTable(*store, 3, {u"ID"_s, u"Guid"_s, u"Name"_s, u"Type"_s},
               {{1, Sample, u"Пример секции"_s, 1},
                {2, CLASS_HostScriptReports.ToString(), u"Отчеты страницы"_s, 3},
                {3, u"{00000000-0000-0000-0000-00000000BEEF}"_s, u"Нет такого"_s, 1},
                {4, u"не идентификатор"_s, u"Испорченный"_s, 1},
                {5, Sample, u"Второй пример"_s, 1}});
    WriteTable(
        *store, 7, {u"ID"_s, u"RecordIndex"_s, u"Position"_s, u"ObjectID"_s},
        {{1, 1, 1, 1}, {2, 2, 2, 5}, {3, 2, 1, 1}, {4, 3, 1, 3}, {5, 3, 2, 4}, {6, 4, 1, 2}});
    WriteTable(*store, 9, {u"RPRT_PAGE"_s, u"RPRT_REPORT"_s, u"RPRT_NAME"_s, u"RPRT_ORDERBY"_s},
               {{4, 1205, u"Расшифровка"_s, 3},
                {4, -1, u"Платежи"_s, 1},
                {4, 1200, u"Реестр"_s, 2},
                {9, 1300, u"Чужой"_s, 1}});
}

QStringList MenuTitles(QMainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}

QStringList TreeTexts(QTreeWidget& tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator each(&tree); *each; ++each)
        texts << ((*each)->parent() ? u"  "_s : QString()) + (*each)->text(0);
    return texts;
}

/// How many write transactions an SQLite file has committed: the change counter of its header.
quint32 Commits(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(28);
    return header.size() == 28 ? qFromBigEndian<quint32>(header.constData() + 24) : 0;
}

QLabel& LastCommand(TZepHostWindow& window) {
    return Find<QLabel>(*window.CurrentPage(), u"lbLastCommand");
}

const QString Recording = u"{00000000-0000-0000-0000-0000000000A1}"_s;

/// A section that writes down every action it gets, and fails those that it is told to.
class TRecordingSection : public TProjectSection {
public:
    static inline QStringList Log;
    static inline QStringList Failing;

    TRecordingSection() : TProjectSection(u"TRecordingSection"_s) {}

protected:
    void Init(const Variant&) override { Record(u"init"_s); }
    void Done(const Variant&) override { Record(u"done"_s); }
    void Activate(const Variant& params) override {
        TProjectSection::Activate(params);
        Record(u"activate"_s);
    }
    void DeActivate(const Variant& params) override {
        TProjectSection::DeActivate(params);
        Record(u"deactivate"_s);
    }
    Variant DoPrimary(const Variant&) override {
        Record(u"primary"_s);
        return true;
    }

private:
    static void Record(const QString& action) {
        Log << action;
        if (Failing.contains(action))
            throw Exception(u"Отказ: "_s + action);
    }
};

class ZepHostTest : public WindowTest {
protected:
    std::unique_ptr<TZepHostWindow> Open() {
        auto window = std::make_unique<TZepHostWindow>();
        Activate(*window);
        return window;
    }
};

TEST_F(ZepHostTest, AFreshHostShowsTheSeededWorkplacesAndKeepsTheUsersOwn) {
    {
        const auto window = Open();
        EXPECT_EQ(window->windowTitle(), u"Зеп - рабочее место");
        EXPECT_FALSE(Find<QAction>(*window, u"miExecute").isEnabled()); // no page yet
        const QStringList tree = TreeTexts(window->Tree());
        EXPECT_EQ(tree.mid(0, 5), (QStringList{u"Администратор системы"_s, u"  Конфигурация"_s,
                                               u"  Реестр сервера"_s, u"  Области документов"_s,
                                               u"  Администратор отчетов"_s}));
        EXPECT_TRUE(tree.contains(u"Администрирование"_s));
        EXPECT_TRUE(tree.contains(u"  Платежные документы"_s));
        EXPECT_EQ(tree.last(), u"Архив"); // a workplace without pages
        EXPECT_EQ(tree.count(u"  Отчетность"_s), 2);

        IPathManager& paths = window->Project().Paths();
        EXPECT_EQ(paths.GetPath(PathCode::RegistryRoot), u"Зеп");
        EXPECT_EQ(paths.GetPath(100), u"%root%\\Ресурсы\\Алгоритмы");
        EXPECT_TRUE(QDir(paths.GetPath(PathCode::TemplateRoot)).exists());
        EXPECT_EQ(paths.GetPath(3), u"Зеп\\Настройки\\Конфигурации\\Отчеты");
        QStringList folders;
        for (int code = 100; code <= 111; ++code)
            folders << paths.GetPath(code);
        folders.removeDuplicates();
        EXPECT_EQ(folders.size(), 12);
        bool found = false;
        EXPECT_TRUE(paths.GetStream(PathStream::Reports, found)); // the report configuration
        EXPECT_TRUE(found);
        EXPECT_EQ(paths.GetPath(PathCode::DynamicSettings), u"1");
        paths.SetPath(100, u"Моя папка"_s);
    }
    // A second start writes nothing over what the user has.
    const auto window = Open();
    EXPECT_EQ(window->Project().Paths().GetPath(100), u"Моя папка");

    // A page that places no section lists its entries; the host runs no reports.
    ASSERT_TRUE(window->ShowPage(17));
    auto& entries = Find<QTreeWidget>(*window->CurrentPage(), u"tvEntries");
    ASSERT_EQ(entries.topLevelItemCount(), 3);
    EXPECT_EQ(entries.topLevelItem(0)->text(0), u"Отчет об исполнении бюджета");
    EXPECT_EQ(entries.topLevelItem(0)->text(1), u"Исполнение бюджета");
    EXPECT_EQ(entries.topLevelItem(0)->text(2), u"Период=Квартал");
    EXPECT_FALSE(Find<QAction>(*window, u"miExecute").isEnabled());
}

/// The sizes of the files below `folder`, by their paths relative to it.
std::map<QString, qint64> FileSizes(const QString& folder) {
    std::map<QString, qint64> sizes;
    QDirIterator each(folder, QDir::Files, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        each.next();
        sizes[QDir(folder).relativeFilePath(each.filePath())] = each.fileInfo().size();
    }
    return sizes;
}

// A first start that ends before its seed is committed leaves the host's store without it and the
// example files in part: some never written, some empty, as a crash before the disk had them
// leaves them. The next start writes every one of them again, and keeps what the user has put in
// their place.
TEST_F(ZepHostTest, AFirstStartCutShortIsFinishedByTheNextWithTheUsersFilesKept) {
    const QString folder = UserDataFolder() + u"/Шаблоны"_s;
    QString store;
    {
        const auto window = Open();
        store = window->Project().Store()->Path();
    }
    const std::map<QString, qint64> seeded = FileSizes(folder);
    ASSERT_GT(seeded.size(), 20u);
    ASSERT_TRUE(seeded.contains(u"Отчеты/Баланс.xlc"_s));
    ASSERT_TRUE(seeded.contains(u"Контроли/Сумма.xlm"_s));

    for (const QString& file : {store, store + u"-journal"_s, store + u"-wal"_s})
        QFile::remove(file);
    int index = 0;
    for (const auto& [name, size] : seeded) {
        const QString path = folder + u'/' + name;
        if (index++ % 3 == 0)
            ASSERT_TRUE(QFile::remove(path)) << name.toStdString();
        else if (index % 3 == 0)
            ASSERT_TRUE(QFile::resize(path, 0)) << name.toStdString();
    }
    const QByteArray own = "мой отчет";
    const QByteArray replacement = "моя сумма";
    SaveFile(folder + u"/Отчеты/Мой отчет.xlc"_s, own);
    const QString replaced = folder + u"/Контроли/Сумма.xlm"_s;
    SaveFile(replaced, replacement);
    {
        const auto window = Open();
        EXPECT_TRUE(TreeTexts(window->Tree()).contains(u"  Платежные документы"_s));
    }
    std::map<QString, qint64> expected = seeded;
    expected[u"Отчеты/Мой отчет.xlc"_s] = own.size();
    expected[u"Контроли/Сумма.xlm"_s] = replacement.size();
    EXPECT_EQ(FileSizes(folder), expected);
    EXPECT_EQ(ReadFile(replaced), replacement);

    // Once the seed is done, a deleted example stays deleted; one that a crash left empty is
    // written again.
    ASSERT_TRUE(QFile::remove(folder + u"/Отчеты/Баланс.xlc"_s));
    ASSERT_TRUE(QFile::resize(folder + u"/Импорт/Банк.xlc"_s, 0));
    Open();
    EXPECT_FALSE(QFile::exists(folder + u"/Отчеты/Баланс.xlc"_s));
    EXPECT_EQ(QFileInfo(folder + u"/Импорт/Банк.xlc"_s).size(), seeded.at(u"Импорт/Банк.xlc"_s));
}

TEST_F(ZepHostTest, ANewHomeIsSeededWithAFewCommitsOfEachStore) {
    const auto window = Open();
    // Every commit waits for the disk: beside making its tables, each store takes one for the seed.
    const quint32 host = Commits(window->Project().Store()->Path());
    const quint32 registry = Commits(UserDataFolder() + u'/' + UserRegistryFile.toString());
    EXPECT_GT(host, 0u);
    EXPECT_LE(host, 3u);
    EXPECT_GT(registry, 0u);
    EXPECT_LE(registry, 3u);
}

TEST_F(ZepHostTest, TheProgressDisplayIsTheEndOfTheStatusBar) {
    const auto window = Open();
    const Ref<IDispProgress> progress =
        As<IDispProgress>(window->Project().Paths().GetObject(PathObject::Progress));
    ASSERT_TRUE(progress);
    host::THostProgress& shown = window->Progress();
    EXPECT_FALSE(shown.Bar()->isVisible());
    progress->Start(u"Загрузка конфигурации"_s);
    EXPECT_TRUE(shown.Bar()->isVisible());
    EXPECT_EQ(shown.Caption()->text(), u"Загрузка конфигурации");
    progress->SetPercent(40);
    EXPECT_EQ(shown.Bar()->value(), 40);
    progress->SetPercent(250);
    EXPECT_EQ(shown.Bar()->value(), 100);
    progress->SetCaption(u"Запись"_s);
    EXPECT_EQ(shown.Caption()->text(), u"Запись");
    progress->End();
    EXPECT_FALSE(shown.Bar()->isVisible() || shown.Caption()->isVisible());
}

TEST_F(ZepHostTest, ASectionIsDrivenAsThePageComesAndGoesWithItsMenuButtonsAndPanels) {
    WriteOwnConfiguration();
    const auto window = Open();
    EXPECT_EQ(TreeTexts(window->Tree()), (QStringList{u"Отдел"_s, u"  Пример"_s, u"  Две секции"_s,
                                                      u"  Ошибки"_s, u"  Отчеты"_s}));
    const QStringList hostMenus = MenuTitles(*window);
    EXPECT_EQ(hostMenus, (QStringList{u"&Секция"_s, u"С&ервис"_s}));

    ASSERT_TRUE(window->ShowPage(1));
    host::TPageView* page = window->CurrentPage();
    ASSERT_TRUE(page && page->ActiveModule());
    EXPECT_EQ(MenuTitles(*window), (QStringList{u"&Секция"_s, u"&Пример"_s, u"С&ервис"_s}));
    QMenu* sample = window->menuBar()->actions()[1]->menu();
    ASSERT_TRUE(sample);
    QStringList items;
    for (QAction* action : sample->actions())
        items << (action->isSeparator() ? u"-"_s + action->text() : action->text()) +
                     (action->isCheckable() ? (action->isChecked() ? u" [x]"_s : u" [ ]"_s)
                                            : QString()) +
                     (action->isEnabled() ? QString() : u" (нет)"_s) +
                     (action->isVisible() ? QString() : u" (скрыт)"_s) +
                     (action->icon().isNull() ? QString() : u" *"_s);
    EXPECT_EQ(items, (QStringList{u"&Обновить *"_s, u"-"_s, u"&Списком [x]"_s, u"&Таблицей [ ]"_s,
                                  u"&Подробно"_s, u"&Недоступно (нет)"_s,
                                  u"Скрытый пункт (нет) (скрыт)"_s, u"&Ещё"_s}));
    EXPECT_TRUE(sample->actions()[2]->actionGroup() &&
                sample->actions()[2]->actionGroup() == sample->actions()[3]->actionGroup());
    QMenu* more = sample->actions().last()->menu();
    ASSERT_TRUE(more);
    EXPECT_FALSE(more->actions()[0]->icon().isNull()); // from the image list

    // A click goes to the section with the item's command.
    sample->actions()[3]->trigger();
    EXPECT_EQ(LastCommand(*window).text(), u"Команда: Таблицей");
    // The section published its menu anew: the radio group shows the new choice.
    sample = window->menuBar()->actions()[1]->menu();
    EXPECT_TRUE(sample->actions()[3]->isChecked());
    EXPECT_FALSE(sample->actions()[2]->isChecked());

    QToolBar& bar = Find<QToolBar>(*window, u"tbSection");
    EXPECT_EQ(bar.actions().size(), 3);
    bar.actions()[2]->trigger();
    EXPECT_EQ(LastCommand(*window).text(), u"Команда: О секции");
    const QList<QLabel*>& panels = window->Bars().Panels();
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(panels[0]->text(), u"Пример секции");
    EXPECT_EQ(panels[0]->width(), 140);
    EXPECT_EQ(panels[1]->text(), u"О секции");
    EXPECT_EQ(panels[1]->alignment(), Qt::AlignCenter);
    EXPECT_EQ(panels[2]->text(), u"");
    EXPECT_EQ(panels[2]->width(), 40);
    EXPECT_TRUE(Find<QAction>(*window, u"miExecute").isEnabled());

    // Leaving the page takes all of it back; coming back brings it again.
    ASSERT_TRUE(window->ShowPage(4));
    EXPECT_EQ(MenuTitles(*window), hostMenus);
    EXPECT_TRUE(bar.actions().isEmpty());
    EXPECT_TRUE(window->Bars().Panels().isEmpty());
    ASSERT_TRUE(window->ShowPage(1));
    EXPECT_EQ(window->CurrentPage(), page);
    EXPECT_EQ(MenuTitles(*window).size(), 3);
    EXPECT_EQ(LastCommand(*window).text(), u"Команда: О секции"); // the same section
    EXPECT_EQ(bar.actions().size(), 3);
}

TEST_F(ZepHostTest, SeveralSectionsAreTabsAndFailuresShowOnTheirPage) {
    WriteOwnConfiguration();
    const auto window = Open();
    ASSERT_TRUE(window->ShowPage(2));
    auto& tabs = Find<QTabWidget>(*window->CurrentPage(), u"pcSections");
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), u"Пример секции"); // by position
    EXPECT_EQ(tabs.tabText(1), u"Второй пример");
    EXPECT_EQ(window->menuBar()->actions().size(), 3);
    tabs.setCurrentIndex(1);
    // The first tab's section gave its menu back before the second merged its own.
    EXPECT_EQ(window->menuBar()->actions().size(), 3);
    EXPECT_EQ(window->Bars().Panels().size(), 3);

    ASSERT_TRUE(window->ShowPage(3));
    host::TPageView* failures = window->CurrentPage();
    auto& more = Find<QTabWidget>(*failures, u"pcSections");
    EXPECT_TRUE(failures->ErrorText(0).contains(u"не зарегистрирован"));
    more.setCurrentIndex(1);
    EXPECT_TRUE(failures->ErrorText(1).contains(u"Неверный идентификатор класса"));
    EXPECT_FALSE(failures->ActiveModule());
    EXPECT_FALSE(Find<QAction>(*window, u"miExecute").isEnabled());
    EXPECT_EQ(window->menuBar()->actions().size(), 2);
}

TEST_F(ZepHostTest, TheScriptReportObjectShowsThePagesReportsUnderTheirGroups) {
    WriteOwnConfiguration();
    const auto window = Open();
    ASSERT_TRUE(window->ShowPage(4));
    // A control that is no section is shown and gets no actions.
    EXPECT_FALSE(window->CurrentPage()->ActiveModule());
    auto& reports = Find<QTreeWidget>(*window->CurrentPage(), u"tvReports");
    ASSERT_EQ(reports.topLevelItemCount(), 1);
    QTreeWidgetItem* group = reports.topLevelItem(0);
    EXPECT_EQ(group->text(0), u"Платежи");
    EXPECT_TRUE(group->font(0).bold());
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(0)->text(0), u"Реестр");
    EXPECT_EQ(group->child(0)->text(1), u"12");
    EXPECT_EQ(group->child(1)->text(1), u"12.05");
}

TEST_F(ZepHostTest, ACommittedConfigurationWriteReadsTheTreeAgainAfterTheCall) {
    WriteOwnConfiguration();
    const auto window = Open();
    ASSERT_TRUE(window->ShowPage(1));
    host::TPageView* page = window->CurrentPage();
    IConfigStore& store = window->Project().Config();
    InTransaction(store, [&] {
        WriteTable(store, 2, {u"ID"_s, u"Name"_s, u"RecordIndex"_s, u"MapID"_s, u"OrderNum"_s},
                   {{2, u"Две секции"_s, 7, 1, 2}, {5, u"Касса"_s, 7, 1, 1}});
        Settle();
        // Nothing is read while the section's transaction is open.
        EXPECT_FALSE(TreeTexts(window->Tree()).contains(u"  Касса"_s));
    });
    EXPECT_FALSE(TreeTexts(window->Tree()).contains(u"  Касса"_s));
    Settle();
    EXPECT_EQ(TreeTexts(window->Tree()),
              (QStringList{u"Отдел"_s, u"  Касса"_s, u"  Две секции"_s}));
    // The page on screen is gone from the tree, but stays until the user leaves it.
    EXPECT_EQ(window->CurrentPage(), page);
    EXPECT_TRUE(page->ActiveModule());
    ASSERT_TRUE(window->ShowPage(2));
    EXPECT_FALSE(window->ShowPage(1));
}

TEST_F(ZepHostTest, ServiceSectionsOpenOnAPageOfTheirOwnAndClosingEndsEverySection) {
    // The build tree's host offers only what an installed one does: the sample is the tests'.
    QStringList offered;
    for (const host::TServiceSection& each : host::ServiceSections())
        offered << each.ClassId;
    EXPECT_THAT(offered, testing::Not(testing::Contains(Sample)));
    WriteOwnConfiguration();
    InstallSetting(u"ZepHost.ini"_s, u"Секции"_s, u"Пример"_s, Sample);
    const std::vector<host::TServiceSection> services = host::ServiceSections();
    ASSERT_FALSE(services.empty());
    auto window = Open();
    ASSERT_TRUE(window->ShowPage(1));
    window->OpenService({u"Пример"_s, Sample});
    host::TPageView* service = window->CurrentPage();
    ASSERT_TRUE(service && service->ActiveModule());
    EXPECT_FALSE(window->Tree().currentItem());
    EXPECT_EQ(window->menuBar()->actions().size(), 3);
    const Ref<IProjectModule> module = service->ActiveModule();
    window->close();
    // Done dropped the project; the section stays alive only through this reference.
    EXPECT_FALSE(module->CanExecute(ModuleAction::Init, {}) &&
                 module->CanExecute(ModuleAction::Primary, {}));
    EXPECT_TRUE(window->Bars().MergedActions().isEmpty());
}

TEST_F(ZepHostTest, ActionsComeInTheirOrderAndAFailureIsToldWithoutStoppingTheHost) {
    TRecordingSection::Log.clear();
    TRecordingSection::Failing.clear();
    const TClassOverride recording(
        FactoryOf<TRecordingSection>(*Guid::FromString(Recording), u"Test.Recording"_s));
    WriteOwnConfiguration();
    auto window = Open();
    const host::TServiceSection section{u"Запись"_s, Recording};
    window->OpenService(section);
    EXPECT_EQ(TRecordingSection::Log, (QStringList{u"init"_s, u"activate"_s, u"primary"_s}));
    Trigger(*window, u"miExecute");
    ASSERT_TRUE(window->ShowPage(4));
    window->OpenService(section);
    EXPECT_EQ(TRecordingSection::Log.mid(3),
              (QStringList{u"primary"_s, u"deactivate"_s, u"activate"_s}));

    // A failed action shows its text; a failed activation is undone by a deactivation.
    TRecordingSection::Failing = {u"primary"_s, u"activate"_s};
    dialogs.ExpectMessage(u"Отказ: primary"_s);
    Trigger(*window, u"miExecute");
    ASSERT_TRUE(window->ShowPage(4));
    dialogs.ExpectMessage(u"Отказ: activate"_s);
    window->OpenService(section);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(TRecordingSection::Log.mid(6),
              (QStringList{u"primary"_s, u"deactivate"_s, u"activate"_s, u"deactivate"_s}));

    TRecordingSection::Failing.clear();
    TRecordingSection::Log.clear();
    ASSERT_TRUE(window->ShowPage(4));
    window->close();
    EXPECT_EQ(TRecordingSection::Log, (QStringList{u"done"_s}));
}

TEST_F(ZepHostTest, ASectionThatFailsToInitialiseShowsWhyOnItsPage) {
    TRecordingSection::Log.clear();
    TRecordingSection::Failing = {u"init"_s};
    const TClassOverride recording(
        FactoryOf<TRecordingSection>(*Guid::FromString(Recording), u"Test.Recording"_s));
    auto window = Open();
    window->OpenService({u"Запись"_s, Recording});
    EXPECT_TRUE(window->CurrentPage()->ErrorText().contains(u"Отказ: init"));
    EXPECT_FALSE(window->CurrentPage()->ActiveModule());
    EXPECT_EQ(TRecordingSection::Log, (QStringList{u"init"_s, u"done"_s}));
    TRecordingSection::Failing.clear();
    // The host goes on.
    ASSERT_TRUE(window->ShowPage(1));
}

TEST_F(ZepHostTest, TheConfigurationEditorsApplyShowsInTheTreeAtOnceAndAfterARestart) {
    {
        const auto window = Open();
        ASSERT_TRUE(window->ShowPage(1));
        QWidget& page = *window->CurrentPage();
        EXPECT_TRUE(Find<QLabel>(page, u"pnNotLoaded").isHidden());
        // The editor's updates button is on the host's section bar.
        auto& updates = Find<TUpdatesButton>(Find<QToolBar>(*window, u"tbSection"), u"btUpdates");
        Cell(Find<TCoolGrid>(page, u"cgPages"), 0, u"Name").Enter(u"Конфигурация системы");
        Trigger(updates, u"miApplyUpdates");
        Settle();
        EXPECT_EQ(TreeTexts(window->Tree())[1], u"  Конфигурация системы");
        EXPECT_EQ(window->CurrentPage(), &page); // the page keeps its section

        // A store that may not be written refuses the apply, and every section stays as stored.
        const QString store = window->Project().Store()->Path();
        ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner));
        Cell(Find<TCoolGrid>(page, u"cgPages"), 1, u"Name").Enter(u"Реестр");
        dialogs.ExpectMessage(u"Ошибка сохранения потока"_s);
        Trigger(updates, u"miApplyUpdates");
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_TRUE(updates.UpdatesPending());
        QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
    }
    const auto window = Open();
    EXPECT_EQ(TreeTexts(window->Tree()).mid(1, 2),
              (QStringList{u"  Конфигурация системы"_s, u"  Реестр сервера"_s}));
}

TEST_F(ZepHostTest, ClosingAsksEachSectionWithEditsNotAppliedAndOtmenaKeepsTheHostOpen) {
    {
        const auto window = Open();
        ASSERT_TRUE(window->ShowPage(1));
        QWidget& page = *window->CurrentPage();
        auto& updates = Find<TUpdatesButton>(Find<QToolBar>(*window, u"tbSection"), u"btUpdates");
        Cell(Find<TCoolGrid>(page, u"cgPages"), 0, u"Name").Enter(u"Конфигурация системы");
        // Another page keeps the edit, and the question comes all the same.
        ASSERT_TRUE(window->ShowPage(2));
        dialogs.Answer(Button::Cancel, u"Применить изменения?"_s);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_TRUE(updates.UpdatesPending());

        // An apply that fails is shown and keeps the host open with the edit.
        const QString store = window->Project().Store()->Path();
        ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner));
        dialogs.Answer(Button::Yes, u"Применить изменения?"_s)
            .ExpectMessage(u"Ошибка сохранения потока"_s);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_TRUE(updates.UpdatesPending());
        QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);

        dialogs.Answer(Button::Yes, u"Применить изменения?"_s);
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(dialogs.IsDone());
    }
    const auto window = Open();
    EXPECT_EQ(TreeTexts(window->Tree()).at(1), u"  Конфигурация системы");
}

} // namespace
} // namespace tessara::test
