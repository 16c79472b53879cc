#include "editors/fixededit/StaticMainForm.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/NativeHost.h"
#include "sheet/editor/SheetExternal.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "support/OfficeDesktop.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "templates/CustomPageEditor.h"
#include "templates/OpenOfficeCalc.h"
#include "templates/SheetRoundTrip.h"
#include "templates/TemplateFiles.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>

namespace tessara::sheet {
namespace {

using namespace tessara::test;

/// What an X tool prints about the window.
QString XTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(10'000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

/// The windows that xwininfo lists right below `window`.
QStringList ChildrenOf(quint32 window) {
    const QString tree = XTool(u"xwininfo"_s, {u"-tree"_s, u"-id"_s, QString::number(window)});
    QStringList children;
    static const QRegularExpression child(u"^\\s+(0x[0-9a-f]+) "_s,
                                          QRegularExpression::MultilineOption);
    for (auto match = child.globalMatch(tree.section(u"child"_s, 1)); match.hasNext();)
        children << match.next().captured(1);
    return children;
}

int WidthOf(const QString& window) {
    static const QRegularExpression width(u"Width: (\\d+)"_s);
    return width.match(XTool(u"xwininfo"_s, {u"-id"_s, window})).captured(1).toInt();
}

/// The sheet shown in the office's frame inside the page, on the tests' own X server.
class EmbedSheetTest : public WindowTest {
protected:
    void SetUp() override {
        if (!TNativeHost::CanEmbed())
            GTEST_SKIP() << "no X server";
        if (!desktop.Missing().isEmpty())
            GTEST_SKIP() << desktop.Missing().toStdString();
        window = std::make_unique<TSheetMainForm>();
        window->resize(1100, 800);
        window->show();
        Activate(*window);
        window->OpenFile(SourcePath(u"samples/main.clm"_s), false);
        Settle();
        page = window->ActiveWindow();
        page->parentWidget()->showMaximized();
        page->Book()->SetText(1, 2, u"Отчет"_s);
        page->Book()->SetSelection(1, 1, 1, 1);
    }
    void TearDown() override {
        dialogs.CancelAll();
        if (!window)
            return;
        for (TSheetTmpEditor* each : window->TemplateWindows())
            each->SetModified(false);
        window.reset();
    }

    templates::TSheetRoundTrip& RoundTrip() const { return page->External().RoundTrip(); }

    TSandbox sandbox;
    const TOfficeDesktop desktop{false};
    std::unique_ptr<TSheetMainForm> window;
    TSheetTmpEditor* page = nullptr;
};

TEST_F(EmbedSheetTest, TheOfficeDrawsInsideThePageTakesTheKeysAndLeavesWithIt) {
    Trigger(*page, u"tbExcel");
    templates::TSheetRoundTrip& roundTrip = RoundTrip();
    ASSERT_TRUE(roundTrip.Automated());
    ASSERT_TRUE(roundTrip.Calc()->Inside());
    ASSERT_TRUE(roundTrip.Frame());
    TNativeHost& frame = *roundTrip.Frame();
    EXPECT_TRUE(frame.isVisible());
    const QStringList children = ChildrenOf(frame.WindowId());
    ASSERT_EQ(children.size(), 1) << "the office's window is inside the page's";
    const QString pipe = roundTrip.Calc()->PipeName();

    // The frame follows the page's size.
    window->resize(900, 700);
    ASSERT_TRUE(WaitFor([&] { return WidthOf(children.first()) == frame.width(); }, 10'000))
        << WidthOf(children.first()) << " against " << frame.width();

    // A click on the page hands the keyboard to the office, and what is typed comes back.
    Click(*roundTrip.findChild<QLabel*>(u"lblSheetNotice"_s), {5, 5});
    QTest::qWait(500);
    XTool(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"50"_s, u"4242"_s});
    XTool(u"xdotool"_s, {u"key"_s, u"Return"_s});
    QTest::qWait(500);
    Click(*page->findChild<QPushButton*>(u"btnFinishSheet"_s), {5, 5});
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_EQ(page->Book()->Text(1, 1), u"4242");
    EXPECT_EQ(page->Book()->Text(1, 2), u"Отчет");
    EXPECT_TRUE(page->IsModified());
    EXPECT_FALSE(frame.isVisible());

    // Closing the page during an edit takes the sheet back and leaves no office frame behind.
    Trigger(*page, u"tbExcel");
    ASSERT_TRUE(roundTrip.Calc()->Inside());
    const QString secondPipe = roundTrip.Calc()->PipeName();
    page->parentWidget()->close();
    Settle();
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_TRUE(ChildrenOf(frame.WindowId()).isEmpty());
    EXPECT_FALSE(desktop.OfficeRuns(secondPipe));
    EXPECT_FALSE(desktop.OfficeRuns(pipe));
}

TEST_F(EmbedSheetTest, ClosingTheProgramTakesTheSheetBackAndEndsTheOffice) {
    Trigger(*page, u"tbExcel");
    templates::TSheetRoundTrip& roundTrip = RoundTrip();
    ASSERT_TRUE(roundTrip.Automated());
    ASSERT_TRUE(roundTrip.Calc()->Inside());
    const QString pipe = roundTrip.Calc()->PipeName();
    ASSERT_TRUE(desktop.Edit(pipe, roundTrip.FileName(),
                             u"document.getSheets().getByIndex(0).getCellByPosition(0, 0)"
                             u".setString('последнее')"_s));
    const quint32 frame = roundTrip.Frame()->WindowId();
    dialogs.Answer(Button::No, u"Сохранить изменения"_s);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(desktop.OfficeRuns(pipe));
    EXPECT_TRUE(ChildrenOf(frame).isEmpty());
}

TEST_F(EmbedSheetTest, InAWaylandSessionTheSheetOpensApartAndTheStatusLineSaysSo) {
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    qputenv("XDG_SESSION_TYPE", "wayland");
    Trigger(*page, u"tbExcel");
    qputenv("XDG_SESSION_TYPE", session);
    templates::TSheetRoundTrip& roundTrip = RoundTrip();
    ASSERT_TRUE(roundTrip.Automated());
    EXPECT_FALSE(roundTrip.Calc()->Inside());
    EXPECT_FALSE(roundTrip.Frame() && roundTrip.Frame()->isVisible());
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"в отдельном окне"));
    Click(*page->findChild<QPushButton*>(u"btnFinishSheet"_s), {5, 5});
    EXPECT_FALSE(roundTrip.Running());
}

/// The page window of the other template editors shows its matrix there too.
TEST_F(EmbedSheetTest, ThePageMatrixIsEditedInsideThePage) {
    fixededit::TStaticMainForm editor;
    editor.resize(1100, 800);
    editor.show();
    Activate(editor);
    const QString file = TempPath(u"бюджет.sts"_s);
    QFile::copy(SourcePath(u"samples/budget.sts"_s), file);
    editor.Files().OpenFiles(file, false);
    Settle();
    templates::TCustomPageEditor& matrixPage = *editor.ActiveEditor();
    Trigger(matrixPage, u"tbEditInExcel");
    templates::TSheetRoundTrip& roundTrip = matrixPage.SheetEdit();
    ASSERT_TRUE(roundTrip.Automated());
    ASSERT_TRUE(roundTrip.Calc()->Inside());
    EXPECT_EQ(ChildrenOf(roundTrip.Frame()->WindowId()).size(), 1);
    // The first cell below the table's heading is the first row of the first column.
    ASSERT_TRUE(desktop.Edit(roundTrip.Calc()->PipeName(), roundTrip.FileName(),
                             u"document.NamedRanges.getByName('TableRow').getReferredCells()"
                             u".getCellByPosition(0, 1).setString('Новая статья')"_s));
    dialogs.Answer(Button::Yes, u"Принять изменения, сделанные в Excel?"_s);
    Click(*roundTrip.findChild<QPushButton*>(u"btnFinishSheet"_s), {5, 5});
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_EQ(matrixPage.GetStubValue(0, 0).ToString(), u"Новая статья");
    EXPECT_TRUE(ChildrenOf(roundTrip.Frame()->WindowId()).isEmpty());
    editor.SetModified(false);
}

} // namespace
} // namespace tessara::sheet
