#include "sheet/print/BookPainter.h"
#include "platform/core/Errors.h"
#include "platform/print/PrintDialogs.h"
#include "platform/print/Printers.h"
#include "sheet/model/F1Tools.h"
#include "support/DialogScript.h"
#include "support/GreyImages.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessara;
using namespace tessara::sheet;

namespace {

TEST(PainterTest, OnlyTheOutermostUseCallsTheHandlers) {
    const auto painter = MakeRef<TPainter>(Ref<IUnknown>{});
    int begun = 0;
    int ended = 0;
    painter->OnBeginUse = [&](TPainter&) { ++begun; };
    painter->OnEndUse = [&](TPainter&) { ++ended; };
    painter->BeginUse();
    painter->BeginUse();
    painter->EndUse();
    EXPECT_EQ(std::pair(begun, ended), std::pair(1, 0));
    painter->EndUse();
    EXPECT_EQ(std::pair(begun, ended), std::pair(1, 1));

    // A failing begin handler leaves the count raised; a failing end handler leaves it as it was.
    painter->OnBeginUse = [](TPainter&) { throw Exception(u"нет"_s); };
    painter->OnEndUse = [](TPainter&) { throw Exception(u"нет"_s); };
    EXPECT_THROW(painter->BeginUse(), Exception);
    EXPECT_EQ(painter->UseCount(), 1);
    EXPECT_THROW(painter->EndUse(), Exception);
    EXPECT_EQ(painter->UseCount(), 1);

    EXPECT_FALSE(painter->GetCommand(0).exists);
    EXPECT_EQ(painter->GetPrinter().device, print::CurrentPrinterName());
}

TEST(PageListTest, ItemsInTheirOrderWithinThePages) {
    struct TCase {
        QString list;
        std::optional<std::vector<int>> pages;
    };
    const TCase cases[] = {
        {u"3-4, 1"_s, std::vector{3, 4, 1}},
        {u"2-4,1"_s, std::vector{2, 3, 4, 1}},
        {u"4-2"_s, std::vector<int>{}},
        {u"0, 9, 2"_s, std::vector{2}},
        {u"1-2000000000"_s, std::vector{1, 2, 3, 4, 5}},
        {u"2-x"_s, std::nullopt},
        {u"  "_s, std::nullopt},
        {u"а"_s, std::nullopt},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(ParsePageList(test.list, 5), test.pages) << test.list.toStdString();
}

struct BookPainterTest : testing::Test {
    Ref<IF1Book> book = CreateF1Book();
    Ref<TF1Painter> painter = MakeRef<TF1Painter>(book);
    QTemporaryDir folder;

    /// Twelve columns: two pages across when upright, one when lying.
    void FillRows(int rows) {
        for (int row = 1; row <= rows; ++row)
            for (int col = 1; col <= 12; ++col)
                book->SetText(row, col, u"С%1"_s.arg(row));
        const Ref<IF1PageSetup> setup = book->PageSetup();
        setup->SetHeader(u"&CСтраница &P из &N"_s);
        book->SetPageSetup(setup);
    }
    int PageCount() {
        QPicture picture;
        QPainter canvas(&picture);
        canvas.setWindow(0, 0, 794, 1123);
        return painter->PaintPage(1, canvas);
    }
    QString PrintToPdf(TF1Print& job, int* sent = nullptr) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = folder.filePath(u"лист.pdf"_s);
        printer.setOutputFileName(file);
        const int images = job.DoPrint(printer, book.Get());
        if (sent)
            *sent = images;
        QProcess text;
        text.start(u"pdftotext"_s, {file, u"-"_s});
        text.waitForFinished();
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

// A table's thin lines, vertical ones too, are in the preview of a whole page as at full size:
// the preview's window is the paper at 96 dots per inch, shown at the scale of its zoom.
TEST_F(BookPainterTest, EveryThinLineOfTheTableIsInAPageShownSmaller) {
    for (int row = 1; row <= 40; ++row)
        for (int col = 1; col <= 6; ++col)
            book->SetText(row, col, u"%1"_s.arg(row * col));
    book->SetSelection(1, 1, 40, 6);
    book->SetBorders(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    const QSize paper(794, 1123);
    std::vector<int> lines;
    for (const double scale : {1.0, 0.57, 0.4}) {
        QImage sheet((QSizeF(paper) * scale).toSize(), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            QPainter on(&sheet);
            on.setWindow(QRect(QPoint(), paper));
            painter->PaintPage(1, on);
        }
        lines.push_back(test::VerticalLines(sheet, sheet.height() / 20));
    }
    EXPECT_EQ(lines.front(), 7);
    EXPECT_EQ(lines, std::vector(lines.size(), lines.front()));
}

TEST_F(BookPainterTest, AnEmptyBookIsOnePageAndTheCommandIsThePageSetup) {
    EXPECT_EQ(PageCount(), 1);
    EXPECT_EQ(painter->CurrentPage(), 1);
    const TPainterCommand command = painter->GetCommand(0);
    EXPECT_TRUE(command.exists);
    EXPECT_EQ(command.caption, u"Настройки страницы");
    EXPECT_FALSE(painter->GetCommand(1).exists);
    EXPECT_EQ(painter->ExecCommand(1), PainterFlag::None);
}

TEST_F(BookPainterTest, LandscapeGivesFewerPagesAndTheBookKeepsItsPrinter) {
    FillRows(300);
    book->SetBackColor(0x00FF00);
    const int upright = PageCount();
    EXPECT_GT(upright, 1);
    EXPECT_EQ(book->BackColor(), 0x00FF00); // drawn on white, given back

    const TPrinterBinding binding = painter->GetPrinter();
    EXPECT_EQ(binding.device, print::CurrentPrinterName());
    EXPECT_EQ(book->PrinterName(), binding.device);
    const QSizeF portrait = print::SettingsPaperPixels(binding.deviceMode);
    EXPECT_LT(portrait.width(), portrait.height());

    const Ref<IF1PageSetup> setup = book->PageSetup();
    setup->SetLandscape(true);
    book->SetPageSetup(setup);
    EXPECT_LT(PageCount(), upright);
    const QSizeF landscape = print::SettingsPaperPixels(painter->GetPrinter().deviceMode);
    EXPECT_GT(landscape.width(), landscape.height());
}

TEST_F(BookPainterTest, PrintsTheListedPagesInTheirOrderAndCollatedCopies) {
    FillRows(300);
    const int pages = PageCount();
    TF1Print job(painter);
    job.range = TF1Print::Range::List;
    job.pageList = u"3-4, 1"_s;
    int sent = 0;
    const QString text = PrintToPdf(job, &sent);
    EXPECT_EQ(sent, 3);
    const qsizetype third = text.indexOf(u"Страница 3 из %1"_s.arg(pages));
    const qsizetype fourth = text.indexOf(u"Страница 4 из"_s);
    const qsizetype first = text.indexOf(u"Страница 1 из"_s);
    EXPECT_GE(third, 0);
    EXPECT_LT(third, fourth);
    EXPECT_LT(fourth, first);
    EXPECT_EQ(text.indexOf(u"Страница 2 из"_s), -1);

    job.ResetOptions();
    job.copies = 2;
    PrintToPdf(job, &sent);
    EXPECT_EQ(sent, 2 * pages);
}

TEST_F(BookPainterTest, ThePrintFormTakesTheListAndCopiesWithoutOddAndEvenPages) {
    TF1Print job(painter);
    test::TDialogScript dialogs;
    dialogs.Handle([](QWidget& form) {
        auto& setup = dynamic_cast<print::TfmPrintSetup&>(form);
        EXPECT_TRUE(setup.bProperties->isVisibleTo(&setup));
        // The page setup gives a PDF file its paper and orientation: nothing is left to set.
        setup.cboxPrinters->setCurrentText(print::PdfPrinterName());
        EXPECT_FALSE(setup.bProperties->isEnabled());
        EXPECT_FALSE(setup.findChild<QRadioButton*>(u"rb_CurrentPage"_s)->isHidden());
        for (QRadioButton* button : setup.findChildren<QRadioButton*>())
            if (button->text() == u"нечетные страницы")
                EXPECT_FALSE(button->isVisibleTo(&setup)) << "odd pages are Tabells' own";
        setup.edtPages->setText(u"3-4, 1"_s);
        setup.rb_PageNumbers->setChecked(true);
        setup.edtCopies->setValue(2);
        setup.cbDivideCopies->setChecked(false);
        setup.accept();
    });
    ASSERT_TRUE(job.ShowPrintDialog());
    EXPECT_EQ(job.range, TF1Print::Range::List);
    EXPECT_EQ(job.pageList, u"3-4, 1");
    EXPECT_EQ(job.copies, 2);
    EXPECT_FALSE(job.collate);
}

TEST_F(BookPainterTest, ThePrinterPropertiesOfferNoOrientationAgainstThePageSetup) {
    QPrinter printer;
    test::TDialogScript dialogs;
    dialogs.Handle([](QWidget& form) {
        EXPECT_EQ(form.windowTitle(), u"Свойства принтера");
        for (QRadioButton* button : form.findChildren<QRadioButton*>())
            EXPECT_FALSE(button->text().contains(u"Альбомная"_s) ||
                         button->text().contains(u"Книжная"_s))
                << button->text().toStdString();
        form.findChild<QRadioButton*>(u"rbLongSide"_s)->setChecked(true);
        test::SavePicture(form, u"fmPrinterProperties"_s);
        static_cast<QDialog&>(form).accept();
    });
    ASSERT_TRUE(print::AskPrinterProperties(printer));
    // A printer that cannot print both sides keeps printing one.
    QPrinter probe;
    probe.setDuplex(QPrinter::DuplexLongSide);
    EXPECT_EQ(printer.duplex(), probe.duplex());
    EXPECT_TRUE(dialogs.IsDone());
}

// What the printer was last set to never turns the page: the sheet's page setup does.
TEST_F(BookPainterTest, ThePrintedPageTakesTheOrientationOfThePageSetup) {
    FillRows(10);
    for (const bool landscape : {true, false}) {
        const Ref<IF1PageSetup> setup = book->PageSetup();
        setup->SetLandscape(landscape);
        book->SetPageSetup(setup);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(landscape ? QPageLayout::Portrait : QPageLayout::Landscape);
        const QString file = folder.filePath(u"turned.pdf"_s);
        printer.setOutputFileName(file);
        TF1Print job(painter);
        ASSERT_GT(job.DoPrint(printer, book.Get()), 0);
        QProcess info;
        info.start(u"pdfinfo"_s, {file});
        info.waitForFinished();
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const QRegularExpressionMatch size =
            QRegularExpression(u"Page size: +([0-9.]+) x ([0-9.]+)"_s).match(text);
        ASSERT_TRUE(size.hasMatch()) << text.toStdString();
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape)
            << size.captured(0).toStdString();
    }
}

TEST_F(BookPainterTest, ABadPageListWarnsAndPrintsNothing) {
    FillRows(10);
    TF1Print job(painter);
    job.range = TF1Print::Range::List;
    job.pageList = u"2-x"_s;
    test::TDialogScript dialogs;
    dialogs.ExpectMessage(u"Указан неверный диапазон печати"_s);
    int sent = -1;
    PrintToPdf(job, &sent);
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
