#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/UpdatesButton.h"
#include "platform/report/Report.h"
#include "plugins/wpzepadm/DocsLayout.h"
#include "plugins/wpzepadm/ReportsLayout.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace tessara::test {
namespace {

using host::TZepHostWindow;
using namespace wpzepadm;

enum Page { DocsLayoutPage = 8, ReportsLayoutPage = 9, PaymentsPage = 13 };

class LayoutPagesTest : public WindowTest {
protected:
    std::unique_ptr<TZepHostWindow> window;

    template <class Section>
    Section& Open(int page) {
        window = std::make_unique<TZepHostWindow>();
        Activate(*window);
        EXPECT_TRUE(window->ShowPage(page));
        Settle();
        auto* section = dynamic_cast<Section*>(window->CurrentPage()->ActiveModule());
        if (!section)
            throw Exception(window->CurrentPage()->ErrorText());
        return *section;
    }
};

TEST_F(LayoutPagesTest, TheDocumentsLayoutKeepsItsEditsInTheHostAcrossASession) {
    auto* layout = &Open<TZepDocsLayout>(DocsLayoutPage);
    SavePicture(*window, u"ZepDocsLayout"_s);
    // The scenarios' catalog is the host's stream of scenarios.
    EXPECT_EQ(layout->ssCatalog[dkScenarios].RecordCount(), 3);
    layout->SetCurrentKind(dkControls);
    ASSERT_TRUE(layout->ssInterfaces.Locate(u"Cls"_s, u"00.12"_s));
    // The controlled field lists the fields of the interface's object.
    EXPECT_EQ(layout->InterfaceFields(),
              (QStringList{u"ДатаДокумента"_s, u"НазначениеПлатежа"_s, u"Плательщик"_s,
                           u"Получатель"_s, u"Сумма"_s, u"СчетПолучателя"_s}));
    layout->SetCurrentKind(dkDocuments);
    ASSERT_TRUE(layout->ssInterfaces.Locate(u"Cls"_s, u"00.12"_s));
    layout->ssWorking[dkDocuments].Append();
    dialogs.Handle([&](QWidget& dialog) {
        TCoolGrid& grid = Find<TCoolGrid>(dialog, u"cgInterfaces");
        EXPECT_EQ(ColumnTexts(grid, u"CLS"),
                  (QStringList{u"0012.02"_s, u"0012.04"_s, u"0012.05"_s}));
        SelectRows(grid, {1});
        Trigger(dialog, u"btOk");
    });
    layout->SelectFromCatalog();
    Trigger(layout->UpdatesButton(), u"miApplyUpdates");
    EXPECT_FALSE(layout->UpdatesButton().UpdatesPending());

    window.reset();
    layout = &Open<TZepDocsLayout>(DocsLayoutPage);
    layout->SetCurrentKind(dkDocuments);
    ASSERT_TRUE(layout->ssInterfaces.Locate(u"Cls"_s, u"00.12"_s));
    EXPECT_EQ(ColumnTexts(layout->Grid(dkDocuments), u"RPRT_REPORT"),
              (QStringList{u"0012.01"_s, u"Разделитель"_s, u"0012.03"_s, u"0012.04"_s}));
}

TEST_F(LayoutPagesTest, AGroupLaidOutInTheReportsLayoutShowsOnItsPage) {
    auto& layout = Open<TZepReportsLayout>(ReportsLayoutPage);
    SavePicture(*window, u"ZepReportsLayout"_s);
    QStringList workplaces = ColumnTexts(layout.Tree(), u"clTree");
    EXPECT_EQ(workplaces.size(), 5);
    layout.ssWPPages.SetFiltered(false);
    QList<int> pages;
    layout.ssWPPages.ForEachRecord([&] {
        if (layout.ssWPPages[u"ID"_s].AsInteger() > 0)
            pages << layout.ssWPPages[u"ID"_s].AsInteger();
    });
    layout.ssWPPages.SetFiltered(true);
    EXPECT_EQ(pages, (QList<int>{13, 14, 15, 16}));
    layout.ssWPPages.First();
    ASSERT_TRUE(layout.ssWPPages.Locate(u"PageName"_s, u"Бухгалтерия"_s));
    layout.SetNodeState(2);
    ASSERT_TRUE(layout.ssWPPages.Locate(u"ID"_s, PaymentsPage));
    layout.AddGroup();
    Trigger(layout.UpdatesButton(), u"miApplyUpdates");

    window.reset();
    window = std::make_unique<TZepHostWindow>();
    Activate(*window);
    ASSERT_TRUE(window->ShowPage(PaymentsPage));
    QStringList shown;
    auto& reports = Find<QTreeWidget>(*window->CurrentPage(), u"tvReports");
    for (QTreeWidgetItemIterator item(&reports); *item; ++item)
        shown << (*item)->text(0);
    EXPECT_TRUE(shown.contains(u"Группа1"_s)) << shown.join(u", ").toStdString();
}

TEST_F(LayoutPagesTest, TheTemplateFoldersOfTheKindsHoldTheTemplatesTheirConfigurationsName) {
    window = std::make_unique<TZepHostWindow>();
    host::THostPathManager& paths = window->Project().Paths();
    for (const auto& [code, name] :
         {std::pair{302, u"Сумма.xlm"_s}, std::pair{307, u"Роспись.xlc"_s},
          std::pair{308, u"Касса.xlc"_s}, std::pair{310, u"НДС.tmf"_s}}) {
        const Ref<IZorTemplates> templates = report::NewTemplates();
        templates->LoadFromFile(QDir(paths.GetPath(code)).filePath(name));
        ASSERT_EQ(templates->Count(), 1) << code;
        EXPECT_EQ(templates->Item(0)->TableInfo()->Count(), 3) << code;
    }
}

} // namespace
} // namespace tessara::test
