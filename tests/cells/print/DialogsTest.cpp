#include "PrintFixture.h"

#include "cells/package/Package.h"
#include "cells/print/PrintDialogs.h"
#include "cells/print/Printers.h"
#include "cells/print/ReportPreview.h"
#include "platform/api/Revudud.h"
#include "platform/core/Files.h"
#include "platform/core/Settings.h"
#include "platform/core/Text.h"
#include "platform/print/Printers.h"
#include "support/WindowTest.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>

#include <gmock/gmock.h>

#include <set>

namespace tessara::cells::test {
namespace {

using namespace tessara::test;
using ::testing::ElementsAre;

template <class T>
T& As(QWidget& window) {
    auto* dialog = dynamic_cast<T*>(&window);
    if (!dialog)
        throw std::runtime_error("another window came up");
    return *dialog;
}

std::vector<int> PagesIn(const QString& fileName) {
    static const QRegularExpression footer(u"Страница\\s+(\\d+)"_s);
    std::vector<int> numbers;
    for (const QString& page : PdfPages(fileName))
        numbers.push_back(footer.match(page).captured(1).toInt());
    return numbers;
}

TEST(PageList, NumbersAndRanges) {
    const std::vector<std::pair<QString, std::vector<int>>> cases{
        {u"1,3-5, 8"_s, {1, 3, 4, 5, 8}},
        {u" 3 - 5 "_s, {3, 4, 5}},
        {u"5-"_s, {}},
        {u"-3"_s, {}},
        {u"два,2"_s, {2}},
        {{}, {}},
    };
    for (const auto& [list, expected] : cases) {
        std::vector<int> pages;
        for (int page = 1; page <= 9; ++page) {
            if (PageListHas(list, page))
                pages.push_back(page);
        }
        EXPECT_EQ(pages, expected) << list.toStdString();
    }
}

// The print system tells a printer's state; only one printing a job is busy.
TEST(PrinterState, BusyOnlyWhilePrinting) {
    const std::pair<QPrinter::PrinterState, const char16_t*> states[] = {
        {QPrinter::Idle, u"свободен"},
        {QPrinter::Active, u"занят"},
        {QPrinter::Aborted, u"свободен"},
        {QPrinter::Error, u"свободен"},
    };
    for (const auto& [state, text] : states)
        EXPECT_EQ(print::PrinterStateText(state), QStringView(text)) << state;
    EXPECT_EQ(print::PrinterStateText(print::PdfPrinterName()), u"свободен");
    EXPECT_EQ(print::PrinterStateText(u"Нет такого принтера"_s), u"свободен");
}

TEST(PrintAllCopies, ArrowsKeepOneToAHundredWhatIsTypedGoesAsTyped) {
    struct Case {
        QString typed;
        QString keys;
        int copies;
    };
    const Case cases[] = {
        {u"250"_s, {}, 250}, {u"250"_s, u"Up"_s, 100}, {u"0"_s, u"Up"_s, 1},
        {u"0"_s, {}, 0},     {u"-3"_s, {}, -3},        {{}, {}, 0},
    };
    TDialogScript dialogs;
    for (const Case& test : cases) {
        dialogs.Handle([&](QWidget& dialog) {
            EXPECT_EQ(Find<QLabel>(dialog, u"Label1").text(), u"Количество документов: 3");
            auto& box = Find<QSpinBox>(dialog, u"ButtonEdit1");
            EXPECT_EQ(box.text(), u"1");
            box.clear();
            Type(box, test.typed);
            if (!test.keys.isEmpty())
                Press(box, test.keys);
            Trigger(dialog, u"btOk");
        });
        EXPECT_EQ(AskPrintAllCopies(3), test.copies) << test.typed.toStdString();
        EXPECT_TRUE(dialogs.IsDone());
    }
    dialogs.Cancel();
    EXPECT_EQ(AskPrintAllCopies(3), 0);
    EXPECT_EQ(AskPrintAllCopies(0), 0); // asks nothing
}

class PrintCommandsTest : public ::testing::Test {
protected:
    PrintCommandsTest() {
        SetCurrentPrinterName(PdfPrinterName());
        report.SetBackGround(&fixture.Document);
    }

    QString Output() const { return folder.filePath(u"Отчет.pdf"_s); }

    TDialogScript dialogs;
    ReportDocument fixture{200}; // four pages
    TCellReport report;
    QTemporaryDir folder;
};

TEST_F(PrintCommandsTest, ThePdfPrinterAsksForTheFileAndCancellingPrintsNothing) {
    EXPECT_EQ(PrinterNames().last(), PdfPrinterName());
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, u"fileNameEdit").text(), u"Итоги.pdf");
        As<QDialog>(dialog).reject();
    });
    EXPECT_FALSE(report.Print(u"/папка/Итоги.cll"_s));
    dialogs.ChooseFile(Output());
    EXPECT_TRUE(report.PrintPage(u"Итоги"_s, 3));
    EXPECT_THAT(PagesIn(Output()), ElementsAre(3));
    // the file names the program that printed it
    QProcess info;
    info.start(u"pdfinfo"_s, {Output()});
    ASSERT_TRUE(info.waitForFinished(30'000));
    const QString creator = QCoreApplication::applicationName();
    ASSERT_FALSE(creator.isEmpty());
    QString named;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"Creator:"))
            named = line.mid(8).trimmed();
    EXPECT_EQ(named, creator);
}

TEST_F(PrintCommandsTest, TheDialogChoosesPagesCopiesAndCollation) {
    dialogs
        .Handle([](QWidget& dialog) {
            auto& setup = As<TfmPrintSetup>(dialog);
            EXPECT_FALSE(setup.rb_CurrentPage->isEnabled());
            Type(*setup.edtPages, u"1-4");
            EXPECT_TRUE(setup.rb_PageNumbers->isChecked());
            setup.rgRange->button(1)->click(); // odd pages
            setup.edtCopies->setValue(2);
            Trigger(setup, u"cbDivideCopies");
            Trigger(setup, u"butOk");
        })
        .ChooseFile(Output());
    EXPECT_TRUE(report.PrintDialog(u"Отчет"_s, false));
    EXPECT_THAT(PagesIn(Output()), ElementsAre(1, 1, 3, 3));
    EXPECT_EQ(report.CopyCount(), 2);

    // Cancelling leaves the printer that was current, whatever was picked meanwhile.
    dialogs.Handle([](QWidget& dialog) {
        auto& setup = As<TfmPrintSetup>(dialog);
        setup.cboxPrinters->setCurrentIndex(0);
        setup.reject();
    });
    EXPECT_FALSE(report.PrintDialog(u"Отчет"_s, false));
    EXPECT_EQ(CurrentPrinterName(), PdfPrinterName());
}

TEST_F(PrintCommandsTest, ThePdfPrinterGetsItsPaperAndOrientationFromADialogOfOurOwn) {
    QPrinter& printer = CurrentPrinter();
    const QPageLayout before = printer.pageLayout();
    dialogs.Cancel();
    report.PrinterSetup();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), before.pageSize().id());
    EXPECT_NE(fixture.Document.PageParameters().Orientation, poLandscape);

    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Параметры страницы");
        Choose(Find<QComboBox>(dialog, u"cbPaper"), QPageSize::name(QPageSize::A3));
        Trigger(dialog, u"rbLandscape");
        Trigger(dialog, u"btOk");
    });
    report.PrinterSetup();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(fixture.Document.PageParameters().Orientation, poLandscape);
    printer.setPageLayout(before);
}

TEST_F(PrintCommandsTest, ThePreviewShowsAWholePageAndKeepsItsSizeAndPlace) {
    QRect first;
    dialogs.Handle([&](QWidget& dialog) {
        auto& preview = As<TfmReportPreview>(dialog);
        Settle();
        const QSize page = preview.pboxPreview->size();
        const QSize room = preview.sboxPreview->viewport()->size();
        EXPECT_GE(room.width(), page.width()) << "a whole page at the chosen zoom";
        EXPECT_GE(room.height(), page.height()) << "a whole page at the chosen zoom";
        EXPECT_TRUE(preview.screen()->availableGeometry().contains(preview.frameGeometry()));
        preview.setGeometry(preview.geometry().translated(30, 20).adjusted(0, 0, -40, -60));
        first = preview.geometry();
        Press(preview, u"Escape");
    });
    report.Preview(u"Отчет"_s);
    dialogs.Handle([&](QWidget& dialog) {
        EXPECT_EQ(dialog.geometry(), first) << "its size and place are kept";
        Press(dialog, u"Escape");
    });
    report.Preview(u"Отчет"_s);
    EXPECT_TRUE(dialogs.IsDone());
}

TEST_F(PrintCommandsTest, PreviewPagesZoomsAndPrintsTheCurrentPage) {
    dialogs
        .Handle([&](QWidget& dialog) {
            auto& preview = As<TfmReportPreview>(dialog);
            EXPECT_EQ(preview.windowTitle(), u"[Отчет] - Предварительный просмотр ...");
            EXPECT_EQ(preview.PageCount(), 4);
            EXPECT_FALSE(preview.tbutPriorPage->isEnabled());
            Press(preview, u"PgDown, PgDown");
            EXPECT_EQ(preview.CurrentPage(), 2);
            // the window starts at 1.0, or zoomed out by steps so that a page fits its screen
            for (int step = 0; step < 10 && preview.tbutZoomIn->isEnabled(); ++step)
                Trigger(preview, u"tbutZoomIn");
            EXPECT_FALSE(preview.tbutZoomIn->isEnabled());
            EXPECT_NEAR(preview.Reduction(), 0.455, 0.001);
            Press(preview, u"Ctrl+O");
            EXPECT_TRUE(preview.tbutZoomIn->isEnabled());
            SavePicture(preview, u"preview"_s);
            Trigger(preview, u"sb_PrintCurrent");
            Press(preview, u"Ctrl+F"); // a page beyond the last changes nothing
            EXPECT_EQ(preview.CurrentPage(), 2);
            Press(preview, u"Escape");
        })
        .ChooseFile(Output())
        .Enter(u"9"_s);
    report.Preview(u"Отчет"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_THAT(PagesIn(Output()), ElementsAre(3));
}

} // namespace
} // namespace tessara::cells::test
namespace tessara::cells::test {
namespace {

TEST_F(PrintCommandsTest, APreviewCountsAndAnnouncesItsPagesWhileTheyAreBuilt) {
    QStringList events;
    std::set<Qt::CursorShape> cursors;
    report.WaitingCursor = Qt::BusyCursor;
    report.BeforeOutPut = [&](TPrintState state) { events << u"B%1"_s.arg(state); };
    report.AfterOutPut = [&](TPrintState state) { events << u"A%1"_s.arg(state); };
    report.OnNextPage = [&](TPrintState state, int page, int count) {
        events << u"N%1:%2/%3"_s.arg(state).arg(page).arg(count);
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            cursors.insert(cursor->shape());
    };
    dialogs.Handle([&](QWidget& dialog) {
        events << u"shown"_s;
        // The user browses the pages under the ordinary cursor.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        Press(dialog, u"Escape");
    });
    report.Preview(u"Отчет"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(events.join(u' '), u"B0 B2 N2:1/0 N2:2/0 N2:3/0 N2:4/0 N2:4/0 A2 "
                                 u"N1:1/4 N1:2/4 N1:3/4 N1:4/4 N1:4/4 shown A1"_s);
    EXPECT_EQ(cursors, std::set{Qt::BusyCursor});

    // Without counting, the pages are announced as they are laid out, and the next output
    // starts from the preview's state.
    events.clear();
    report.Options.setFlag(roPreliminary, false);
    dialogs.Handle([](QWidget& dialog) { Press(dialog, u"Escape"); });
    report.Preview(u"Отчет"_s);
    EXPECT_EQ(events.join(u' '), u"B1 N1:1/0 N1:2/0 N1:3/0 N1:4/0 N1:4/0 A1"_s);
}

TEST_F(PrintCommandsTest, APreviewThatMayEditSavesTheDocumentOrAPackageOfIt) {
    const QString document = folder.filePath(u"копия.cll"_s);
    const QString package = folder.filePath(u"копия.pcl"_s);
    for (const auto& [fileName, filter] :
         {std::pair(document, u"документа"_s), std::pair(package, u"Пакетный"_s)}) {
        dialogs
            .Handle([&](QWidget& dialog) {
                auto& preview = As<TfmReportPreview>(dialog);
                EXPECT_TRUE(preview.mn_SaveDoc->isVisible());
                Press(preview, u"Ctrl+S");
                Press(preview, u"Escape");
            })
            .ChooseFile(fileName, filter);
        report.Preview(u"Отчет"_s);
        EXPECT_TRUE(dialogs.IsDone());
    }
    TCellDocument reread;
    reread.LoadFromFile(document);
    EXPECT_EQ(GetText(reread.Root().CellByIndex(0).CellByIndex(200).CellByIndex(0)), u"Строка 200");
    int entries = 0;
    ReadPackage(ReadFile(package), [&](const TPackageEntry& entry) -> TCellDocument& {
        EXPECT_EQ(entry.Name, u"копия");
        EXPECT_EQ(entry.Window, ResourceWindow);
        ++entries;
        return reread;
    });
    EXPECT_EQ(entries, 1);
}

TEST_F(PrintCommandsTest, APreviewSavesThroughAConverterOfTheSettings) {
    TSettings(u"Software\\Tabells\\FileFormats"_s)
        .WriteString(u"Тексты ячеек"_s, u"txt,%1/TestConverter.so,,WriteLeafTexts"_s.arg(
                                            QCoreApplication::applicationDirPath()));
    const QString output = folder.filePath(u"строки.txt"_s);
    dialogs
        .Handle([&](QWidget& dialog) {
            Press(dialog, u"Ctrl+S");
            Press(dialog, u"Escape");
        })
        .ChooseFile(output, u"Тексты ячеек"_s);
    report.Preview(u"Отчет"_s);
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(QString::fromUtf8(ReadFile(output)).contains(u"Строка 200"_s));
}

TEST_F(PrintCommandsTest, EditingHandsTheDocumentToATabellsOfItsOwnAndCloses) {
    dialogs.Handle([&](QWidget& dialog) {
        auto& preview = As<TfmReportPreview>(dialog);
        EXPECT_TRUE(preview.mn_OleEdit->isVisible());
        Press(preview, u"Ctrl+E");
    });
    report.Preview(u"Отчет"_s);
    EXPECT_TRUE(dialogs.IsDone());
    const Ref<IRevudud> server = tabells::KeptServer();
    ASSERT_TRUE(server);
    const Ref<IStream> back = MakeStream();
    EXPECT_NE(server->WriteDoc(back), -1);
    TCellDocument reread;
    reread.LoadFromStream(back->Data().Bytes());
    EXPECT_EQ(GetText(reread.Root().CellByIndex(0).CellByIndex(200).CellByIndex(0)), u"Строка 200");
    tabells::ReleaseTabellsServer();
}

} // namespace
} // namespace tessara::cells::test
