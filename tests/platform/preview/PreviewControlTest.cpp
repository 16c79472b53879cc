#include "platform/preview/PreviewControl.h"
#include "framework/AxControlEx.h"
#include "platform/api/Preview.h"
#include "platform/core/Errors.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace tessara;

namespace {

/// Counts what the preview asks of it.
class TFakePainter : public Implements<TSafeInterfacedObject, IPainter> {
public:
    int pages = 3;
    int lastPainted = 0;
    int paintCalls = 0;
    int uses = 0;
    int commandRuns = 0;
    bool failing = false;

    void Print() override {}
    int ExecCommand(int index) override {
        ++commandRuns;
        pages = 5;
        return index == 0 ? PainterFlag::Repaginate : 0;
    }
    int PaintPage(int page, QPainter&) override {
        if (failing)
            throw Exception(u"Отступы выходят за границы листа"_s);
        lastPainted = page;
        ++paintCalls;
        return pages;
    }
    TPrinterBinding GetPrinter() override { return {}; }
    TPainterCommand GetCommand(int index) override {
        return index == 0 ? TPainterCommand{u"Настройки страницы"_s, false, true}
                          : TPainterCommand{};
    }
    void BeginUse() override { ++uses; }
    void EndUse() override { --uses; }
    void PrepareToPrint() override {}
};

class TTarget : public Implements<TSafeInterfacedObject, ICommandTarget> {
public:
    QList<int> commands;
    bool SupportsCommand(int command, int) override { return command == PreviewCommand::Close; }
    int ExecCommand(int command, int param) override { return ExecCommandEx(command, param, {}); }
    int ExecCommandEx(int command, int, const Ref<IUnknown>&) override {
        commands << command;
        return 0;
    }
};

struct PreviewControlTest : testing::Test {
    QWidget form;
    TAxControl* host = new TAxControl(&form, CLSID_PreviewControl);
    Ref<IPreviewControl> control = Require<IPreviewControl>(host->OleObject());
    Ref<TFakePainter> painter = MakeRef<TFakePainter>();

    PreviewControlTest() {
        form.resize(800, 600);
        host->resize(800, 600);
        host->CreateWnd();
    }
    preview::TPreviewView& View() {
        return dynamic_cast<preview::TPreviewControl&>(*control).View();
    }
    void ShowShown() {
        form.show();
        View().grab();
    }
};

TEST_F(PreviewControlTest, ShowsOnePageAtATimeAndPagesThrough) {
    control->ShowPreview(painter, {});
    ShowShown();
    EXPECT_EQ(painter->uses, 1);
    EXPECT_EQ(View().PageCount(), 3);
    EXPECT_EQ(View().lbPageCount->text().trimmed(), u"из 3");
    EXPECT_EQ(painter->lastPainted, 1);
    EXPECT_FALSE(View().acPrior->isEnabled());

    View().acLast->trigger();
    View().grab();
    EXPECT_EQ(painter->lastPainted, 3); // the painter's current page is the one on screen
    EXPECT_FALSE(View().acNext->isEnabled());
    EXPECT_FALSE(View().GoToPage(4));
    EXPECT_FALSE(View().GoToPage(0));
    EXPECT_TRUE(View().GoToPage(2));
    View().grab();
    EXPECT_EQ(painter->lastPainted, 2);

    control->ClosePreview();
    EXPECT_EQ(painter->uses, 0);
}

TEST_F(PreviewControlTest, PainterCommandsAreButtonsThatRecountThePages) {
    control->ShowPreview(painter, {});
    auto* button = View().findChild<QAction*>(u"acCommand0"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Настройки страницы");
    EXPECT_EQ(View().findChild<QAction*>(u"acCommand1"_s), nullptr);
    button->trigger();
    EXPECT_EQ(painter->commandRuns, 1);
    EXPECT_EQ(View().PageCount(), 5);
}

TEST_F(PreviewControlTest, CloseGoesToTheTargetOrElseToTheHostingWindow) {
    const auto target = MakeRef<TTarget>();
    control->ShowPreview(painter, target);
    View().acClose->trigger();
    EXPECT_EQ(target->commands, QList<int>{PreviewCommand::Close});

    const auto window = MakeRef<TTarget>();
    host->SetContainerObject(window);
    control->ShowPreview(painter, {});
    View().acClose->trigger();
    EXPECT_EQ(window->commands, QList<int>{PreviewCommand::Close});
    EXPECT_EQ(target->commands.size(), 1);
}

TEST_F(PreviewControlTest, APainterErrorStandsInPlaceOfThePage) {
    painter->failing = true;
    control->ShowPreview(painter, {});
    ShowShown();
    EXPECT_EQ(View().ErrorText(), u"Отступы выходят за границы листа");
    painter->failing = false;
    control->ShowPreview(painter, {});
    EXPECT_TRUE(View().ErrorText().isEmpty());
    EXPECT_EQ(View().PageCount(), 3);
}

} // namespace
