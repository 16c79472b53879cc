#include "PrintFixture.h"

#include "platform/core/Text.h"
#include "support/GreyImages.h"
#include "support/PdfReading.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace tessara::cells::test {
namespace {

/// The same pages drawn onto QPrinter's own PDF output, as printing to a printer draws them.
void PrintThroughQPrinter(TCellReport& report, QPrinter& printer) {
    printer.setFullPage(true);
    QPainter painter(&printer);
    const TReportPages pages =
        report.Layout(printer.logicalDpiX(), printer.logicalDpiY(),
                      printer.paperRect(QPrinter::DevicePixel).size().toSize());
    for (int index = 0; index < static_cast<int>(pages.Body.size()); ++index) {
        if (index > 0)
            printer.newPage();
        report.DrawPage(painter, pages, index);
    }
}

/// The table of the report with cells of every kind of face: fonts, colours, alignments, lines
/// that break, text that runs over, upright text and borders of each style.
void Decorate(ReportDocument& fixture) {
    const TDocumentUpdate update(&fixture.Document);
    const QStringList texts = {u"Ёлка, йод № 5"_s, u"AVATAR office fit"_s, u"1 234 567,50"_s,
                               u"Очень длинный текст, который переносится по словам"_s};
    for (int row = 1; row <= 40; ++row) {
        TCell& line = fixture.Table->CellByIndex(row);
        for (int column = 0; column < 3; ++column) {
            TCell& cell = line.CellByIndex(column);
            SetText(cell, texts[(row + column) % texts.size()]);
            TCellFont font = cell.Font();
            font.Name = std::array{u"Arial"_s, u"Times New Roman"_s, u"Courier New"_s}[row % 3];
            font.Style.setFlag(fsBold, row % 4 == 1);
            font.Style.setFlag(fsItalic, row % 5 == 2);
            font.Size = row % 7 == 0 ? 12 : 8;
            font.Color = row % 6 == 0 ? QColor(180, 20, 20) : QColor(Qt::black);
            cell.SetFont(font);
            cell.SetHorzAlignment(std::array{haLeft, haRight, haCenter}[column]);
            cell.SetVertAlignment(row % 3 == 0 ? vaCenter : vaTop);
            if (row % 8 == 3)
                cell.SetColor(QColor(210, 230, 250));
            TCellOutLines lines = cell.OutLines() | olLeft | olRight | olTop | olBottom;
            lines.setFlag(olWordBreak, row % 4 == 0);
            lines.setFlag(olVerticalText, row == 9 && column == 0);
            cell.SetOutLines(lines);
            TCellBorder border;
            border.Style = std::array{lsSolid, lsDashed, lsDotted}[row % 3];
            border.Width = 1 + row % 2;
            border.Color = row % 2 ? QColor(Qt::black) : QColor(Qt::darkBlue);
            cell.SetBorder(bsBottom, border);
        }
    }
}

class PdfOutputTest : public ::testing::Test {
protected:
    PdfOutputTest() {
        Decorate(fixture);
        report.SetBackGround(&fixture.Document);
        reference.Printer.setOutputFileName(reference.Folder.filePath(u"QPrinter.pdf"_s));
    }

    ReportDocument fixture{80};
    TCellReport report;
    PdfTarget pdf;
    PdfTarget reference;
};

// The PDF file that a report writes shows the pages that QPrinter's output shows: the same
// number, size and text, Cyrillic included, and the same picture on each to the pixel but for the
// edges of letters.
TEST_F(PdfOutputTest, ShowsThePagesOfQPrintersOutput) {
    ASSERT_TRUE(report.Print(pdf.Printer, u"Отчет"_s));
    PrintThroughQPrinter(report, reference.Printer);
    QFile file(pdf.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_FALSE(file.readAll().contains("/Producer")) << "written by QPrinter";

    const std::vector<QString> texts = PdfPages(pdf.FileName);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts, PdfPages(reference.Printer.outputFileName()));
    EXPECT_TRUE(texts[0].contains(u"Ёлка, йод № 5"_s));
    const tessara::test::TPdfReading read = tessara::test::ReadPdf(pdf.FileName);
    EXPECT_EQ(read.Faults, QString());
    EXPECT_EQ(read.Unreadable, QStringList()) << read.Fonts.join(u'\n').toStdString();
    // Fonts cut down to the glyphs shown and pages compressed as well keep the file smaller.
    EXPECT_LT(QFileInfo(pdf.FileName).size(), QFileInfo(reference.Printer.outputFileName()).size());

    const std::vector<QImage> pages = PdfImages(pdf.FileName, 50);
    const std::vector<QImage> expected = PdfImages(reference.Printer.outputFileName(), 50);
    ASSERT_EQ(pages.size(), expected.size());
    for (size_t page = 0; page < pages.size(); ++page) {
        ASSERT_EQ(pages[page].size(), expected[page].size());
        EXPECT_EQ(pages[page].size(), QSize(414, 585)) << "A4 at 50 dots per inch";
        const tessara::test::TGreyDifference difference =
            tessara::test::GreyDifference(pages[page], expected[page]);
        EXPECT_LE(difference.worst, 40) << "page " << page + 1;
        EXPECT_LT(difference.mean, 0.1) << "page " << page + 1;
    }
}

// At a known place on a page turned across, a cell shows its background and its picture.
TEST_F(PdfOutputTest, ACellShowsItsFaceWhereItStands) {
    TCell& coloured = fixture.Table->CellByIndex(2).CellByIndex(0);
    SetText(coloured, {});
    coloured.SetColor(QColor(0, 0, 0));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 0));
    TCell& pictured = fixture.Table->CellByIndex(2).CellByIndex(1);
    SetText(pictured, {});
    pictured.SetPicture(picture);
    pictured.ExcludeOutLines(olStretch);
    TPageParameters page = fixture.Document.PageParameters();
    page.Orientation = poLandscape;
    fixture.Document.SetPageParameters(page);
    ASSERT_TRUE(report.Print(pdf.Printer, u"Отчет"_s));

    const std::vector<QImage> pages = PdfImages(pdf.FileName, 48);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), QSize(562, 397)) << "A4 across at 48 dots per inch";
    // At 48 dots per inch a document pixel is half a dot; the margins are 10 mm, 19 dots.
    const auto at = [&](int x, int y) { return qGray(pages[0].pixel(19 + x / 2, 19 + y / 2)); };
    EXPECT_EQ(at(50, 50), 0) << "the black cell of the second row";
    EXPECT_EQ(at(105, 45), 0) << "the picture in the top left corner of the cell beside";
    EXPECT_EQ(at(150, 55), 255) << "the cell beyond its picture";
    EXPECT_EQ(at(320, 90), 255) << "beside the table";
}

} // namespace
} // namespace tessara::cells::test
