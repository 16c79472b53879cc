#include "editors/fixededit/RowsDialog.h"
#include "editors/fixededit/StaticMainForm.h"
#include "editors/fixededit/StaticTmpEditor.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Widgets.h"
#include "support/OfficeDesktop.h"
#include "support/grid/GridDriver.h"
#include "templates/Macros.h"
#include "templates/MatrixBook.h"
#include "templates/SheetRoundTrip.h"
#include "templates/StubMatrix.h"
#include "templates/TemplateCommands.h"
#include "templates/TemplateFiles.h"
#include "templates/model/EditorTools.h"
#include "templates/model/StaticTemplate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace tessara::fixededit {
namespace {

using namespace tessara::test;

/// A template of one page with the columns of a budget, the article, two sums and the row
/// totals, and `rows` rows, each row's article "Статья N".
QString WriteTemplate(int rows) {
    templates::TStaticList list([](const Ref<IZorTemplate>& page) {
        return std::make_unique<templates::TStaticTemplate>(page, templates::TModelLevel::Basic);
    });
    templates::TCustomTemplate* page = list.Add();
    page->PageName = u"Бюджет"_s;
    for (const QString& name : {u"Статья"_s, u"План"_s, u"Факт"_s, u"Округление"_s}) {
        const Ref column = page->Table()->Add();
        column->SetName(name);
        column->SetFieldName(name);
    }
    page->SetTableRowCount(rows);
    const Ref stub = dynamic_cast<templates::TStaticTemplate*>(page)->GetStubStratum();
    stub->Resize(rows, 4);
    for (int k = 0; k < rows; ++k)
        stub->SetValue(k, 0, u"Статья %1"_s.arg(k));
    page->TableRowCount = rows;
    const QString path = TempPath(u"бюджет %1.sts"_s.arg(rows));
    list.SaveToFile(path);
    return path;
}

class FixedEditTest : public WindowTest {
protected:
    FixedEditTest() {
        // The user's spreadsheet program: here one that opens nothing, so that the test edits
        // the book as the user would have.
        TSettings(u"Software\\tovena\\Tessara\\Spreadsheet"_s)
            .WriteString(u"Program"_s, u"/bin/true"_s);
        window = std::make_unique<TStaticMainForm>();
        Activate(*window);
    }
    ~FixedEditTest() override {
        dialogs.CancelAll();
        window->SetModified(false);
        window.reset();
    }

    TStaticTmpEditor& Page() { return dynamic_cast<TStaticTmpEditor&>(*window->ActiveEditor()); }

    /// Starts anew with one macro button, and opens a copy of the budget sample.
    void OpenWithMacroButton(const QString& script, const QString& hint) {
        templates::TMacroList list;
        const Ref button = templates::CreateVariables();
        button->SetValue(u"Script"_s, script);
        button->SetValue(u"Hint"_s, hint);
        button->SetValue(u"order"_s, 1);
        list.Variables()->SetValue(u"_001"_s, button);
        list.Save(templates::MacroListFileName(), true);
        window.reset();
        window = std::make_unique<TStaticMainForm>();
        Activate(*window);
        const QString file = TempPath(u"бюджет.sts"_s);
        QFile::copy(SourcePath(u"samples/budget.sts"_s), file);
        window->Files().OpenFiles(file, false);
        Settle();
    }

    /// A page of `rows` rows from the clm, each row's article "Статья N".
    void NewPage(int rows) {
        window->Files().OpenFiles(WriteTemplate(rows), false);
        Settle();
    }

    /// What the user does in the spreadsheet program: change the book and save it.
    void EditBook(const std::function<void(const Ref<IXLSContainer>&)>& edit) {
        const Ref book = templates::CreateXLSContainer();
        book->OpenFile(Page().SheetEdit().FileName());
        edit(book);
        book->SaveFile(Page().SheetEdit().FileName());
    }

    void PressFinish() { Click(Find<QPushButton>(Page(), u"btnFinishSheet"), {5, 5}); }

    /// The office is out of reach, so that the edit goes to that program.
    const test::TWithoutOffice withoutOffice;
    std::unique_ptr<TStaticMainForm> window;
};

TEST_F(FixedEditTest, AMatrixEditedInTheSpreadsheetProgramComesBackWhenFinished) {
    NewPage(6);
    ASSERT_EQ(Page().Stub().ColumnCount(), 4);
    Trigger(Page(), u"tbEditInExcel");
    ASSERT_TRUE(Page().SheetEdit().Running());
    EXPECT_TRUE(Page().SheetEdit().isVisible()) << "the notice covers the page";
    const QString file = Page().SheetEdit().FileName();
    EXPECT_NE(ExtractFilePath(file), ExtractFilePath(TempPath(u"x"_s)))
        << "each edit has a folder of its own";
    EditBook([](const Ref<IXLSContainer>& book) {
        EXPECT_EQ(book->CellValue(3, 2).ToString(), u"Статья"_s);
        EXPECT_EQ(book->CellValue(4, 2).ToString(), u"Статья 0"_s);
        book->SetCellValue(6, 3, 125.5);
    });
    dialogs.Answer(Button::Yes, u"Принять изменения, сделанные в Excel?"_s);
    PressFinish();
    EXPECT_FALSE(Page().SheetEdit().Running());
    EXPECT_FALSE(QFileInfo::exists(ExtractFilePath(file))) << "the folder goes with the edit";
    EXPECT_EQ(Page().GetStubValue(2, 1).ToDouble(), 125.5);
    EXPECT_EQ(Page().GetStubValue(5, 0).ToString(), u"Статья 5"_s);
    EXPECT_EQ(Page().Page()->TableRowCount, 6) << "an untouched row count asks nothing";
    EXPECT_TRUE(window->Modified());
}

TEST_F(FixedEditTest, ABookWithMoreRowsGrowsThePageOnYesAndNoKeepsItsRows) {
    for (const Button answer : {Button::Yes, Button::No}) {
        NewPage(3);
        Trigger(Page(), u"tbEditInExcel");
        EditBook([](const Ref<IXLSContainer>& book) {
            book->InsertRowCopy(5);
            book->InsertRowCopy(5);
            book->SetCellValue(8, 2, u"Новая"_s);
        });
        dialogs.Answer(Button::Yes, u"Принять изменения"_s)
            .Answer(answer, u"Изменилось число строк в Excel"_s);
        PressFinish();
        EXPECT_EQ(Page().Page()->TableRowCount, answer == Button::Yes ? 5 : 3);
        if (answer == Button::Yes)
            EXPECT_EQ(Page().GetStubValue(4, 0).ToString(), u"Новая"_s);
        window->SetModified(false);
        window->CloseAll();
    }
}

TEST_F(FixedEditTest, PageRowsThatAShorterBookLacksKeepTheirValues) {
    const struct {
        int deleted;
        Button answer;
        int rows;
    } cases[] = {{3, Button::Yes, 1}, {3, Button::Cancel, 3}, {1, Button::No, 3}};
    for (const auto& each : cases) {
        NewPage(3);
        Trigger(Page(), u"tbEditInExcel");
        EditBook([&](const Ref<IXLSContainer>& book) {
            for (int k = 0; k < each.deleted; ++k)
                book->DeleteRow(4);
            book->SetCellValue(4, 2, u"Первая"_s);
            book->SetCellValue(7 - each.deleted, 2, u"Не строка"_s);
        });
        dialogs.Answer(Button::Yes, u"Принять изменения"_s)
            .Answer(each.answer, u"Изменилось число строк в Excel"_s);
        PressFinish();
        EXPECT_FALSE(Page().SheetEdit().Running()) << "the edit ends in every case";
        EXPECT_EQ(Page().Page()->TableRowCount, each.rows);
        for (int k = 0; k < each.rows; ++k)
            EXPECT_NE(Page().GetStubValue(k, 0).ToString(), u"Не строка"_s)
                << "the book's closing row is no row of the page";
        if (each.answer == Button::No) {
            EXPECT_EQ(Page().GetStubValue(0, 0).ToString(), u"Первая"_s);
            EXPECT_EQ(Page().GetStubValue(2, 0).ToString(), u"Статья 2"_s)
                << "a row that the book lacks keeps its value";
        } else if (each.answer == Button::Cancel) {
            EXPECT_EQ(Page().GetStubValue(0, 0).ToString(), u"Статья 0"_s);
        }
        window->SetModified(false);
        window->CloseAll();
    }
}

TEST_F(FixedEditTest, AFailedReadBackKeepsTheBookAndSaysWhere) {
    NewPage(2);
    Trigger(Page(), u"tbEditInExcel");
    const QString file = Page().SheetEdit().FileName();
    SaveFile(file, "not a book");
    dialogs.Answer(Button::Yes, u"Принять изменения"_s).ExpectMessage(file);
    PressFinish();
    EXPECT_TRUE(FileExists(file));
    QFile::remove(file);
    QDir().rmdir(ExtractFilePath(file));
    EXPECT_EQ(Page().GetStubValue(1, 0).ToString(), u"Статья 1"_s);
}

TEST_F(FixedEditTest, WithoutASpreadsheetProgramTheEditDoesNotStart) {
    TSettings(u"Software\\tovena\\Tessara\\Spreadsheet"_s)
        .WriteString(u"Program"_s, u"нет-такой-программы"_s);
    NewPage(2);
    dialogs.ExpectMessage(u"Для работы необходим Excel"_s);
    Trigger(Page(), u"tbEditInExcel");
    EXPECT_FALSE(Page().SheetEdit().Running());
    EXPECT_FALSE(Page().SheetEdit().isVisible());
}

TEST_F(FixedEditTest, ClosingThePageDuringAnEditEndsTheEditAndKeepsThePage) {
    NewPage(2);
    Trigger(Page(), u"tbEditInExcel");
    dialogs.Answer(Button::No, u"Принять изменения"_s);
    window->ActiveEditor()->parentWidget()->close();
    Settle();
    ASSERT_EQ(window->PageWindows().size(), 1);
    EXPECT_FALSE(Page().SheetEdit().Running());
}

TEST_F(FixedEditTest, EndingAnEditKeepsItsPageActive) {
    window->Files().OpenFiles(SourcePath(u"samples/budget.sts"_s), false);
    Settle();
    ASSERT_EQ(window->PageWindows().size(), 2);
    TStaticTmpEditor& edited = Page();
    Trigger(edited, u"tbEditInExcel");
    // As after a click on the notice's button and the question: the focus was left on the
    // button, and the main window is active again only after the notice has gone.
    QPushButton& finish = Find<QPushButton>(edited, u"btnFinishSheet");
    finish.setFocus();
    ASSERT_TRUE(finish.hasFocus());
    QApplication::setActiveWindow(nullptr);
    edited.SheetEdit().Finish(false);
    Activate(*window);
    EXPECT_EQ(window->ActiveEditor(), &edited) << "the other page is not brought forward";
}

TEST_F(FixedEditTest, TheMatrixCopiedIntoAnotherPageFollowsTheColumnNames) {
    NewPage(4);
    Page().SetStubValue(3, 2, 7);
    Trigger(Page(), u"tbCopy");
    EXPECT_THAT(ClipboardText(), HasText(u"tgEditorMatrixCopy"_s));
    window->SetModified(false);
    NewPage(2);
    dialogs.Answer(Button::Yes, u"Вставить значения из буфера?"_s);
    Trigger(Page(), u"tbPaste");
    EXPECT_EQ(Page().Page()->TableRowCount, 4) << "a longer copy adds rows first";
    EXPECT_EQ(Page().GetStubValue(3, 0).ToString(), u"Статья 3"_s);
    EXPECT_EQ(Page().GetStubValue(3, 2).ToString(), u"7"_s);
    EXPECT_TRUE(window->Modified());

    // A page of other column names takes nothing.
    Trigger(*window, u"tbAddNewPage");
    Settle();
    const int rows = Page().Page()->TableRowCount;
    dialogs.Answer(Button::Yes, u"Вставить значения из буфера?"_s);
    Trigger(Page(), u"tbPaste");
    EXPECT_EQ(Page().Page()->TableRowCount, rows);

    SetClipboardText(u"<другое/>"_s);
    dialogs.ExpectMessage(u"В буфере нет данных для вставки."_s);
    Trigger(Page(), u"tbPaste");
    SetClipboardText(u"не xml"_s);
    Trigger(Page(), u"tbPaste");
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(FixedEditTest, TheSampleOpensWithTwoPagesOfRowTotals) {
    window->Files().OpenFiles(SourcePath(u"samples/budget.sts"_s), false);
    Settle();
    ASSERT_EQ(window->PageWindows().size(), 2);
    for (templates::TCustomPageEditor* page : window->PageWindows()) {
        const int rounding = page->Page()->Table()->IndexOf(u"Округление"_s);
        ASSERT_GE(rounding, 0);
        EXPECT_FALSE(page->GetStubValue(0, rounding).ToString().isEmpty())
            << "the first row totals the others";
    }
    templates::TMacroList macros;
    macros.Load(SourcePath(u"samples/macros/FixedEdit.xml"_s));
    ASSERT_EQ(macros.Variables()->Count(), 1);
    const auto button = As<IVariables>(macros.Variables()->ValueAt(0).ToObject());
    ASSERT_TRUE(button);
    EXPECT_TRUE(
        FileExists(SourcePath(u"samples/macros/"_s + button->Value(u"Script"_s).ToString())));
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

QStringList PageNames(const templates::TStaticList& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names.append(list[i]->PageName);
    return names;
}

TEST_F(FixedEditTest, JoiningAddsThePagesOfAnotherTemplateAsTheyAre) {
    const QString sample = SourcePath(u"samples/budget.sts"_s);
    window->Files().OpenFiles(sample, false);
    Settle();
    window->Commands().JoinTemplates({sample});
    Settle();
    EXPECT_EQ(window->PageWindows().size(), 4);
    EXPECT_EQ(PageNames(window->Templates()),
              (QStringList{u"Доходы"_s, u"Расходы"_s, u"Доходы"_s, u"Расходы"_s}));
    EXPECT_EQ(window->Templates()[2]->Page()->Ident(), window->Templates()[0]->Page()->Ident())
        << "joining makes no identifier check";
    EXPECT_TRUE(window->Modified());
}

TEST_F(FixedEditTest, AJoinThatFailsOnALaterFileKeepsTheEarlierPagesMarked) {
    const QString sample = SourcePath(u"samples/budget.sts"_s);
    window->Files().OpenFiles(sample, false);
    Settle();
    const QString broken = WriteTempFile(u"сломан.sts"_s, ReadFile(sample).left(700));
    EXPECT_THROW(window->Commands().JoinTemplates({sample, broken}), Exception);
    Settle();
    EXPECT_EQ(window->PageWindows().size(), 4);
    EXPECT_TRUE(window->Modified()) << "closing asks before the joined pages go";
}

TEST_F(FixedEditTest, DraggingInThePageOrderMenuExchangesTwoPages) {
    window->Files().OpenFiles(SourcePath(u"samples/budget.sts"_s), false);
    Settle();
    window->Commands().JoinTemplates({SourcePath(u"samples/budget.sts"_s)});
    window->SetModified(false);
    Trigger(*window, u"tbSortPages");
    QMenu& menu = window->Commands().PageOrderMenu();
    Settle();
    ASSERT_EQ(menu.actions().size(), 4);
    window->Templates()[2]->PageName = u"Третья"_s;
    Drag(menu, menu.actionGeometry(menu.actions()[2]).center(),
         menu.actionGeometry(menu.actions()[0]).center());
    EXPECT_EQ(PageNames(window->Templates()),
              (QStringList{u"Третья"_s, u"Расходы"_s, u"Доходы"_s, u"Расходы"_s}));
    EXPECT_TRUE(window->Modified());
}

/// Counts the paints of a widget.
class TPaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A macro may run long, under the debugger as long as the user steps through it: the template's
// window goes on painting meanwhile, and does not close under the run.
TEST_F(FixedEditTest, TheWindowIsPaintedWhileAMacroRunsAndStaysOpen) {
    const QString executor = WriteTempFile(u"executor/ExecUlx"_s, "#!/bin/sh\nsleep 1\nexit 0\n");
    QFile::setPermissions(executor, QFile::permissions(executor) | QFile::ExeOwner);
    TSettings(u"Software\\tovena\\Tessara\\Macros"_s).WriteString(u"Executor"_s, executor);
    ForceDirectories(templates::MacroFolderPath());
    SaveFile(templates::MacroFolderPath() + u"долгий.ulx"_s, "");
    OpenWithMacroButton(u"долгий.ulx"_s, u"Долгий макрос"_s);
    TPaintCounter counter;
    window->installEventFilter(&counter);
    bool closed = true;
    int paintsDuringRun = -1;
    QTimer::singleShot(300, window.get(), [&] {
        counter.paints = 0;
        window->update();
        closed = window->close();
    });
    QTimer::singleShot(700, window.get(), [&] { paintsDuringRun = counter.paints; });
    Find<QToolBar>(*window, u"tbCustom").actions()[0]->trigger();
    EXPECT_GT(paintsDuringRun, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    window->removeEventFilter(&counter);
    QFile::remove(templates::MacroListFileName());
}

TEST_F(FixedEditTest, AMacroButtonRenamesEveryPageAndMarksTheTemplate) {
    // The copy is looked for in a temporary folder of this test's own, since tests that run
    // beside it make copies of their own.
    const QByteArray outerTemp = qgetenv("TMPDIR");
    const auto restoreTemp = qScopeGuard([&] {
        if (outerTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", outerTemp);
    });
    ForceDirectories(TempPath(u"tmp"_s));
    qputenv("TMPDIR", QFile::encodeName(TempPath(u"tmp"_s)));
    const QString macro = u"Переименовать страницы.ulx"_s;
    ForceDirectories(templates::MacroFolderPath());
    QFile::remove(templates::MacroFolderPath() + macro);
    ASSERT_TRUE(QFile::copy(SourcePath(u"samples/macros/"_s + macro),
                            templates::MacroFolderPath() + macro));
    OpenWithMacroButton(macro, u"Переименовать страницы"_s);
    const QStringList copies = QDir(QDir::tempPath()).entryList({u"kittmp*.kit"_s});
    QToolBar& bar = Find<QToolBar>(*window, u"tbCustom");
    ASSERT_EQ(bar.actions().size(), 1);
    bar.actions()[0]->trigger();
    Settle();
    EXPECT_EQ(PageNames(window->Templates()), (QStringList{u"Страница 1"_s, u"Страница 2"_s}));
    EXPECT_EQ(Page().Page()->PageName, u"Страница 1"_s) << "the first page is in front again";
    EXPECT_TRUE(window->Modified());
    EXPECT_TRUE(window->windowTitle().contains(u'*'));
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({u"kittmp*.kit"_s}), copies) << "the copy is gone";
    QFile::remove(templates::MacroListFileName());
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(FixedEditTest, RowTotalsFollowAnInsertedAndADeletedRow) {
    window->Files().OpenFiles(SourcePath(u"samples/budget.sts"_s), false);
    Settle();
    window->ActivatePage(*window->FindPageWindow(0));
    TStaticTmpEditor& page = Page();
    const int rounding = page.RoundingColumn();
    ASSERT_GE(rounding, 0);
    templates::TStubMatrix& stub = page.Stub();
    stub.Records().SetRecNo(1);
    Trigger(*stub.Widget(), u"tbAdd");
    EXPECT_EQ(page.GetStubValue(0, rounding).ToString(), u"2:4"_s);
    EXPECT_EQ(page.GetStubValue(4, rounding).ToString(), u"5+6"_s);
    stub.Records().SetRecNo(4);
    Trigger(*stub.Widget(), u"tbDelete");
    EXPECT_EQ(page.GetStubValue(0, rounding).ToString(), u"2:3"_s);
    EXPECT_EQ(page.GetStubValue(3, rounding).ToString(), u"4+5"_s);
    EXPECT_EQ(page.Page()->TableRowCount, 6);
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(FixedEditTest, TheCheckMarksEveryRowOfTheTotalsAndItsFaults) {
    window->Files().OpenFiles(SourcePath(u"samples/budget.sts"_s), false);
    Settle();
    window->ActivatePage(*window->FindPageWindow(0));
    TStaticTmpEditor& page = Page();
    const int rounding = page.RoundingColumn();
    page.SetStubValue(5, rounding, u"4:5"_s);
    page.SetStubValue(2, rounding, u"1+9"_s);
    Trigger(page, u"tbCheckRows");
    EXPECT_TRUE(page.MarksShown());
    const auto& marks = page.Marks();
    ASSERT_EQ(marks.size(), 6u);
    EXPECT_EQ(marks[0].text, u""_s);
    EXPECT_EQ(marks[0].depth, 1);
    EXPECT_EQ(marks[1].parent, 0);
    EXPECT_EQ(marks[1].depth, -1);
    EXPECT_EQ(marks[3].depth, 2) << "a total of totals hangs below its parent";
    EXPECT_THAT(marks[5].text, HasText(u"Строка 5 ссылается сама на себя"_s))
        << "a range that covers the row itself";
    EXPECT_THAT(marks[2].text, HasText(u"Строка 9 выходит за пределы диапазона"_s));
    EXPECT_EQ(marks[4].parent, 3);

    page.Stub().Records().SetRecNo(6);
    QList<int> images;
    QString hint;
    Fire(page.Stub().Grid().OnGetImageIndex, images, hint);
    EXPECT_EQ(images, QList<int>{2});
    EXPECT_THAT(hint, HasText(u"ссылается сама на себя"_s));
    Trigger(*page.Stub().Widget(), u"tbAdd");
    EXPECT_FALSE(page.MarksShown()) << "a new row hides the marks";
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST(RowsDialog, TheTickedRowsMakeACompactExpression) {
    const struct {
        std::vector<int> signs;
        QString expression;
    } cases[] = {
        {{1, 1, 0, -1, -1, -1, 1}, u"0:1-3:5+6"_s},
        {{0, 0, 0, 0, 0, 0, -1}, u"-6"_s},
        {{0, 0, 1, 1, 1, 0, 0}, u"2:4"_s},
        {{0, 0, 1, 0, 1}, u"2+4"_s},
        {{0, 0, 0}, u""_s},
    };
    for (const auto& each : cases)
        EXPECT_EQ(BuildRowsExpression(each.signs), each.expression);
}

TEST_F(FixedEditTest, ATotalIsBuiltInTheRowsDialog) {
    window->Files().OpenFiles(SourcePath(u"samples/budget.sts"_s), false);
    Settle();
    window->ActivatePage(*window->FindPageWindow(0));
    TStaticTmpEditor& page = Page();
    const int rounding = page.RoundingColumn();
    page.SetStubValue(0, rounding, QString());
    page.Stub().Records().SetRecNo(1);
    dialogs.Handle([](QWidget& dialog) {
        auto& rows = Find<QTableWidget>(dialog, u"cgRound");
        EXPECT_EQ(rows.item(0, 1)->flags(), Qt::NoItemFlags) << "the row itself";
        EXPECT_EQ(rows.item(4, 1)->flags(), Qt::NoItemFlags) << "used by row 3";
        rows.item(1, 1)->setCheckState(Qt::Checked);
        rows.item(2, 2)->setCheckState(Qt::Checked);
        rows.item(2, 1)->setCheckState(Qt::Checked);
        rows.item(3, 2)->setCheckState(Qt::Checked);
        EXPECT_EQ(rows.item(2, 2)->checkState(), Qt::Unchecked) << "plus clears minus";
        EXPECT_EQ(rows.item(2, 3)->foreground().color(), QColor(Qt::red));
        EXPECT_EQ(rows.item(3, 3)->foreground().color(), QColor(Qt::blue));
        EXPECT_TRUE(rows.item(3, 3)->font().bold());
        rows.item(5, 2)->setCheckState(Qt::Checked);
        rows.item(5, 2)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(rows.item(5, 3)->foreground(), QBrush()) << "an unticked row is plain again";
        EXPECT_FALSE(rows.item(5, 3)->font().bold());
        dynamic_cast<QDialog&>(dialog).accept();
    });
    page.EditRowExpression();
    EXPECT_EQ(page.GetStubValue(0, rounding).ToString(), u"1:2-3"_s);

    dialogs.Handle([](QWidget& dialog) {
        auto& rows = Find<QTableWidget>(dialog, u"cgRound");
        EXPECT_EQ(rows.item(1, 3)->foreground().color(), QColor(Qt::red)) << "ticked on opening";
        EXPECT_EQ(rows.item(3, 3)->foreground().color(), QColor(Qt::blue));
        EXPECT_TRUE(rows.item(0, 3)->font().bold()) << "the row itself";
        dynamic_cast<QDialog&>(dialog).reject();
    });
    page.EditRowExpression();
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(FixedEditTest, TheStructureShowsTotalsAboveTheRowsTheySum) {
    window->Files().OpenFiles(SourcePath(u"samples/budget.sts"_s), false);
    Settle();
    window->ActivatePage(*window->FindPageWindow(0));
    dialogs.Handle([](QWidget& dialog) {
        auto& tree = Find<QTreeWidget>(dialog, u"cgTree");
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* total = tree.topLevelItem(0);
        EXPECT_EQ(total->text(1), u"Всего доходов"_s);
        ASSERT_EQ(total->childCount(), 3);
        EXPECT_EQ(total->child(2)->text(0), u"3"_s);
        EXPECT_EQ(total->child(2)->childCount(), 2) << "a total of totals";
        dynamic_cast<QDialog&>(dialog).reject();
    });
    Trigger(Page(), u"tbShowStructure");
    EXPECT_FALSE(Page().MarksShown()) << "the structure does not show the check's marks";
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(FixedEditTest, TheStandardColumnsOfAMultiRowPageAreAddedOnce) {
    NewPage(2);
    Page().Page()->MultiRowReport = true;
    Page().RebuildStub();
    window->SetModified(false);
    Page().SetModified(false);
    Trigger(Page(), u"tbStandardColumns");
    const Ref<ITableInfoX> table = Page().Page()->Table();
    EXPECT_EQ(table->Count(), 6) << "the page had its rounding column already";
    EXPECT_TRUE(table->Find(u"Опции"_s)->Hidden());
    const QFontMetrics metrics = Page().StubGrid().fontMetrics();
    EXPECT_GT(Page().Stub().GetColumn(table->IndexOf(u"Опции"_s))->Width(),
              metrics.horizontalAdvance(u"постоянно,пропустить"_s))
        << "a list of two options shows whole";
    EXPECT_EQ(Page().GetStubValue(1, 0).ToString(), u"Статья 1"_s);
    EXPECT_TRUE(window->Modified());
    Page().ColumnControl()->ApplyUpdates();
    EXPECT_EQ(Page().Page()->Table()->Count(), 6) << "the column control knows them";
    Trigger(Page(), u"tbStandardColumns");
    EXPECT_EQ(Page().Page()->Table()->Count(), 6);
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(FixedEditTest, TheMacroButtonsDialogWritesTheListOnOkOnly) {
    const QString file = templates::MacroListFileName();
    QFile::remove(file);
    window->Commands().RebuildMacroButtons();
    EXPECT_FALSE(Find<QToolBar>(*window, u"tbCustom").isVisible()) << "no macro, no band";
    dialogs.Handle([&](QWidget& dialog) {
        TCoolGrid& rows = Find<TCoolGrid>(dialog, u"cgMacros");
        Press(rows, u"Insert");
        Cell(rows, 0, u"FILENAME").Enter(u"Отчеты/итоги.txt");
        Cell(rows, 0, u"HINT").Enter(u"Итоги");
        dialogs.PickMenuItem(u"3"_s);
        Cell(rows, 0, u"IMAGEINDEX").ClickEllipsis();
        Trigger(dialog, u"btnOk");
    });
    window->Commands().MacrosMenuItemClick();
    templates::TMacroList saved;
    saved.Load(file);
    ASSERT_EQ(saved.Variables()->Count(), 1);
    EXPECT_EQ(saved.Variables()->NameAt(0), u"_001"_s);
    const auto button = As<IVariables>(saved.Variables()->ValueAt(0).ToObject());
    EXPECT_EQ(button->Value(u"Script"_s).ToString(), u"Отчеты/итоги.ulx"_s);
    EXPECT_EQ(button->Value(u"Image"_s).ToInt(), 3) << "the picture chosen in the menu";
    EXPECT_EQ(button->Value(u"order"_s).ToInt(), 1);
    QToolBar& bar = Find<QToolBar>(*window, u"tbCustom");
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_EQ(bar.actions()[0]->toolTip(), u"Итоги"_s);
    EXPECT_TRUE(bar.isVisible());

    dialogs.Handle([&](QWidget& dialog) {
        dialogs.Answer(Button::Yes, u"Удалить запись?"_s);
        Trigger(dialog, u"nbDelete");
        Trigger(dialog, u"btnCancel");
    });
    window->Commands().MacrosMenuItemClick();
    saved.Load(file);
    EXPECT_EQ(saved.Variables()->Count(), 1) << "Отмена writes nothing";
    QFile::remove(file);
}

} // namespace
} // namespace tessara::fixededit

namespace tessara::fixededit {
namespace {

TEST_F(FixedEditTest, TheStubMatrixShowsItsWholeToolBar) {
    NewPage(3);
    Settle();
    QToolBar& bar = Page().Stub().ToolBar();
    EXPECT_GE(bar.height(), bar.sizeHint().height()) << "no button waits in the overflow";
    EXPECT_TRUE(
        bar.widgetForAction(Page().findChild<QAction*>(u"tbStandardColumns"_s))->isVisible());
}

TEST_F(FixedEditTest, WritingTheMacroCopyLeavesTheModifiedMarkAsItWas) {
    NewPage(2);
    for (const bool modified : {true, false}) {
        window->SetModified(modified);
        const QString copy = TempPath(u"kittmp00.kit"_s);
        window->Commands().WriteCopy(copy);
        EXPECT_EQ(window->Modified(), modified);
        EXPECT_TRUE(FileExists(copy));
        EXPECT_NE(window->FileName(), copy) << "the window keeps its own file";
        QFile::remove(copy);
    }
}

TEST_F(FixedEditTest, AnOpenThatFailsLeavesNoPageCommandEnabled) {
    EXPECT_FALSE(window->Action(u"tbSortPages")->isEnabled()) << "no page to put in order";
    NewPage(3);
    EXPECT_TRUE(window->Action(u"tbSortPages")->isEnabled());
    ASSERT_TRUE(window->Action(u"tbDynamic")->isEnabled());
    const QString damaged = TempPath(u"испорчен.sts"_s);
    QByteArray text = ReadFile(WriteTemplate(3));
    text.truncate(text.size() / 2);
    SaveFile(damaged, text);
    EXPECT_THROW(window->Files().OpenFiles(damaged, false), Exception);
    EXPECT_TRUE(window->PageWindows().isEmpty());
    for (const QStringView name :
         {u"tbDynamic", u"miSave", u"miRefresh", u"tbCheck", u"tbSortPages"})
        EXPECT_FALSE(window->Action(name)->isEnabled()) << name.toString().toStdString();
}

TEST_F(FixedEditTest, AMacroThatCannotRunLeavesTheTemplateUnmodified) {
    const auto removeList = qScopeGuard([] { QFile::remove(templates::MacroListFileName()); });
    OpenWithMacroButton(u"нет такого %1.ulx"_s.arg(QCoreApplication::applicationPid()),
                        u"Пропавший макрос"_s);
    QToolBar& bar = Find<QToolBar>(*window, u"tbCustom");
    ASSERT_EQ(bar.actions().size(), 1);
    dialogs.ExpectMessage(u"не выполнен"_s);
    bar.actions()[0]->trigger();
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(window->Modified());
    EXPECT_FALSE(window->windowTitle().contains(u'*')) << window->windowTitle().toStdString();
}

TEST_F(FixedEditTest, ASaveWithoutEditsWritesWhatWasRead) {
    for (const QString& sample : {u"budget.sts"_s}) {
        const QString path = TempPath(sample);
        ASSERT_TRUE(QFile::copy(SourcePath(u"samples/"_s + sample), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window->Files().OpenFiles(path, false);
        Settle();
        ASSERT_FALSE(window->Modified()) << sample.toStdString();
        Trigger(*window, u"miSave");
        Settle();
        EXPECT_EQ(SavedDifference(ReadFile(SourcePath(u"samples/"_s + sample)), ReadFile(path)),
                  QString())
            << sample.toStdString();
    }
}

} // namespace
} // namespace tessara::fixededit
