#include "sheet/editor/TableTools.h"
#include "framework/AxControlEx.h"
#include "platform/api/ReportColumns.h"
#include "platform/grid/ObjectInspector.h"
#include "sheet/editor/SheetCommands.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

namespace tessara::sheet {
namespace {

using namespace tessara::test;

/// The sample report: five columns from B, the table in row 5, a title in row 1 with the query
/// "Период", captions in row 4 and signatures below.
class TableToolsTest : public WindowTest {
protected:
    TableToolsTest() {
        window = std::make_unique<TSheetMainForm>();
        window->show();
        Activate(*window);
        window->OpenFile(SourcePath(u"samples/report.xlc"_s), false);
        Settle();
        page = window->ActiveWindow();
    }
    ~TableToolsTest() override {
        dialogs.CancelAll();
        for (TSheetTmpEditor* each : window->TemplateWindows())
            each->SetModified(false);
        window.reset();
    }

    IF1Book& Book() const { return *page->Book(); }

    int LineStyle(int row, int col, int side) const {
        Book().SetSelection(row, col, row, col);
        return Book().CellFormat()->BorderStyle(side);
    }

    TSandbox sandbox;
    std::unique_ptr<TSheetMainForm> window;
    TSheetTmpEditor* page = nullptr;
};

TEST_F(TableToolsTest, TheTableMasterLaysTheTableOutAndMarksThePage) {
    TXLSTemplate& layout = *page->Page();
    layout.CopyTopRow = 2; // rows 3 and 4 are the header
    Book().ClearRange(3, 2, 4, 6, F1Clear::All);
    page->SetModified(false);
    dialogs.PickMenuItem(u"Обновить всю таблицу"_s);
    Trigger(*page, u"tbBordersCaptions");
    EXPECT_TRUE(dialogs.IsDone());
    const Ref<IColumnInfoX> first = layout.Table()->Item(0);
    EXPECT_EQ(Book().Text(3, 2), first->Caption());
    Book().SetSelection(3, 2, 3, 2);
    EXPECT_TRUE(Book().CellFormat()->FontBold());
    EXPECT_EQ(LineStyle(3, 2, F1Side::Top), 2);
    EXPECT_EQ(LineStyle(5, 3, F1Side::Bottom), 1);
    EXPECT_TRUE(page->IsModified()) << "the work is not lost unasked";
    EXPECT_TRUE(page->windowTitle().endsWith(u'*'));

    // With a single header row numbering refuses, and marks nothing more.
    layout.CopyTopRow = 1;
    page->SetModified(false);
    dialogs.PickMenuItem(u"Пронумеровать видимые колонки"_s)
        .ExpectMessage(u"Количество сдвигаемых строк над таблицей должно быть более 1"_s);
    Trigger(*page, u"tbBordersCaptions");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(page->IsModified());
}

TEST_F(TableToolsTest, TheBorderButtonDrawsTheKindLastChosenOnEveryRange) {
    Book().SetSelection(10, 2, 11, 3);
    Book().AddSelection(10, 5, 10, 6);
    Trigger(*page, u"miBorderOutside");
    EXPECT_EQ(page->Tools().BorderKind(), 6);
    EXPECT_EQ(LineStyle(10, 2, F1Side::Left), 1);
    EXPECT_EQ(LineStyle(11, 3, F1Side::Right), 1);
    EXPECT_EQ(LineStyle(10, 3, F1Side::Left), 0) << "each range is framed alone";
    EXPECT_EQ(LineStyle(10, 5, F1Side::Top), 1);
    EXPECT_EQ(LineStyle(10, 6, F1Side::Bottom), 1);
    EXPECT_TRUE(page->IsModified());

    Book().SetSelection(13, 2, 13, 2);
    Trigger(*page, u"tbBorders"); // the same kind again
    EXPECT_EQ(LineStyle(13, 2, F1Side::Bottom), 1);
}

TEST_F(TableToolsTest, TitlesKeptAndRestoredStandOnTheVisibleColumns) {
    TXLSTemplate& layout = *page->Page();
    const int last = Book().LastUsedRow();
    ASSERT_GT(last, layout.LastCopyRow());
    Book().SetText(1, 3, u"Второй"_s);
    Book().SetText(last, 3, u"Подпись"_s);
    const QString caption = Book().Text(4, 4);
    EXPECT_FALSE(Find<QAction>(*page, u"tbRestoreTitle").isEnabled());
    Trigger(*page, u"tbBackupTitle");
    page->Commands().HideColumn(1, true); // column C
    page->SetModified(false);
    Trigger(*page, u"tbRestoreTitle");
    EXPECT_EQ(Book().Text(1, 4), u"Второй");
    EXPECT_EQ(Book().Text(last, 4), u"Подпись") << "the last signature row too";
    EXPECT_EQ(Book().Text(4, 4), caption) << "the header stays on its column";
    EXPECT_FALSE(Find<QAction>(*page, u"tbRestoreTitle").isEnabled());
    EXPECT_TRUE(page->IsModified());
}

TEST_F(TableToolsTest, TheFieldPickerReplacesOnlyThePlaceholder) {
    Book().SetText(1, 2, u"Отчет за <Период:Начало>"_s);
    Book().SetSelection(1, 2, 1, 2);
    QStringList queries, fields;
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Выбор поля");
        auto& cbQueries = Find<QComboBox>(dialog, u"cbQueries");
        auto& cbField = Find<QComboBox>(dialog, u"cbField");
        for (int i = 0; i < cbQueries.count(); ++i)
            queries << cbQueries.itemText(i);
        EXPECT_EQ(cbQueries.currentText(), u"Период");
        EXPECT_EQ(cbField.currentText(), u"Начало");
        for (int i = 0; i < cbField.count(); ++i)
            fields << cbField.itemText(i);
        Choose(cbField, u"Конец"_s);
        Retype(Find<QLineEdit>(dialog, u"NamingEdit"), u" Имя "_s);
        Trigger(dialog, u"btOk");
    });
    Trigger(*page, u"tbParameter");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(queries, QStringList{u"Период"_s});
    EXPECT_EQ(fields, (QStringList{u"Конец"_s, u"Начало"_s}));
    EXPECT_EQ(Book().Text(1, 2), u"Отчет за <Период:Конец=Имя>");
    EXPECT_TRUE(page->IsModified());

    // A naming that begins with "=" gets another; Cancel leaves the cell.
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, u"NamingEdit").text(), u"Имя");
        Retype(Find<QLineEdit>(dialog, u"NamingEdit"), u"=Код"_s);
        Trigger(dialog, u"btOk");
    });
    Trigger(*page, u"tbParameter");
    EXPECT_EQ(Book().Text(1, 2), u"Отчет за <Период:Конец==Код>");
    dialogs.Cancel();
    Trigger(*page, u"tbParameter");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Book().Text(1, 2), u"Отчет за <Период:Конец==Код>");
}

TEST_F(TableToolsTest, SavingShowsItsProgressForAWhile) {
    auto& progress = Find<QProgressBar>(*window, u"Progress");
    EXPECT_FALSE(progress.isVisible());
    const QString path = TempPath(u"report.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(page->SaveAs());
    Book().SetText(2, 9, u"x"_s);
    ASSERT_TRUE(window->miSaveClick());
    EXPECT_TRUE(progress.isVisible()) << "a quick save still shows its bar";
    EXPECT_EQ(progress.value(), 100);
    EXPECT_TRUE(WaitFor([&] { return !progress.isVisible(); }, 2000));
}

TEST_F(TableToolsTest, CtrlF4ClosesThePageAskingFirstWhenItIsModified) {
    auto& inspector = Find<TObjectInspector>(*page, u"ioOptions");
    inspector.SetSplitPosition(173);
    Book().SetText(2, 9, u"x"_s);
    dialogs.Answer(Button::No, u"Сохранить изменения в шаблоне?"_s);
    Find<QWidget>(*page, u"ShownBook").setFocus(); // the user works in the sheet
    Press(*page, u"Ctrl+F4");
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->TemplateWindows().isEmpty());

    // The next window takes the layout that the last one left.
    window->OpenFile(SourcePath(u"samples/report.xlc"_s), false);
    Settle();
    EXPECT_EQ(Find<TObjectInspector>(*window->ActiveWindow(), u"ioOptions").SplitPosition(), 173);
}

TEST_F(TableToolsTest, EverySheetToolHasAButtonInSightBesideTheSheet) {
    window->resize(1000, 700);
    Settle();
    const QRect inside = page->rect();
    for (QAction* action : page->findChild<QToolBar*>(u"tbTemplate"_s)->actions()) {
        QToolButton* shown = nullptr;
        for (QObject* object : action->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(object); button && button->isVisible())
                shown = button;
        ASSERT_TRUE(shown) << action->objectName().toStdString();
        EXPECT_TRUE(inside.contains(QRect(shown->mapTo(page, QPoint()), shown->size())))
            << action->objectName().toStdString();
    }
}

TEST_F(TableToolsTest, TheBookTellsItsHostOfItsBackColour) {
    auto& host = Find<TAxControl>(*page, u"ShownBook");
    EXPECT_FALSE(host.Color());
    Book().SetBackColor(0x00FF00);
    EXPECT_EQ(host.Color(), 0);
}

} // namespace
} // namespace tessara::sheet
