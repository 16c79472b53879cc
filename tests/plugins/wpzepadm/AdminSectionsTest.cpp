#include "plugins/wpzepadm/AdminSections.h"

#include "framework/AxControlEx.h"
#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/data/PackedTable.h"
#include "platform/grid/UpdatesButton.h"
#include "reportadmin/ReportAdmin.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace tessara::test {
namespace {

using host::TZepHostWindow;
using reportadmin::TaxReportAdm;
using namespace wpzepadm;

enum Page {
    ReportsPage = 5,
    DocsPage = 6,
    CtrlPage = 7,
    ImportPage = 10,
    ExportPage = 11,
    GenPage = 12
};

class AdminSectionsTest : public WindowTest {
protected:
    std::unique_ptr<TZepHostWindow> window;
    TZepRevAdm* section = nullptr;
    TaxReportAdm* admin = nullptr;

    void Open(int page) {
        if (!window) {
            window = std::make_unique<TZepHostWindow>();
            Activate(*window);
        }
        ASSERT_TRUE(window->ShowPage(page));
        Settle();
        section = dynamic_cast<TZepRevAdm*>(window->CurrentPage()->ActiveModule());
        ASSERT_TRUE(section) << window->CurrentPage()->ErrorText().toStdString();
        admin = dynamic_cast<TaxReportAdm*>(section->EmbeddedModule().Get());
        ASSERT_TRUE(admin);
    }
    QWidget& Form() { return admin->Form(); }
    TCoolGrid& Captions() { return Find<TCoolGrid>(Form(), u"cgCaptions"); }
    QString Tab() { return Find<QTabBar>(Form(), u"tsReports").tabText(0); }
    QStringList OptionTitles() {
        QStringList titles;
        for (const TGridColumn* column : Captions().Columns().Shown())
            if (column->Tag() != 0)
                titles << column->Caption();
        return titles;
    }
};

TEST_F(AdminSectionsTest, TheReportsSectionKeepsTheHostsPathsAndTwoOptionColumns) {
    ASSERT_NO_FATAL_FAILURE(Open(ReportsPage));
    SavePicture(*window, u"ZepRevAdm"_s);
    EXPECT_EQ(Tab(), u"Отчеты");
    EXPECT_EQ(OptionTitles(), (QStringList{u"Динамика"_s, u"Доступен"_s}));
    TStaticSet& caption = admin->Config().ssCaption;
    ASSERT_TRUE(caption.Locate(u"CLS"_s, 120000));
    EXPECT_EQ(caption[u"CLS"_s].DisplayText(), u"12.00.00");
    EXPECT_GT(caption.RecordCount(), 10);
}

struct TSectionCase {
    int page;
    QString tab;
    QStringList options;
    QString filter;
    QString extension;
    bool pathButton;
    QString firstCode;
    QStringList scripts;
};

TEST_F(AdminSectionsTest, EachSectionSetsTheAdministratorUpForItsKind) {
    const QString templates = u"Файлы шаблонов (*.XLC)|*.xlc|Файлы шаблонов для данных (*.sts)|"
                              u"*.sts|Файлы настроек полей (*.clx)|*.clx|Все файлы (*.*)|*.*"_s;
    const TSectionCase cases[] = {
        {ReportsPage,
         u"Отчеты"_s,
         {u"Динамика"_s, u"Доступен"_s},
         templates,
         u"XLC"_s,
         true,
         u"00.34.55"_s,
         {u"РасчетБаланса"_s, u"Обороты"_s, u"РасчетСметы"_s, u"Ведомость"_s, u"Премии"_s,
          u"Платежи"_s}},
        {DocsPage,
         u"Документы"_s,
         {},
         templates,
         u"XLC"_s,
         true,
         u"0012.01"_s,
         {u"ПечатьПоручения.ulx"_s, u"ПечатьРеестра.ulx"_s}},
        {CtrlPage,
         u"Контроли"_s,
         {u"Выключить аудит"_s, u"Предварительный контроль"_s, u"Пост контроль"_s,
          u"Тип контроля"_s},
         u"Файлы шаблонов контроля (*.xlm)|*.xlm|Все файлы (*.*)|*.*"_s,
         u"XLM"_s,
         true,
         u"00.12.01"_s,
         {u"ПроверкаСчета.ulx"_s, u"ПроверкаСуммы.ulx"_s}},
        {ImportPage,
         u"Импорты"_s,
         {},
         templates,
         u"XLC"_s,
         false,
         u"00.12.01"_s,
         {u"ЗагрузкаИзБанка.ulx"_s}},
        {ExportPage,
         u"Экспорты"_s,
         {},
         templates,
         u"XLC"_s,
         false,
         u"00.01.01"_s,
         {u"ВыгрузкаВБанк.ulx"_s}},
        {GenPage,
         u"Генерации"_s,
         {u"Предварительный контроль"_s, u"Пост контроль"_s, u"Контроль реестра"_s,
          u"Принудительный контроль"_s, u"Принудительный контроль на снятие"_s, u"Предупреждение"_s,
          u"Предупреждение на снятие"_s, u"Тип контроля"_s},
         u"Файлы шаблонов генераций (*.tmf)|*.tmf|Все файлы (*.*)|*.*"_s,
         u"tmf"_s,
         false,
         u"00.01.01"_s,
         {u"ЗаполнениеПлательщика.ulx"_s}},
    };
    for (const TSectionCase& expected : cases) {
        SCOPED_TRACE(expected.tab.toStdString());
        ASSERT_NO_FATAL_FAILURE(Open(expected.page));
        SavePicture(*window, u"Zep"_s + expected.tab);
        EXPECT_EQ(Tab(), expected.tab);
        EXPECT_EQ(OptionTitles(), expected.options);
        EXPECT_EQ(GridColumn(Captions(), u"Params").Visible(), expected.page == ReportsPage);
        EXPECT_EQ(admin->Filter(), expected.filter);
        EXPECT_EQ(admin->DefaultExt(), expected.extension);
        EXPECT_EQ(Find<QAction>(Form(), u"tbSetPath").isVisible(), expected.pathButton);
        TStaticSet& caption = admin->Config().ssCaption;
        ASSERT_FALSE(caption.IsEmpty());
        caption.First();
        EXPECT_EQ(caption[u"CLS"_s].DisplayText(), expected.firstCode);
        // Script lists come from the kind's own registry folders.
        EXPECT_EQ(ColumnTexts(Find<TCoolGrid>(Form(), u"cgGenData"), u"Name"), expected.scripts);
    }
}

TEST_F(AdminSectionsTest, TheDocumentsSectionKeepsItsOwnConfigurationBehindItsPather) {
    qputenv("Tovena.AppFlags", "1");
    ASSERT_NO_FATAL_FAILURE(Open(DocsPage));
    qunsetenv("Tovena.AppFlags");
    auto& docs = dynamic_cast<TZepDocsAdm&>(*section);
    host::THostPathManager& host = window->Project().Paths();
    EXPECT_EQ(admin->TemplateRoot(),
              host.GetPath(PathCode::TemplateRoot).replace(u'/', u'\\') + u"\\Документы"_s);
    // The administrator never sees the host's own path manager, and the pather stays one.
    ASSERT_TRUE(docs.Pather());
    EXPECT_NE(docs.Pather().Get(), static_cast<IPathManager*>(&host));
    EXPECT_EQ(docs.QueryProjectInterface(IPathManager::Iid),
              docs.QueryProjectInterface(IPathManager::Iid));
    EXPECT_EQ(docs.QueryProjectInterface(IPathManager::Iid),
              static_cast<void*>(docs.Pather().Get()));
    EXPECT_EQ(ErrorOf([&] { docs.Pather()->SetPath(PathCode::TemplateRoot, u"X"_s); }),
              u"Нельзя изменить путь к печатным документам.\r\nПуть к документам получается через "
              u"путь к шаблонам отчетов.");
    // The command says so before any folder is chosen.
    dialogs.ExpectMessage(u"Путь к документам получается через путь к шаблонам отчетов"_s);
    Find<QAction>(Form(), u"tbSetPath").trigger();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(admin->TemplateRoot(),
              host.GetPath(PathCode::TemplateRoot).replace(u'/', u'\\') + u"\\Документы"_s);

    TStaticSet& caption = admin->Config().ssCaption;
    caption.Append();
    caption[u"CLS"_s].SetValue(1206);
    caption[u"Name"_s].SetValue(u"Доверенность"_s);
    caption.Post();
    Trigger(admin->UpdatesButton(), u"miApplyUpdates");
    EXPECT_FALSE(admin->Config().UpdatesPending());
    const auto ids = [&](int stream) {
        bool found = false;
        TStaticSet table;
        TStream data(As<IStream>(host.GetStream(stream, found))->Data().Bytes());
        UnPackMappedData(data, table);
        QList<int> codes;
        for (table.First(); !table.Eof(); table.Next())
            codes << table[u"CLS"_s].AsInteger();
        return codes;
    };
    EXPECT_TRUE(ids(PathStream::Documents).contains(120600));
    EXPECT_FALSE(ids(PathStream::Reports).contains(120600));

    ASSERT_NO_FATAL_FAILURE(Open(ReportsPage));
    EXPECT_FALSE(admin->Config().ssCaption.Locate(u"CLS"_s, 1206));
}

TEST_F(AdminSectionsTest, TheSeededReportLayoutShowsOnThePagesOfTheScriptReportObject) {
    window = std::make_unique<TZepHostWindow>();
    Activate(*window);
    ASSERT_TRUE(window->ShowPage(13));
    auto& reports = Find<QTreeWidget>(*window->CurrentPage(), u"tvReports");
    QStringList shown;
    for (QTreeWidgetItemIterator item(&reports); *item; ++item)
        shown << (*item)->text(0);
    EXPECT_EQ(shown, (QStringList{u"Реестр платежных поручений"_s, u"Контроль"_s,
                                  u"Контроль платежей"_s}));

    // Every detail kind has rows for the payment order, dividers among them.
    const Ref<IConfigStore> store =
        As<IConfigStore>(Ref<IUnknown>(static_cast<IUnkConfigurator*>(&window->Project())));
    ASSERT_TRUE(store);
    for (const auto& [section, reference] :
         {std::pair{13, u"RPRT_REPORT"_s}, std::pair{14, u"CTRL_REF"_s}, std::pair{17, u"IE_ID"_s},
          std::pair{18, u"IE_ID"_s}, std::pair{22, u"GEN_REF"_s}, std::pair{26, u"sc_REF"_s}}) {
        TStaticSet table;
        TStream data(store->ReadSection(section)->Data().Bytes());
        UnPackMappedData(data, table);
        QList<int> references;
        table.ForEachRecord([&] { references << table[reference].AsInteger(); });
        EXPECT_TRUE(references.contains(120100)) << section;
        if (section == 13 || section == 26)
            EXPECT_TRUE(references.contains(-1)) << section;
    }
}

} // namespace
} // namespace tessara::test
