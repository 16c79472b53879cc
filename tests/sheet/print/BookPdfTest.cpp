#include "platform/core/Text.h"
#include "sheet/model/F1Tools.h"
#include "sheet/print/BookPainter.h"
#include "support/GreyImages.h"
#include "support/PdfReading.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessara;
using namespace tessara::sheet;

namespace {

/// The text of each page of the file, as pdftotext reads it.
std::vector<QString> PdfPages(const QString& fileName) {
    QProcess process;
    process.start(u"pdftotext"_s, {fileName, u"-"_s});
    EXPECT_TRUE(process.waitForFinished(30'000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return {pages.begin(), pages.end()};
}

/// Each page of the file as pdftoppm shows it at 50 dots per inch, in shades of grey.
std::vector<QImage> PdfImages(const QString& fileName) {
    const QTemporaryDir folder;
    QProcess process;
    process.start(u"pdftoppm"_s,
                  {u"-r"_s, u"50"_s, u"-gray"_s, u"-png"_s, fileName, folder.filePath(u"page"_s)});
    EXPECT_TRUE(process.waitForFinished(30'000));
    QStringList names = QDir(folder.path()).entryList({u"page-*.png"_s}, QDir::Files);
    names.sort();
    std::vector<QImage> pages;
    for (const QString& name : names)
        pages.emplace_back(folder.filePath(name));
    return pages;
}

/// Each word of the file's first page with the left end and the baseline of its box, in points,
/// as pdftotext places it.
std::vector<std::tuple<QString, double, double>> FirstPageWords(const QString& fileName) {
    QProcess process;
    process.start(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, fileName, u"-"_s});
    EXPECT_TRUE(process.waitForFinished(30'000));
    static const QRegularExpression word(u"<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" "
                                         u"xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
    std::vector<std::tuple<QString, double, double>> words;
    const QString page = QString::fromUtf8(process.readAllStandardOutput());
    for (const QRegularExpressionMatch& match : word.globalMatch(page))
        words.emplace_back(match.captured(3), match.captured(1).toDouble(),
                           match.captured(2).toDouble());
    return words;
}

bool WrittenByQPrinter(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/Producer");
}

/// Changes the format of the cells of one row from column 1 to `lastCol`.
void Format(IF1Book& book, int row, int lastCol,
            const std::function<void(IF1CellFormat&)>& change) {
    book.SetSelection(row, 1, row, lastCol);
    const Ref<IF1CellFormat> format = book.CellFormat();
    change(*format);
    book.SetCellFormat(format);
}

struct BookPdfTest : testing::Test {
    Ref<IF1Book> book = CreateF1Book();
    QTemporaryDir folder;

    /// Texts, numbers with a thousands mask, bold and coloured cells, fills, the headings and a
    /// header and footer with the page numbers: three pages down and two across.
    BookPdfTest() {
        for (int row = 1; row <= 130; ++row)
            for (int col = 1; col <= 12; ++col)
                book->SetText(row, col,
                              col % 2 ? u"Ёлка, йод %1"_s.arg(row) : QString::number(row * col));
        book->SetSelection(1, 2, 130, 2);
        book->SetNumberFormat(u"#,##0.00"_s);
        Format(*book, 3, 4, [](IF1CellFormat& format) {
            format.SetFontBold(true);
            format.SetFontColor(0x2020C0);
        });
        Format(*book, 5, 5, [](IF1CellFormat& format) {
            format.SetPatternStyle(1);
            format.SetPatternFgColor(0xF0D0B0);
        });
        const Ref<IF1PageSetup> setup = book->PageSetup();
        setup->SetHeader(u"&CСтраница &P из &N"_s);
        setup->SetFooter(u"&LЛист &A&R&P"_s);
        setup->SetRowHeadings(true);
        setup->SetGridLines(true);
        book->SetPageSetup(setup);
    }

    QString Print(const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = folder.filePath(name);
        printer.setOutputFileName(file);
        TF1Print job(MakeRef<TF1Painter>(book));
        EXPECT_GT(job.DoPrint(printer, book.Get()), 0);
        return file;
    }

    /// The pages drawn straight onto QPrinter's own PDF output, as a printer gets them.
    QString PrintThroughQPrinter() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = folder.filePath(u"QPrinter.pdf"_s);
        printer.setOutputFileName(file);
        printer.setFullPage(true);
        AdjustPrinterFromBook(printer, *book);
        const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
        const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
        const Ref<TF1Painter> painter = MakeRef<TF1Painter>(book);
        QPainter canvas(&printer);
        for (int page = 1, count = 1; page <= count; ++page) {
            if (page > 1)
                printer.newPage();
            canvas.save();
            canvas.setWindow(QRect(QPoint(), paper.size()));
            count = painter->PaintPage(page, canvas);
            canvas.restore();
            canvas.setPen(Qt::white);
            for (int inset = 0; inset < 4; ++inset)
                canvas.drawRect(printable.adjusted(inset, inset, -inset - 1, -inset - 1));
        }
        return file;
    }
};

/// Both files show the same pages: their number, size and text, and the same picture but for
/// the edges of letters. Answers the texts of the pages.
std::vector<QString> ExpectSamePages(const QString& file, const QString& reference) {
    const std::vector<QString> texts = PdfPages(file);
    EXPECT_EQ(texts, PdfPages(reference));
    const std::vector<QImage> pages = PdfImages(file);
    const std::vector<QImage> expected = PdfImages(reference);
    EXPECT_EQ(pages.size(), expected.size());
    for (size_t page = 0; page < std::min(pages.size(), expected.size()); ++page) {
        EXPECT_EQ(pages[page].size(), expected[page].size());
        if (pages[page].size() != expected[page].size())
            continue;
        const test::TGreyDifference difference = test::GreyDifference(pages[page], expected[page]);
        EXPECT_LE(difference.worst, 40) << "page " << page + 1;
        EXPECT_LT(difference.mean, 0.1) << "page " << page + 1;
    }
    return texts;
}

// A book printed to a PDF file shows the pages of QPrinter's output, Cyrillic, numbers, fills,
// lines and page numbers included.
TEST_F(BookPdfTest, ShowsThePagesOfQPrintersOutput) {
    const QString file = Print(u"лист.pdf"_s);
    EXPECT_FALSE(WrittenByQPrinter(file));
    const std::vector<QString> texts = ExpectSamePages(file, PrintThroughQPrinter());
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(PdfImages(file).front().size(), QSize(414, 585)) << "A4 at 50 dots per inch";
    EXPECT_TRUE(texts[0].contains(u"Страница 1 из 6"_s));
    EXPECT_TRUE(texts[5].contains(u"Страница 6 из 6"_s));
    EXPECT_TRUE(texts[0].contains(u"Ёлка, йод 3"_s));
    EXPECT_TRUE(texts[0].contains(u"20,00"_s));
}

// Each word starts where QPrinter puts it, to a fiftieth of a point: letters that the font kerns,
// such as "Ёлка", included, in every alignment.
TEST_F(BookPdfTest, PlacesEveryWordAsQPrinterDoes) {
    Format(*book, 9, 3,
           [](IF1CellFormat& format) { format.SetHorizontalAlignment(F1HAlign::Center); });
    Format(*book, 10, 3,
           [](IF1CellFormat& format) { format.SetHorizontalAlignment(F1HAlign::Right); });
    book->SetText(11, 1, u"AVATAR Тёплый"_s);
    const auto words = FirstPageWords(Print(u"words.pdf"_s));
    const auto expected = FirstPageWords(PrintThroughQPrinter());
    ASSERT_EQ(words.size(), expected.size());
    ASSERT_GT(words.size(), 100u);
    for (size_t index = 0; index < words.size(); ++index) {
        const auto& [text, left, baseline] = words[index];
        const auto& [expectedText, expectedLeft, expectedBaseline] = expected[index];
        EXPECT_EQ(text, expectedText);
        EXPECT_NEAR(left, expectedLeft, 0.02) << text.toStdString();
        EXPECT_NEAR(baseline, expectedBaseline, 0.5) << text.toStdString();
    }
}

// A text that our file would show only as outlines sends the whole book to QPrinter, which keeps
// it searchable.
TEST_F(BookPdfTest, TextsThatCannotBeGlyphRunsGoThroughQPrinter) {
    struct TCase {
        const char* name;
        std::function<void(IF1Book&)> change;
        QString shown;
    };
    const TCase cases[] = {
        {"underlined",
         [](IF1Book& b) { Format(b, 7, 1, [](IF1CellFormat& f) { f.SetFontUnderline(true); }); },
         u"Ёлка, йод 7"_s},
        {"wrapped",
         [](IF1Book& b) { Format(b, 8, 1, [](IF1CellFormat& f) { f.SetWordWrap(true); }); },
         u"Ёлка, йод 8"_s},
        {"beyond Cyrillic", [](IF1Book& b) { b.SetText(120, 1, u"a ≤ b"_s); }, u"≤"_s},
    };
    for (const TCase& test : cases) {
        test.change(*book);
        const QString file = Print(QString::fromLatin1(test.name) + u".pdf"_s);
        EXPECT_TRUE(WrittenByQPrinter(file)) << test.name;
        const test::TPdfReading read = test::ReadPdf(file);
        EXPECT_EQ(read.Faults, QString()) << test.name;
        EXPECT_EQ(read.Unreadable, QStringList()) << test.name;
        const std::vector<QString> texts = PdfPages(file);
        ASSERT_EQ(texts.size(), 6u) << test.name;
        const QString all = texts[0] + texts[2] + texts[4];
        EXPECT_TRUE(all.contains(test.shown)) << test.name;
        EXPECT_TRUE(texts[5].contains(u"Страница 6 из 6"_s)) << test.name;
    }
}

// A cell that mixes scripts is laid out as several glyph runs, which all go to our own file.
TEST_F(BookPdfTest, ACellOfMixedScriptsStaysOnOurWriter) {
    book->SetText(129, 1, u"Товар A4"_s);
    book->SetText(130, 1, u"ООО Sigma, Σίγμα"_s);
    const QString file = Print(u"mixed.pdf"_s);
    EXPECT_FALSE(WrittenByQPrinter(file));
    const test::TPdfReading read = test::ReadPdf(file);
    EXPECT_EQ(read.Faults, QString());
    EXPECT_EQ(read.Unreadable, QStringList()) << read.Fonts.join(u'\n').toStdString();
    const std::vector<QString> texts = PdfPages(file);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_TRUE(texts[2].contains(u"Товар A4"_s)) << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains(u"ООО Sigma, Σίγμα"_s)) << texts[2].toStdString();
}

} // namespace
