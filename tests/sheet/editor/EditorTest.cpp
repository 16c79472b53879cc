#include "editors/assetedit/server/TextModule.h"
#include "platform/api/ReportColumns.h"
#include "platform/com/Activation.h"
#include "platform/com/Peers.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/print/Printers.h"
#include "platform/ui/DesktopSession.h"
#include "platform/workbook/carrier/Spreadsheet.h"
#include "sheet/editor/SheetCommands.h"
#include "sheet/editor/SheetExternal.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetOptions.h"
#include "sheet/editor/SheetPreview.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/F1Tools.h"
#include "support/OfficeDesktop.h"
#include "support/PdfReading.h"
#include "support/Processes.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"
#include "support/XServer.h"
#include "support/grid/GridDriver.h"
#include "templates/OpenOfficeCalc.h"
#include "templates/RecentFiles.h"
#include "templates/SheetRoundTrip.h"
#include "templates/model/StaticTemplate.h"
#include "templates/model/TemplateList.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <csignal>

namespace tessara::sheet {
namespace {

using namespace tessara::test;

class EditorTest : public WindowTest {
protected:
    EditorTest() {
        window = std::make_unique<TSheetMainForm>();
        window->show();
        Activate(*window);
    }
    ~EditorTest() override {
        dialogs.CancelAll();
        for (TSheetTmpEditor* page : window->TemplateWindows())
            page->SetModified(false);
        window.reset();
    }

    TSheetTmpEditor& OpenClm() {
        window->OpenFile(SourcePath(u"samples/main.clm"_s), false);
        Settle();
        return *window->ActiveWindow();
    }

    /// A page from main.clm (five columns) with a title, captions and a table in row 5 from B.
    TSheetTmpEditor& LayOutPage() {
        TSheetTmpEditor& page = OpenClm();
        const Ref<IF1Book>& book = page.Book();
        book->SetText(1, 2, u"Отчет за <Период:Начало>"_s);
        book->SetText(4, 2, u"Счет"_s);
        book->SetText(5, 2, u"10"_s);
        book->SetText(5, 3, u"20"_s);
        book->SetFormula(5, 4, u"B5*C5"_s);
        book->SetSelection(5, 2, 5, 4);
        dialogs.Answer(Button::Yes, u"Задать ячейку таблицы?"_s)
            .Answer(Button::Ok, u"Область таблицы : $B$5:$F$5"_s);
        page.Commands().tbTableClick();
        EXPECT_TRUE(dialogs.IsDone());
        return page;
    }

    TSandbox sandbox;
    std::unique_ptr<TSheetMainForm> window;
};

TEST_F(EditorTest, APageFromColumnSettingsIsSavedAndReopenedWhole) {
    TSheetTmpEditor& page = LayOutPage();
    EXPECT_TRUE(page.windowTitle().startsWith(u"Шаблон_"));
    EXPECT_EQ(page.Book()->SheetName(1), u"Новый");
    EXPECT_TRUE(page.IsModified());
    page.Book()->SetColWidth(3, 3000);
    const QString path = TempPath(u"report.xlc"_s);
    dialogs.ChooseFile(path);
    EXPECT_TRUE(window->miSaveClick());
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(page.FileName(), path);

    TSheetMainForm again;
    again.OpenFile(path, false);
    TSheetTmpEditor& back = *again.ActiveWindow();
    EXPECT_EQ(back.Book()->Text(1, 2), u"Отчет за <Период:Начало>");
    EXPECT_EQ(back.Book()->Formula(5, 4), u"B5*C5");
    EXPECT_EQ(back.Book()->ColWidth(3), 3000);
    EXPECT_EQ(back.Page()->Row, 5);
    EXPECT_EQ(back.Page()->LeftCol, 2);
    EXPECT_EQ(back.Page()->Table()->Count(), page.Page()->Table()->Count());
    EXPECT_EQ(again.RecentFiles().Files().value(0), path);
    EXPECT_FALSE(back.IsModified());
}

TEST_F(EditorTest, TheTableCellAndTheCopyAreaRefuseAreasWithoutARowAbove) {
    TSheetTmpEditor& page = OpenClm();
    page.Book()->SetSelection(1, 2, 1, 4);
    dialogs.Answer(Button::Yes).Answer(Button::Ok, u"Область задана неправильно"_s);
    Trigger(page, u"tbTable");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(page.Page()->Row, 2);

    page.Book()->SetSelection(2, 1, 4, 1); // starts in the table row
    dialogs.ExpectMessage(u"Область задана неправильно"_s);
    Trigger(page, u"tbCopyRect");
    EXPECT_TRUE(dialogs.IsDone());

    page.Book()->SetSelection(1, 1, 1, 1);
    dialogs.ExpectMessage(u"Нельзя удалять единственную строку над таблицей"_s);
    Trigger(page, u"tbDelRow");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(EditorTest, MovingAColumnMovesItsSheetColumnAndSwappingUndoesIt) {
    TSheetTmpEditor& page = LayOutPage();
    dialogs.Answer(Button::No, u"Переместить весь столбец?"_s);
    page.Commands().MoveColumn(0, 1);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(page.Book()->Text(5, 2), u"20");
    EXPECT_EQ(page.Book()->Formula(5, 4), u"C5*B5");
    Trigger(page, u"tbExchange");
    EXPECT_EQ(page.Book()->Text(5, 2), u"10");
    EXPECT_EQ(page.Book()->Formula(5, 4), u"B5*C5");

    // With the title above, a new column asks; "Нет" moves the table's cells alone.
    const int width = page.Book()->ColWidth(2);
    bool accept = false;
    dialogs.Answer(Button::No, u"Вставить столбец?"_s);
    page.Commands().InsertColumn(0, accept);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(accept);
    EXPECT_EQ(page.Book()->Text(5, 3), u"10");
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за <Период:Начало>");
    EXPECT_EQ(page.Book()->ColWidth(3), width);

    // Deleted again with "Нет", the table's cells come back and the widths follow them left.
    page.Book()->SetColWidth(3, width + 500);
    dialogs.Answer(Button::No, u"Удалить весь столбец?"_s);
    page.Commands().DeleteColumn(0);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(page.Book()->Text(5, 2), u"10");
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за <Период:Начало>");
    EXPECT_EQ(page.Book()->ColWidth(2), width + 500);
}

TEST_F(EditorTest, AMissingOrDamagedFileOpensNothing) {
    const QString missing = TempPath(u"нет.xlc"_s);
    EXPECT_THAT(ErrorOf([&] { window->OpenFile(missing, false); }), HasText(u"\"не найден"_s));
    EXPECT_TRUE(window->TemplateWindows().isEmpty());
    EXPECT_TRUE(window->RecentFiles().Files().isEmpty());
    const QString damaged = WriteTempFile(u"плохой.xlc"_s, "<Templates><Template");
    EXPECT_FALSE(ErrorOf([&] { window->OpenFile(damaged, false); }).isEmpty());
    EXPECT_TRUE(window->TemplateWindows().isEmpty());
}

// The page's PDF file passes the readers, gives back what was printed in every script, with
// every font embedded with its characters, and bears the template's name.
TEST_F(EditorTest, ThePagesPdfFileReadsAsPrintedAndBearsTheTemplatesName) {
    print::SetCurrentPrinterName(print::PdfPrinterName());
    TSheetTmpEditor& page = LayOutPage();
    dialogs.ChooseFile(TempPath(u"отчёт.xlc"_s));
    ASSERT_TRUE(window->miSaveClick());
    const QStringList samples = ScriptSamples();
    for (int row = 0; row < samples.size(); ++row)
        page.Book()->SetText(7 + row, 2, samples[row]);
    Trigger(page, u"tbPreview");
    Settle();
    const QString pdf = TempPath(u"лист отчёта.pdf"_s);
    dialogs.Handle([](QWidget& setup) { dynamic_cast<QDialog&>(setup).accept(); }).ChooseFile(pdf);
    Trigger(page, u"acPrint");
    ASSERT_TRUE(dialogs.IsDone());
    ExpectReadsAsPrinted(pdf, u"отчёт.xlc"_s);
}

TEST_F(EditorTest, ThePdfFileIsProposedUnderTheTemplatesNameBesideIt) {
    print::SetCurrentPrinterName(print::PdfPrinterName());
    TSheetTmpEditor& page = LayOutPage();
    ForceDirectories(TempPath(u"отчеты/"_s));
    const QString path = TempPath(u"отчеты/отчёт.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    Trigger(page, u"tbPreview");
    Settle();
    QString proposed;
    dialogs.Handle([](QWidget& setup) { dynamic_cast<QDialog&>(setup).accept(); })
        .Handle([&](QWidget& shown) {
            auto& files = dynamic_cast<QFileDialog&>(shown);
            proposed = files.selectedFiles().value(0);
            files.reject();
        });
    Trigger(page, u"acPrint");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(proposed, TempPath(u"отчеты/отчёт.pdf"_s));
}

TEST_F(EditorTest, ThePreviewCoversThePageUntilItsCloseOrTheWindowsClose) {
    TSheetTmpEditor& page = LayOutPage();
    for (int row = 6; row <= 300; ++row)
        page.Book()->SetText(row, 2, u"Строка"_s);
    auto& cover = *page.findChild<QStackedWidget*>(u"pnlCover"_s);
    Trigger(page, u"tbPreview");
    Settle();
    ASSERT_EQ(cover.currentWidget()->objectName(), u"pnlPreview");
    auto* count = page.findChild<QLabel*>(u"lbPageCount"_s);
    ASSERT_NE(count, nullptr);
    EXPECT_NE(count->text().trimmed(), u"из 1");

    // Its own close ends the preview whole: nothing is left hidden behind the page.
    Trigger(page, u"acClose");
    Settle();
    EXPECT_EQ(cover.currentWidget()->objectName(), u"pnlWP");
    EXPECT_EQ(page.findChild<QWidget*>(u"PreviewHost"_s), nullptr);

    // Closing the window while previewing ends only the preview; closing again asks.
    Trigger(page, u"tbPreview");
    Settle();
    ASSERT_TRUE(page.Preview().IsShown());
    page.parentWidget()->close();
    Settle();
    EXPECT_FALSE(page.Preview().IsShown());
    EXPECT_EQ(window->TemplateWindows().size(), 1);
    dialogs.Answer(Button::No, u"Сохранить изменения"_s);
    page.parentWidget()->close();
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->TemplateWindows().empty());
}

/// The sheet goes to the user's spreadsheet program: no office's automation is on the search path.
class ProgramEditTest : public EditorTest {
protected:
    ProgramEditTest() { UseProgram(u"/bin/true"_s); }

    static void UseProgram(const QString& program) {
        TSettings(u"Software\\tovena\\Tessara\\Spreadsheet"_s).WriteString(u"Program"_s, program);
    }
    static templates::TSheetRoundTrip& RoundTrip(TSheetTmpEditor& page) {
        return page.External().RoundTrip();
    }
    /// What the user does in his program: B1 changed and the book saved.
    static void EditAndSave(TSheetTmpEditor& page, const QString& text) {
        const Ref<IF1Book> book = CreateF1Book();
        book->ReadFile(RoundTrip(page).FileName());
        book->SetText(1, 2, text);
        book->WriteFile(RoundTrip(page).FileName());
    }
    static QString Shown(TSheetTmpEditor& page) {
        return page.findChild<QStackedWidget*>(u"pnlCover"_s)->currentWidget()->objectName();
    }
    /// "Редактировать в Excel" tells `message` and starts nothing.
    void ExpectRefusal(TSheetTmpEditor& page, const QString& message) {
        dialogs.ExpectMessage(message);
        Trigger(page, u"tbExcel");
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_FALSE(RoundTrip(page).Running());
        EXPECT_EQ(Shown(page), u"pnlWP");
    }

private:
    const TWithoutOffice m_withoutOffice;
};

TEST_F(ProgramEditTest, TheSheetComesBackFromTheProgramAsARearrangementThatCanBeUndone) {
    TSheetTmpEditor& page = LayOutPage();
    page.SetModified(false);
    Trigger(page, u"tbExcel");
    ASSERT_TRUE(RoundTrip(page).Running());
    EXPECT_FALSE(RoundTrip(page).Automated());
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"в отдельном окне"))
        << "without the office the sheet cannot show inside the page";
    EXPECT_EQ(Shown(page), u"pnlPreview") << "the notice covers the page";
    EXPECT_TRUE(RoundTrip(page).isVisible());
    const QString file = RoundTrip(page).FileName();
    EXPECT_NE(ExtractFilePath(file), ExtractFilePath(TempPath(u"x"_s)));
    EditAndSave(page, u"Отчет за год"_s);

    // Saving takes the sheet back and lets the edit go on.
    page.StoreToTemplate(page.Page());
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за год");
    EXPECT_TRUE(RoundTrip(page).Running());
    EditAndSave(page, u"Отчет за квартал"_s);
    Click(*page.findChild<QPushButton*>(u"btnFinishSheet"_s), {5, 5});
    EXPECT_FALSE(RoundTrip(page).Running());
    EXPECT_FALSE(QFileInfo::exists(ExtractFilePath(file))) << "the folder goes with the edit";
    EXPECT_EQ(Shown(page), u"pnlWP");
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за квартал");
    EXPECT_EQ(page.Book()->Formula(5, 4), u"B5*C5");
    EXPECT_TRUE(page.windowTitle().endsWith(u'*'));
    Trigger(page, u"tbExchange");
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за год");

    // Closing the window during an edit takes the sheet back and keeps the window.
    Trigger(page, u"tbExcel");
    EditAndSave(page, u"Отчет за месяц"_s);
    page.parentWidget()->close();
    Settle();
    EXPECT_EQ(window->TemplateWindows().size(), 1);
    EXPECT_FALSE(RoundTrip(page).Running());
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за месяц");

    // "Закрыть все" during an edit of a saved page takes the sheet back and asks first.
    page.SetModified(false);
    Trigger(page, u"tbExcel");
    EditAndSave(page, u"Отчет за день"_s);
    dialogs.Answer(Button::Cancel, u"Сохранить изменения"_s);
    EXPECT_FALSE(window->miCloseAllClick());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за день");
}

TEST_F(ProgramEditTest, TheNoticeNamesTheProgramThatTheSettingsStart) {
    const QString program = TempPath(u"bin/gnumeric"_s);
    ForceDirectories(ExtractFilePath(program));
    SaveFile(program, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    UseProgram(program);
    TSheetTmpEditor& page = LayOutPage();
    Trigger(page, u"tbExcel");
    ASSERT_TRUE(RoundTrip(page).Running());
    const QString notice = RoundTrip(page).findChild<QLabel*>(u"lblSheetNotice"_s)->text();
    EXPECT_TRUE(notice.startsWith(u"Лист открыт в gnumeric."_s)) << notice.toStdString();
    Click(*page.findChild<QPushButton*>(u"btnFinishSheet"_s), {5, 5});
    // With no setting the desktop's program starts, and is named so.
    UseProgram({});
    EXPECT_EQ(SpreadsheetProgramName(), u"LibreOffice Calc");
}

TEST_F(ProgramEditTest, AnUnreadableFileIsKeptAndNamedAndAMissingProgramIsTold) {
    TSheetTmpEditor& page = LayOutPage();
    Trigger(page, u"tbExcel");
    const QString file = RoundTrip(page).FileName();
    SaveFile(file, "not a book");
    dialogs.ExpectMessage(file);
    Click(*page.findChild<QPushButton*>(u"btnFinishSheet"_s), {5, 5});
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(FileExists(file)) << "the edited file stays where the message says";
    EXPECT_EQ(ReadFile(file), "not a book") << "the conversion did not replace it";
    QFile::remove(file);
    QDir().rmdir(ExtractFilePath(file));
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за <Период:Начало>") << "the sheet is unchanged";
    EXPECT_EQ(Shown(page), u"pnlWP");

    UseProgram(u"нет-такой-программы"_s);
    ExpectRefusal(page, u"Для работы необходим Excel"_s);
}

/// The sheet goes to the real office, shown on a private X server.
class OfficeEditTest : public EditorTest {
protected:
    void SetUp() override {
        if (!desktop.Missing().isEmpty())
            GTEST_SKIP() << desktop.Missing().toStdString();
    }
    /// "Редактировать в Excel", then what the user does in the office's window: Python `code`
    /// with `document` bound to the book shown there.
    bool EditInOffice(TSheetTmpEditor& page, const QString& code) {
        Trigger(page, u"tbExcel");
        const templates::TSheetRoundTrip& roundTrip = page.External().RoundTrip();
        return roundTrip.Automated() && roundTrip.isVisible() &&
               desktop.Edit(roundTrip.Calc()->PipeName(), roundTrip.FileName(), code);
    }
    static void Finish(TSheetTmpEditor& page) {
        Click(*page.findChild<QPushButton*>(u"btnFinishSheet"_s), {5, 5});
    }

    const TOfficeDesktop desktop;
};

TEST_F(OfficeEditTest, AnEditInTheOfficeComesBackWithoutSavingThere) {
    TSheetTmpEditor& page = LayOutPage();
    page.SetModified(false);
    templates::TSheetRoundTrip& roundTrip = page.External().RoundTrip();
    // The user starts the edit and types into B1 in the office's window.
    const auto editB1 = [&](const QString& text) {
        return EditInOffice(
            page,
            u"document.getSheets().getByIndex(0).getCellByPosition(1, 0).setString('%1')"_s.arg(
                text));
    };
    ASSERT_TRUE(editB1(u"Отчет за год"_s));
    // The notice and the status line name the office that the automation started.
    const QString notice = roundTrip.findChild<QLabel*>(u"lblSheetNotice"_s)->text();
    EXPECT_TRUE(notice.startsWith(u"Лист открыт в LibreOffice Calc."_s)) << notice.toStdString();
    EXPECT_FALSE(notice.contains(u"Open Office"_s));
    // Off screen the office cannot draw inside the page, and the status line says so once.
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"в отдельном окне"));
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"LibreOffice Calc"));
    window->statusBar()->clearMessage();
    Finish(page);
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за год");
    EXPECT_EQ(page.Book()->Formula(5, 4), u"B5*C5");
    EXPECT_TRUE(page.windowTitle().endsWith(u'*'));
    Trigger(page, u"tbExchange");
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за <Период:Начало>");

    // Saving the page takes the sheet back and ends the edit in the office.
    ASSERT_TRUE(editB1(u"Отчет за месяц"_s));
    EXPECT_FALSE(window->statusBar()->currentMessage().contains(u"в отдельном окне"));
    page.StoreToTemplate(page.Page());
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_EQ(page.findChild<QStackedWidget*>(u"pnlCover"_s)->currentWidget()->objectName(),
              u"pnlWP");
    EXPECT_EQ(page.Page()->Book()->Text(1, 2), u"Отчет за месяц");
}

TEST_F(OfficeEditTest, ABookClosedInTheOfficeWithoutSavingIsTold) {
    TSheetTmpEditor& page = LayOutPage();
    page.SetModified(false);
    templates::TSheetRoundTrip& roundTrip = page.External().RoundTrip();
    // The user changes B1 and closes the book with "Don't Save".
    ASSERT_TRUE(EditInOffice(page, u"document.getSheets().getByIndex(0).getCellByPosition(1, 0)"
                                   u".setString('брошено')\ndocument.close(True)"_s));
    dialogs.ExpectMessage(u"изменения, сделанные в ней, не приняты"_s);
    Finish(page);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_EQ(page.Book()->Text(1, 2), u"Отчет за <Период:Начало>");
    EXPECT_FALSE(page.IsModified());
}

/// The office writes a merge's box onto every cell it covers and rounds the column widths.
TEST_F(OfficeEditTest, TheOfficeLeavesMergesWithoutInnerLinesAndWidthsAsTheyWere) {
    TSheetTmpEditor& page = LayOutPage();
    const Ref<IF1Book>& book = page.Book();
    book->SetSelection(1, 2, 1, 6);
    Ref<IF1CellFormat> format = book->CellFormat();
    format->SetMergeCells(true);
    book->SetCellFormat(format);
    book->SetBorders(2, -1, -1, -1, -1, 0, 0, F1ColorKeep, F1ColorKeep, F1ColorKeep, F1ColorKeep);
    const int widths[] = {1000, 2345, 3000, 1777, 4321, 640};
    for (int col = 1; col <= 6; ++col)
        book->SetColWidth(col, widths[col - 1]);
    // Only column F is widened in the office (to 5 cm).
    ASSERT_TRUE(EditInOffice(page, u"document.getSheets().getByIndex(0).getColumns().getByIndex(5)"
                                   u".Width = 5000"_s));
    Finish(page);
    ASSERT_FALSE(page.External().IsEditing());

    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(book->ColWidth(col), widths[col - 1]) << "column " << col;
    EXPECT_NEAR(book->ColWidth(6), 2835, 60) << "5 cm in twips";
    book->SetSelection(1, 2, 1, 2);
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    book->SelectionRange(1, row1, col1, row2, col2);
    EXPECT_EQ(col2, 6) << "the title is still merged";
    format = book->CellFormat();
    format->SetMergeCells(false);
    book->SetCellFormat(format);
    for (int col = 2; col <= 6; ++col) {
        book->SetSelection(1, col, 1, col);
        format = book->CellFormat();
        EXPECT_EQ(format->BorderStyle(F1Side::Left), col == 2 ? 2 : 0) << "column " << col;
        EXPECT_EQ(format->BorderStyle(F1Side::Right), col == 6 ? 2 : 0) << "column " << col;
        EXPECT_EQ(format->BorderStyle(F1Side::Top), 2) << "column " << col;
        EXPECT_EQ(format->BorderStyle(F1Side::Bottom), 2) << "column " << col;
    }
}

TEST_F(ProgramEditTest, AnOfficeThatCannotBeReachedIsTold) {
    if (QProcess::execute(u"/usr/bin/python3"_s, {u"-c"_s, u"import uno"_s}) != 0)
        GTEST_SKIP() << "no automation bridge for Python";
    // An office on the search path that ends at once, accepting nothing.
    const QString office = TempPath(u"bin/soffice"_s);
    ForceDirectories(ExtractFilePath(office));
    SaveFile(office, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(office, QFile::ReadOwner | QFile::ExeOwner);
    ExpectRefusal(LayOutPage(), u"Для работы необходим Open Office"_s);
}

TEST_F(EditorTest, DecliningTheReadOnlyQuestionKeepsFileAndMark) {
    TSheetTmpEditor& page = LayOutPage();
    const QString path = TempPath(u"ro.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    page.Book()->SetText(2, 2, u"правка"_s);
    Settle();
    QFile::setPermissions(path, QFile::ReadOwner);
    if (!IsReadOnlyFile(path))
        GTEST_SKIP() << "root may write anything";
    const QByteArray before = ReadFile(path);
    dialogs.Answer(Button::No, u"Хотите разрешить запись?"_s);
    EXPECT_FALSE(window->miSaveClick());
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(page.windowTitle().endsWith(u'*'));
    // Closing asks, and a declined save keeps the window.
    dialogs.Answer(Button::Yes, u"Сохранить изменения"_s).Answer(Button::No, u"разрешить"_s);
    EXPECT_FALSE(window->miCloseAllClick());
    EXPECT_EQ(window->TemplateWindows().size(), 1);
}

TEST_F(EditorTest, FileDialogsStartBesideTheOpenTemplate) {
    LayOutPage();
    ForceDirectories(TempPath(u"отчеты/"_s));
    const QString path = TempPath(u"отчеты/report.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    QString shown;
    for (QStringView command : {u"miOpen", u"miSavePackage"}) {
        dialogs.NoteFolder(shown);
        Trigger(*window, command);
        EXPECT_EQ(shown, QFileInfo(path).absolutePath()) << command.toString().toStdString();
    }
}

TEST_F(EditorTest, APackageOpensWholeAndSavesBack) {
    TSheetTmpEditor& first = LayOutPage();
    dialogs.ChooseFile(TempPath(u"first.xlc"_s));
    ASSERT_TRUE(window->miSaveClick());
    window->OpenFile(SourcePath(u"samples/main.clm"_s), true);
    TSheetTmpEditor& second = *window->ActiveWindow();
    ASSERT_NE(&first, &second);
    dialogs.ChooseFile(TempPath(u"second.xlc"_s));
    ASSERT_TRUE(window->miSaveClick());
    const QString package = TempPath(u"pair.xlp"_s);
    dialogs.ChooseFile(package);
    ASSERT_TRUE(window->miSavePackageClick());
    ASSERT_TRUE(window->miCloseAllClick());

    window->OpenFile(package, false);
    ASSERT_EQ(window->TemplateWindows().size(), 2);
    EXPECT_EQ(window->PackageFileName(), package);
    TSheetTmpEditor& page = *window->TemplateWindows().first();
    EXPECT_EQ(page.FileName(), TempPath(u"first.xlc"_s));
    page.Book()->SetText(9, 2, u"Подпись"_s);
    Settle();
    window->Activate(page);
    ASSERT_TRUE(window->miSaveClick());
    ASSERT_TRUE(window->miCloseAllClick());
    window->OpenFile(package, false);
    EXPECT_EQ(window->TemplateWindows().first()->Book()->Text(9, 2), u"Подпись");

    const QString sts = TempPath(u"all.sts"_s);
    dialogs.ChooseFile(sts).ExpectMessage(u"Шаблонов экспортировано: 2\nФайл: \"%1\""_s.arg(sts));
    window->tbExportToSSClick();
    EXPECT_TRUE(dialogs.IsDone());
    templates::TStaticList list([](const Ref<IZorTemplate>& p) {
        return std::make_unique<templates::TStaticTemplate>(p, templates::TModelLevel::Belts);
    });
    list.LoadFromFile(sts);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
} // namespace tessara::sheet

namespace tessara::sheet {
namespace {

TEST_F(EditorTest, TheOptionsLimitTheirNumbersAndAreKept) {
    TSheetTmpEditor& page = LayOutPage();
    TSheetOptions& options = page.Options();
    options.Item(u"BeltMaxRowOnPage"_s)->EnterValue(u"99999"_s);
    EXPECT_EQ(options.Item(u"BeltMaxRowOnPage"_s)->Value(), u"65535");
    options.Item(u"TableRowCount"_s)->EnterValue(u"abc"_s);
    EXPECT_EQ(options.Item(u"TableRowCount"_s)->Value(), u"1");
    options.Item(u"UpRow"_s)->EnterValue(u"-3"_s);
    EXPECT_EQ(page.Page()->CopyTopRow, 0);
    TProperty& scale = *options.Item(u"AutoScale"_s);
    scale.ApplyCheckState(mcsHorizontal);
    dialogs.Enter(u"3"_s);
    scale.ChooseListItem(scale.PickList(), 4);
    EXPECT_EQ(scale.Value(), u"на трех  страницах") << "one to four pages show their list entry";
    dialogs.Enter(u"0"_s);
    scale.ChooseListItem(scale.PickList(), 4);
    EXPECT_EQ(page.Page()->ScalePages, 3) << "no positive number changes nothing";
    dialogs.Enter(u"7"_s);
    scale.ChooseListItem(scale.PickList(), 4);
    EXPECT_EQ(scale.Value(), u"На 7 страницах");
    options.Item(u"HideData"_s)->ApplyCheckState(mcsChecked);

    const QString path = TempPath(u"options.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    TSheetMainForm again;
    again.OpenFile(path, false);
    TSheetOptions& back = again.ActiveWindow()->Options();
    EXPECT_EQ(back.Item(u"BeltMaxRowOnPage"_s)->Value(), u"65535");
    EXPECT_EQ(back.Item(u"AutoScale"_s)->Value(), u"На 7 страницах");
    EXPECT_TRUE(back.Item(u"HideData"_s)->Checked());
    EXPECT_EQ(again.ActiveWindow()->Page()->CopyTopRow, 0);
}

} // namespace
} // namespace tessara::sheet

namespace tessara::sheet {
namespace {

/// A host's template, kept as text.
class THostModule : public TInterfacedObject<ITemplatesTextModule> {
public:
    THostModule(QString text, QString caption)
        : m_text(std::move(text)), m_caption(std::move(caption)) {}
    QString Text() override { return m_text; }
    void SetText(const QString&) override { ADD_FAILURE() << "Editor never writes the text"; }
    QString Caption() override { return m_caption; }
    void SetCaption(const QString&) override {}
    bool ReadOnly() override { return false; }
    void SetReadOnly(bool) override {}

private:
    QString m_text;
    QString m_caption;
};

TEST_F(EditorTest, AHostsTemplateSavesToThePackageItsCaptionNames) {
    const Ref templates = templates::CreateTemplates();
    templates->LoadFromFile(SourcePath(u"samples/pair.xlp"_s));
    const QString package = TempPath(u"host/pair.xlp"_s);
    ForceDirectories(ExtractFilePath(package));
    const auto module = MakeRef<THostModule>(templates->Text(), package);
    ASSERT_TRUE(window->AttachModule(module));
    ASSERT_EQ(window->TemplateWindows().size(), 2);
    EXPECT_EQ(window->PackageFileName(), package);
    TSheetTmpEditor& page = *window->TemplateWindows().first();
    EXPECT_EQ(page.FileName(), ExtractFilePath(package) + u"register.xlc"_s);
    page.Book()->SetText(12, 2, u"Правка"_s);
    Settle();
    window->Activate(page);
    ASSERT_TRUE(window->miSaveClick());
    templates::TCustomTemplateList saved(TXLSTemplate::PageClass());
    saved.LoadFromFile(package);
    ASSERT_EQ(saved.Count(), 2);
    EXPECT_EQ(static_cast<TXLSTemplate*>(saved.GetTemplate(0))->Book()->Text(12, 2), u"Правка");

    page.Book()->SetText(13, 2, u"Еще"_s);
    Settle();
    // The host asks before it lets go: Cancel keeps the edits.
    dialogs.Answer(Button::Cancel, u"Сохранить изменения в шаблоне?"_s);
    EXPECT_FALSE(window->QueryCloseModule());
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(window->AttachModule(nullptr)) << "a release closes the pages unasked";
    Settle();
    EXPECT_TRUE(window->TemplateWindows().isEmpty());
}

TEST_F(EditorTest, AFormulaColumnKnowsTheColumnsItsCellRefersTo) {
    TSheetTmpEditor& page = LayOutPage();
    // The second column becomes a formula column; its table-row cell is C5.
    page.Page()->Table()->Item(1)->SetKind(ColumnKind::Formula);
    page.Control()->SetZorTemplate(page.Page()->Page());
    page.Book()->SetFormula(5, 3, u"B5*2+$F$5+B9"_s);
    page.Control()->ApplyUpdates();
    const Ref<IColumnInfoX> column = page.Page()->Table()->Item(1);
    ASSERT_EQ(column->Kind(), ColumnKind::Formula);
    const auto columns = page.Page()->Table()->Items();
    EXPECT_EQ(column->Properties()->Value(u"_References"_s).ToString(),
              ToCommaText({columns[0]->Name(), columns[4]->Name()}))
        << "B9 lies outside the table row";
}

TEST_F(EditorTest, TheWindowMenuTilesAndListsThePages) {
    TSheetTmpEditor& first = OpenClm();
    window->OpenFile(SourcePath(u"samples/main.clm"_s), true);
    TSheetTmpEditor& second = *window->ActiveWindow();
    ASSERT_NE(&first, &second);
    Trigger(*window, u"miTileVertical");
    const QRect left = first.parentWidget()->geometry();
    const QRect right = second.parentWidget()->geometry();
    EXPECT_EQ(left.height(), right.height());
    EXPECT_LE(left.right(), right.left()) << "side by side";
    Trigger(*window, u"miTileHorizontal");
    EXPECT_LE(first.parentWidget()->geometry().bottom(), second.parentWidget()->geometry().top())
        << "one above the other";

    auto* menu = window->findChild<QMenu*>(u"miWindow"_s);
    ASSERT_TRUE(menu);
    Q_EMIT menu->aboutToShow();
    QAction* item = nullptr;
    for (QAction* each : menu->actions())
        if (each->text().endsWith(first.windowTitle()))
            item = each;
    ASSERT_TRUE(item) << "the menu lists the open pages";
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    Settle();
    EXPECT_EQ(window->ActiveWindow(), &first);
}

TEST_F(EditorTest, TheFloatingSettingsLeaveTheSheetToolsInSight) {
    window->resize(1200, 800);
    TSheetTmpEditor& page = LayOutPage();
    Trigger(*window, u"miParams");
    Settle();
    auto* params = window->findChild<QWidget*>(u"TmplParamsDlg"_s);
    ASSERT_TRUE(params && params->isVisible());
    EXPECT_TRUE(params->isAncestorOf(page.ParamsPanel()));
    const QWidget* tools = page.Commands().ToolBar()->parentWidget();
    const QRect toolsOnScreen(tools->mapToGlobal(QPoint(0, 0)), tools->size());
    EXPECT_FALSE(params->frameGeometry().intersects(toolsOnScreen));
    EXPECT_TRUE(params->screen()->availableGeometry().contains(params->frameGeometry()));
}

TEST_F(EditorTest, TheSettingsShowTheTableAsARowAddedBelowItMovesIt) {
    TSheetTmpEditor& page = LayOutPage();
    Trigger(*window, u"miParams");
    Settle();
    auto* inspector = page.ParamsPanel()->findChild<QAbstractScrollArea*>(u"ioOptions"_s);
    ASSERT_TRUE(inspector && inspector->isVisible());
    struct TPaints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    inspector->viewport()->installEventFilter(&paints);
    const int bottom = page.Page()->BottomRow;
    page.Book()->SetSelection(5, 2, 5, 2);
    Trigger(page, u"tbAddRow");
    Settle();
    EXPECT_EQ(page.Page()->BottomRow, bottom + 1);
    EXPECT_GT(paints.count, 0) << "the settings show the new copy area";
}

TEST_F(EditorTest, TheSamplesPassTheTemplateCheck) {
    // A first save of a sample must not meet the question about errors.
    for (const QString& sample : {u"samples/report.xlc"_s, u"samples/pair.xlp"_s}) {
        window->OpenFile(SourcePath(sample), false);
        Settle();
        for (TSheetTmpEditor* page : window->TemplateWindows())
            EXPECT_EQ(page->Control()->CheckColumnsText(), QString())
                << sample.toStdString() << ": " << page->FileName().toStdString();
        ASSERT_TRUE(window->miCloseAllClick());
    }
}

TEST_F(EditorTest, TheColumnSettingsFileIsToldUnderEditorsTitle) {
    const QString clm = TempPath(u"settings.clm"_s);
    ASSERT_TRUE(QFile::copy(SourcePath(u"samples/main.clm"_s), clm));
    ASSERT_TRUE(QFile::copy(SourcePath(u"samples/base.clm"_s), TempPath(u"base.clm"_s)));
    window->OpenFile(clm, false);
    Settle();
    QString title, text;
    dialogs.Handle([&](QWidget& shown) {
        title = shown.windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(&shown))
            text = box->text();
        shown.close();
    });
    Trigger(*window, u"miShowClmFileName");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(title, u"Сообщение (отчеты)");
    EXPECT_TRUE(text.contains(u"settings.clm")) << text.toStdString();
}

} // namespace
} // namespace tessara::sheet

namespace tessara::sheet {
namespace {

// A host that ends while Editor shows its unmodified template takes the pages along, and the
// process is free to end: nothing asks the lost host anything.
TEST_F(EditorTest, AHostThatEndsWithNothingUnsavedTakesItsPagesAlong) {
    templates::TCustomEditorObj::SetWindow(window.get(), window.get());
    const Ref module = CreateObject<ITemplatesTextModule>(test::CLASS_TextModule);
    const Ref templates = templates::CreateTemplates();
    templates->LoadFromFile(SourcePath(u"samples/report.xlc"_s));
    module->SetText(templates->Text());
    module->SetCaption(TempPath(u"report.xlc"_s));
    Ref<IFixedEdit> editor = MakeRef<templates::TCustomEditorObj>();
    editor->Exec(module);
    ASSERT_EQ(window->TemplateWindows().size(), 1);

    const int host = ThreadIdOf(module);
    ASSERT_EQ(::kill(host, SIGKILL), 0);
    ASSERT_TRUE(EndsSoon(host));
    ASSERT_TRUE(WaitFor([&] { return IsPeerLost(module); }));
    editor = nullptr;
    templates::TCustomEditorObj::RunPending();
    EXPECT_TRUE(window->TemplateWindows().isEmpty());
    templates::TCustomEditorObj::SetWindow(nullptr, nullptr);
}

TEST_F(EditorTest, ANewPageSwitchesTheKeyboardToRussianWhenTheUserHasIt) {
    TXServer server;
    if (const std::string why = server.PrepareKeyboard(u"us,ru"_s); !why.empty())
        GTEST_SKIP() << why;
    ASSERT_EQ(ActiveXkbLayout(), u"us");
    OpenClm();
    EXPECT_EQ(ActiveXkbLayout(), u"ru");

    // Without a Russian layout the keyboard stays as it is.
    ASSERT_TRUE(server.SetKeyboardLayouts(u"us,de"_s));
    ASSERT_TRUE(LockXkbLayout(u"de"));
    window->OpenFile(SourcePath(u"samples/main.clm"_s), true);
    Settle();
    EXPECT_EQ(ActiveXkbLayout(), u"de");
}

} // namespace
} // namespace tessara::sheet

namespace tessara::sheet {
namespace {

/// The page setup a user gives in "Параметры страницы": landscape, a wider left margin, a header
/// and a footer.
void FillPageSetup(QWidget& dialog) {
    Find<QRadioButton>(dialog, u"rbLandscape").setChecked(true);
    Find<QDoubleSpinBox>(dialog, u"edLeft").setValue(3);
    Find<QLineEdit>(dialog, u"edHeader").setText(u"&CСтраница &P из &N"_s);
    Find<QLineEdit>(dialog, u"edFooter").setText(u"&LРеестр расходов&R&D"_s);
    qobject_cast<QDialog*>(&dialog)->accept();
}

/// The page setup stored in the saved file's page, by its keys.
Ref<IVariables> SavedPageSetup(const QString& path) {
    templates::TCustomTemplateList saved(TXLSTemplate::PageClass());
    saved.LoadFromFile(path);
    return As<IVariables>(
        saved.FirstTemplate()->Page()->Settings()->Value(u"PageSetup"_s).ToObject());
}

TEST_F(EditorTest, ThePageSetupSurvivesSaveAndReopen) {
    TSheetTmpEditor& page = LayOutPage();
    dialogs.Handle(FillPageSetup);
    page.Options().Item(u"PageSetup"_s)->PressEditButton();
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(page.Book()->PageSetup()->Landscape());

    const QString path = TempPath(u"setup.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    const Ref<IVariables> saved = SavedPageSetup(path);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(VarToBoolDef(saved->Value(u"F1PgSetupLandscape"_s), false));
    EXPECT_NEAR(saved->Value(u"F1PgSetupLeftMargin"_s).ToDouble(), 3 / 2.54, 0.001);
    EXPECT_EQ(saved->Value(u"F1PgSetupHeader"_s).ToString(), u"&CСтраница &P из &N");
    EXPECT_EQ(saved->Value(u"F1PgSetupFooter"_s).ToString(), u"&LРеестр расходов&R&D");
    ASSERT_TRUE(window->miCloseAllClick());

    window->OpenFile(path, false);
    const Ref<IF1PageSetup> back = window->ActiveWindow()->Book()->PageSetup();
    EXPECT_TRUE(back->Landscape());
    EXPECT_NEAR(back->LeftMargin(), 3 / 2.54, 0.001);
    EXPECT_EQ(back->Header(), u"&CСтраница &P из &N");
    EXPECT_EQ(back->Footer(), u"&LРеестр расходов&R&D");
}

TEST_F(EditorTest, ThePreviewsPageSetupIsSavedToo) {
    TSheetTmpEditor& page = LayOutPage();
    Trigger(page, u"tbPreview");
    Settle();
    dialogs.Handle(FillPageSetup);
    Trigger(page, u"acCommand0");
    ASSERT_TRUE(dialogs.IsDone());
    Trigger(page, u"acClose");
    Settle();
    const QString path = TempPath(u"preview.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    const Ref<IVariables> saved = SavedPageSetup(path);
    EXPECT_TRUE(VarToBoolDef(saved->Value(u"F1PgSetupLandscape"_s), false));
    EXPECT_EQ(saved->Value(u"F1PgSetupFooter"_s).ToString(), u"&LРеестр расходов&R&D");
}

TEST_F(EditorTest, PrintTitlesSurviveAColumnMoveAndTheSave) {
    TSheetTmpEditor& page = LayOutPage();
    page.Book()->SetSelection(3, 0, 3, 0);
    Trigger(page, u"tbPrintTitles");
    ASSERT_EQ(page.Book()->PrintTitles(), u"$3:$3");
    dialogs.Answer(Button::No, u"Переместить весь столбец?"_s);
    page.Commands().MoveColumn(0, 1);
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(page.Book()->PrintTitles(), u"$3:$3");
    auto& titles = Find<QAction>(page, u"tbPrintTitles");
    EXPECT_TRUE(titles.isChecked());
    EXPECT_EQ(titles.toolTip(), u"Убрать заголовок для печати ($3:$3)");

    const QString path = TempPath(u"titles.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    EXPECT_EQ(SavedPageSetup(path)->Value(u"F1PgSetupPrintTitles"_s).ToString(), u"$3:$3");
    ASSERT_TRUE(window->miCloseAllClick());
    window->OpenFile(path, false);
    EXPECT_EQ(window->ActiveWindow()->Book()->PrintTitles(), u"$3:$3");
}

TEST_F(EditorTest, ADereferenceIsChosenAndGoesIntoTheActiveCellAlone) {
    TSheetTmpEditor& page = LayOutPage();
    const Ref<IF1Book>& book = page.Book();
    book->SetText(7, 2, u"Старое"_s);
    QString chosen;
    const auto choose = [&](int row) {
        return [&, row](QWidget& dialog) {
            auto& list = Find<QListWidget>(dialog, u"lbDereferences");
            ASSERT_GT(list.count(), row);
            list.setCurrentRow(row);
            chosen = list.currentItem()->text();
            Trigger(dialog, u"btOk");
        };
    };

    dialogs.Cancel();
    book->SetSelection(8, 2, 8, 2);
    Trigger(page, u"tbDeref");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(book->CellType(8, 2), F1CellType::Empty) << "a cancelled dialog pastes nothing";

    dialogs.Handle(choose(1));
    Trigger(page, u"tbDeref");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(book->Text(8, 2), chosen);
    for (int row = 9; row <= 11; ++row)
        EXPECT_EQ(book->CellType(row, 2), F1CellType::Empty) << row;

    // A cell that holds something is replaced only when the user agrees.
    book->SetSelection(7, 2, 7, 2);
    dialogs.Handle(choose(0)).Answer(Button::No, u"Ячейка B7 не пуста"_s);
    Trigger(page, u"tbDeref");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(book->Text(7, 2), u"Старое");
    dialogs.Handle(choose(0)).Answer(Button::Yes, u"Ячейка B7 не пуста"_s);
    Trigger(page, u"tbDeref");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(book->Text(7, 2), chosen);
}

TEST_F(EditorTest, TheCopyAreasPageBreakFollowsItsLastRow) {
    TSheetTmpEditor& page = LayOutPage();
    const Ref<IF1Book>& book = page.Book();
    book->SetSelection(4, 1, 6, 1);
    dialogs.Answer(Button::Yes, u"Вставить разрыв страницы после копируемой области?"_s)
        .ExpectMessage(u"Копируемая область : $A$4:$A$6"_s);
    Trigger(page, u"tbCopyRect");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(book->NextRowPageBreak(1), 7) << "row 6, the totals, ends the first page";

    // A new area moves the break along, and leaves no other behind.
    book->SetSelection(3, 1, 8, 1);
    dialogs.Answer(Button::Yes).ExpectMessage(u"Копируемая область"_s);
    Trigger(page, u"tbCopyRect");
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(book->NextRowPageBreak(1), 9);
    EXPECT_EQ(book->NextRowPageBreak(10), 0);
}

TEST_F(EditorTest, ACheckThatFindsNothingSaysSo) {
    window->OpenFile(SourcePath(u"samples/report.xlc"_s), false);
    dialogs.ExpectMessage(u"Ошибок в шаблоне не найдено"_s);
    Trigger(*window, u"tbCheckTemplate");
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(EditorTest, ANewPageFromColumnSettingsHasTheDefaultHeader) {
    TSheetTmpEditor& page = OpenClm();
    EXPECT_EQ(page.Book()->PageSetup()->Header(), u"Страница &P из &N");
    const QString path = TempPath(u"header.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    EXPECT_EQ(SavedPageSetup(path)->Value(u"F1PgSetupHeader"_s).ToString(), u"Страница &P из &N");
}

TEST_F(EditorTest, TheSettingsWindowClosesWithItsPage) {
    LayOutPage();
    Trigger(*window, u"miParams");
    Settle();
    auto* params = window->findChild<QWidget*>(u"TmplParamsDlg"_s);
    ASSERT_TRUE(params && params->isVisible());
    dialogs.Answer(Button::No, u"Сохранить изменения"_s);
    ASSERT_TRUE(window->miCloseAllClick());
    Settle();
    EXPECT_FALSE(params->isVisible());
    EXPECT_FALSE(Find<QAction>(*window, u"miParams").isChecked());
}

TEST_F(EditorTest, UndoingAColumnMoveTakesTheColumnsBackWithTheSheet) {
    TSheetTmpEditor& page = LayOutPage();
    const auto names = [&] {
        QStringList list;
        for (const Ref<IColumnInfoX>& column : page.Page()->Table()->Items())
            list << column->Name();
        return list;
    };
    const QStringList before = names();
    dialogs.Answer(Button::No, u"Переместить весь столбец?"_s);
    Trigger(page, u"tbDown");
    ASSERT_TRUE(dialogs.IsDone());
    page.Control()->ApplyUpdates();
    ASSERT_EQ(names().value(0), before.value(1));
    EXPECT_EQ(page.Book()->Text(5, 2), u"20");

    Trigger(page, u"tbExchange");
    EXPECT_EQ(page.Book()->Text(5, 2), u"10");
    page.Control()->ApplyUpdates();
    EXPECT_EQ(names(), before) << "the column editor shows the order of the sheet";
    Trigger(page, u"tbExchange");
    EXPECT_EQ(page.Book()->Text(5, 2), u"20");
    page.Control()->ApplyUpdates();
    EXPECT_EQ(names().value(0), before.value(1));
}

TEST_F(EditorTest, ANewPageShowsTheProjectOfItsColumnSettingsAndGetsAnIdentifier) {
    TSheetTmpEditor& page = OpenClm();
    TSheetOptions& options = page.Options();
    EXPECT_EQ(options.Item(u"Project"_s)->Value(), u"Зеп");
    EXPECT_EQ(page.Page()->Project, u"Зеп");
    EXPECT_FALSE(options.Item(u"Ident"_s)->Value().isEmpty());
    options.Item(u"Ident"_s)->EnterValue(u"Реестр"_s);
    EXPECT_TRUE(page.IsModified());

    const QString path = TempPath(u"project.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    ASSERT_TRUE(window->miCloseAllClick());
    window->OpenFile(path, false);
    TSheetTmpEditor& back = *window->ActiveWindow();
    EXPECT_EQ(back.Options().Item(u"Project"_s)->Value(), u"Зеп");
    EXPECT_EQ(back.Options().Item(u"Ident"_s)->Value(), u"Реестр");
}

TEST_F(EditorTest, EveryPageOfEditorCanBeInherited) {
    // The sample and a page made here both join a derived template.
    TSheetTmpEditor& page = LayOutPage();
    const QString made = TempPath(u"made.xlc"_s);
    dialogs.ChooseFile(made);
    ASSERT_TRUE(window->miSaveClick());
    for (const QString& parent : {SourcePath(u"samples/report.xlc"_s), made}) {
        templates::TCustomTemplateList heir(TXLSTemplate::PageClass());
        EXPECT_NO_THROW(heir.LoadFromFiles(parent)) << parent.toStdString();
        EXPECT_EQ(heir.Count(), 1);
    }
    // Two windows' pages saved as one package keep identifiers of their own.
    window->OpenFile(SourcePath(u"samples/main.clm"_s), true);
    ASSERT_NE(window->ActiveWindow(), &page);
    const QString package = TempPath(u"both.xlp"_s);
    dialogs.ChooseFile(package);
    ASSERT_TRUE(window->miSavePackageClick());
    templates::TCustomTemplateList heir(TXLSTemplate::PageClass());
    EXPECT_NO_THROW(heir.LoadFromFiles(package));
    EXPECT_EQ(heir.Count(), 2);
}

TEST_F(EditorTest, TheResultAreasOuterBorderIsEditedInTheBooksBorderDialog) {
    TSheetTmpEditor& page = LayOutPage();
    Trigger(*window, u"miParams");
    Settle();
    page.SetModified(false);
    const auto sides = [](const Ref<IZorStyle>& style) {
        std::vector<int> codes;
        for (int side = IZorStyle::FirstSide; side <= IZorStyle::LastSide; ++side)
            codes.push_back(style->BorderStyle(side));
        return codes;
    };
    ASSERT_TRUE(page.Page()->Style);
    ASSERT_EQ(sides(page.Page()->Style), std::vector<int>(4, 0));
    TCellDriver dots = Row(page.Options().Inspector(), u"Внешний бордюр для области результата");
    EXPECT_TRUE(dots.Look().style & ebsEllipsis);

    // Cancelled, the style and the mark stay.
    dialogs.Handle([](QWidget& dialog) {
        Find<QCheckBox>(dialog, u"chkOutline").setChecked(true);
        Trigger(dialog, u"btCancel");
    });
    dots.ClickEllipsis();
    ASSERT_TRUE(dialogs.IsDone());
    EXPECT_EQ(sides(page.Page()->Style), std::vector<int>(4, 0));
    EXPECT_FALSE(page.IsModified());

    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(Find<QTabWidget>(dialog, u"pcFormat").count(), 1);
        Find<QCheckBox>(dialog, u"chkOutline").setChecked(true);
        Trigger(dialog, u"btOk");
    });
    dots.ClickEllipsis();
    ASSERT_TRUE(dialogs.IsDone());
    const std::vector<int> framed = sides(page.Page()->Style);
    EXPECT_THAT(framed, testing::Each(testing::Gt(0)));
    EXPECT_TRUE(page.IsModified());

    const QString path = TempPath(u"frame.xlc"_s);
    dialogs.ChooseFile(path);
    ASSERT_TRUE(window->miSaveClick());
    ASSERT_TRUE(window->miCloseAllClick());
    window->OpenFile(path, false);
    EXPECT_EQ(sides(window->ActiveWindow()->Page()->Style), framed);
}

TEST_F(EditorTest, TheRefreshButtonDropsDownTheTemplateMenu) {
    auto& button = Find<QToolButton>(*window, u"tbTemplate");
    const QMenu* dropDown = button.defaultAction()->menu();
    ASSERT_TRUE(dropDown);
    EXPECT_EQ(button.popupMode(), QToolButton::MenuButtonPopup);
    const auto captions = [](const QMenu& menu) {
        QStringList texts;
        for (const QAction* item : menu.actions())
            texts << item->text() + (item->isEnabled() ? u"+"_s : u"-"_s);
        return texts;
    };
    const QMenu& templateMenu = Find<QMenu>(*window, u"miTemplate");
    EXPECT_EQ(dropDown->actions().size(), 7);
    EXPECT_EQ(captions(*dropDown), captions(templateMenu));
    EXPECT_FALSE(button.isEnabled());
    OpenClm();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(captions(*dropDown), captions(templateMenu));

    // The drop-down's items run the menu's commands.
    QString folder;
    dialogs.PickMenuItem(u"Задать путь к clm-шаблонам"_s).NoteFolder(folder);
    Click(button, {button.width() - 3, button.height() / 2});
    Settle();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_FALSE(folder.isEmpty());
}

/// An installation whose help folder holds `pages`, beside everything else of the real one, and
/// a desktop whose opener notes what it was asked to open.
class EditorHelpTest : public EditorTest {
protected:
    EditorHelpTest() : m_path(qgetenv("PATH")), m_data(DataFolder()) {
        const QString data = TempPath(u"data"_s);
        ForceDirectories(data + u"/help"_s);
        for (const QFileInfo& entry :
             QDir(m_data).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry.fileName() != u"help")
                QFile::link(entry.absoluteFilePath(), data + u'/' + entry.fileName());
        SetDataFolder(data);
        const QString bin = TempPath(u"bin"_s);
        ForceDirectories(bin);
        const QString opener = bin + u"/xdg-open"_s;
        SaveFile(opener, u"#!/bin/sh\nprintf %s \"$1\" > \"%1\"\n"_s.arg(Opened()).toUtf8());
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ':' + m_path);
    }
    ~EditorHelpTest() override {
        qputenv("PATH", m_path);
        SetDataFolder(m_data);
    }

    void AddPage(const QString& name) { SaveFile(DataFolder() + u"/help/"_s + name, "<html/>"); }
    /// The page that F1 opened, without its folder.
    QString PressF1(QWidget& focus) {
        QFile::remove(Opened());
        focus.setFocus();
        Press(focus, u"F1");
        if (!WaitFor([this] { return QFile::exists(Opened()) && !ReadFile(Opened()).isEmpty(); }))
            return {};
        const QUrl url(QString::fromUtf8(ReadFile(Opened())));
        return url.fileName() + (url.hasFragment() ? u'#' + url.fragment() : QString());
    }
    QString Opened() const { return TempPath(u"opened"_s); }

private:
    QByteArray m_path;
    QString m_data;
};

TEST_F(EditorHelpTest, F1OpensTheTopicOfWhatHasTheFocus) {
    for (const QString& name : {u"F1Sheet.htm"_s, u"TemplateProperties.htm"_s})
        AddPage(name);
    EXPECT_EQ(PressF1(*window), u"templates.html");
    TSheetTmpEditor& page = OpenClm();
    const QString columnsTopic = page.Control()->GetHelpPath();
    ASSERT_FALSE(columnsTopic.isEmpty());
    AddPage(columnsTopic.section(u'#', 0, 0));

    EXPECT_EQ(PressF1(Find<QWidget>(page, u"ShownBook")), u"F1Sheet.htm");
    Trigger(*window, u"miParams");
    Settle();
    TObjectInspector& inspector = page.Options().Inspector();
    Row(inspector, u"Фильтр").Select();
    EXPECT_EQ(PressF1(inspector), u"TemplateProperties.htm#Filter");
    EXPECT_EQ(PressF1(Find<QWidget>(page, u"ColumnHost")), columnsTopic);
}

TEST_F(EditorTest, ASaveWithoutEditsWritesWhatWasRead) {
    for (const QString& sample : {u"report.xlc"_s, u"pair.xlp"_s}) {
        const QString path = TempPath(sample);
        ASSERT_TRUE(QFile::copy(SourcePath(u"samples/"_s + sample), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        window->OpenFile(path, false);
        Settle();
        for (TSheetTmpEditor* page : window->TemplateWindows())
            EXPECT_FALSE(page->IsModified()) << sample.toStdString();
        if (sample.endsWith(u".xlp"))
            ASSERT_TRUE(window->miSavePackageClick());
        else
            ASSERT_TRUE(window->miSaveClick());
        EXPECT_EQ(SavedDifference(ReadFile(SourcePath(u"samples/"_s + sample)), ReadFile(path)),
                  QString())
            << sample.toStdString();
        ASSERT_TRUE(window->miCloseAllClick());
    }
}

} // namespace
} // namespace tessara::sheet
