#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/ObjectInspector.h"
#include "support/grid/GridDriver.h"
#include "templates/CustomContainer.h"
#include "templates/CustomPageEditor.h"
#include "templates/StubMatrix.h"
#include "templates/TemplateFiles.h"
#include "templates/TmplParamsDlg.h"

#include <QAction>

namespace tessara::templates {
namespace {

using namespace tessara::test;

/// The framework's own main window with one new page of three columns.
class PageWindowTest : public WindowTest {
protected:
    PageWindowTest() {
        window = std::make_unique<TCustomContainer>(u"Software\\tovena\\Tessara\\FixedEditor"_s);
        window->FormCreate();
        Activate(*window);
        Trigger(*window, u"tbAddNewPage");
        Settle();
    }
    ~PageWindowTest() override {
        dialogs.CancelAll();
        window->SetModified(false);
        window.reset();
    }

    TCustomPageEditor& Page() { return *window->ActiveEditor(); }
    TStubMatrix& Stub() { return Page().Stub(); }

    std::unique_ptr<TCustomContainer> window;
};

TEST_F(PageWindowTest, ANewPageHasOneRowAndCellsGrowTheMatrix) {
    EXPECT_EQ(Page().Page()->TableRowCount, 1);
    EXPECT_EQ(Stub().Records().RecordCount(), 1);
    EXPECT_FALSE(Page().Page()->Page()->Ident().isEmpty());
    EXPECT_EQ(Page().GetStubValue(3, 2).ToString(), u"");
    EXPECT_GE(Page().Page()->GetStubStratum()->RowCount(), 4);
    EXPECT_FALSE(Page().Modified());
    Page().SetStubValue(3, 2, QString());
    EXPECT_FALSE(Page().Modified()) << "the same text changes nothing";
    Page().SetStubValue(0, 0, u"a\r\nb~"_s);
    EXPECT_TRUE(Page().Modified());
    EXPECT_EQ(Page().StubCellGetText(0), u"a\\nb~");
    EXPECT_TRUE(Page().StubCellCheckReadOnly(0)) << "a cell of two lines is edited elsewhere";
    Page().SetStubValue(0, 1, u"c\r\nd"_s);
    EXPECT_EQ(Page().StubCellGetText(1), u"c\r\nd");
}

TEST_F(PageWindowTest, RowsAreAddedAndDeletedButTheLastOneStays) {
    QAction* remove = Page().findChild<QAction*>(u"tbDelete"_s);
    EXPECT_FALSE(remove->isEnabled());
    Page().SetStubValue(0, 0, u"первая"_s);
    Trigger(Page(), u"tbAdd");
    EXPECT_EQ(Page().Page()->TableRowCount, 2);
    EXPECT_EQ(Stub().Records().RecordCount(), 2);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(Page().GetRowIds(), (QList<int>{1, 0}));
    EXPECT_EQ(Page().GetStubValue(0, 0).ToString(), u"первая");
    EXPECT_EQ(Page().GetStubValue(1, 0).ToString(), u"");
    Trigger(Page(), u"tbDelete");
    EXPECT_EQ(Page().Page()->TableRowCount, 1);
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(PageWindowTest, AColumnInsertedAtTheFrontShiftsTheStubTexts) {
    const Ref table = Page().Page()->Table();
    for (int i = 0; i < 3; ++i) {
        bool accept = false;
        Page().OnInsertCol(i, accept);
        table->Add()->SetName(u"К%1"_s.arg(i));
        Page().SetStubValue(0, i, QString::number(i));
    }
    bool accept = false;
    Page().OnInsertCol(0, accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(Page().GetStubValue(0, 0).ToString(), u"");
    EXPECT_EQ(Page().GetStubValue(0, 1).ToString(), u"0");
    EXPECT_EQ(Page().GetStubValue(0, 3).ToString(), u"2");
    EXPECT_EQ(Stub().ColumnCount(), 4);
    Page().OnDeleteCol(0);
    EXPECT_EQ(Page().GetStubValue(0, 0).ToString(), u"0");
    EXPECT_EQ(Stub().ColumnCount(), 3);
}

TEST_F(PageWindowTest, OptionsTakeNumbersAndTheDefaultSourceCannotBeRefreshed) {
    Trigger(*window, u"tbParams");
    Settle();
    Row(Page().Options(), u"MinWidth").Enter(u"широко");
    EXPECT_EQ(Row(Page().Options(), u"MinWidth").Text(), u"0");
    Row(Page().Options(), u"MinWidth").Enter(u"120");
    EXPECT_EQ(Page().Page()->MinWidth, 120);
    EXPECT_TRUE(Page().Modified());
    EXPECT_THAT(ErrorOf([&] { Page().tbRefreshClick(); }), HasText(u"Файл настроек не задан"_s));
    const bool modified = Page().Modified();
    Trigger(Page(), u"tbConstruct");
    EXPECT_EQ(Page().Modified(), modified);
}

TEST_F(PageWindowTest, AFloatingSettingsWindowHoldsThePanelAndGivesItBack) {
    TTmplParamsDlg& params = window->ParamsWindow();
    EXPECT_EQ(params.Tag(), TTmplParamsDlg::Docked);
    Trigger(*window, u"tbParams");
    EXPECT_TRUE(Page().ParamsPanel().isVisible());
    EXPECT_FALSE(params.isVisible()) << "docked, the panel stays in the page window";
    Settle();
    const QRect docked(Page().ParamsPanel().mapToGlobal(QPoint(0, 0)), Page().ParamsPanel().size());
    Trigger(Page(), u"tbDocking");
    EXPECT_GE(params.width(), docked.width()) << "the window first opens where the panel was";
    EXPECT_EQ(params.pos(), docked.topLeft());
    EXPECT_EQ(params.Tag(), TTmplParamsDlg::Floating);
    EXPECT_TRUE(params.isVisible());
    EXPECT_TRUE(params.isAncestorOf(&Page().ParamsPanel()));
    params.close();
    EXPECT_TRUE(Page().isAncestorOf(&Page().ParamsPanel()));
}

} // namespace
} // namespace tessara::templates
