#include "platform/print/PdfWriter.h"
#include "platform/core/Text.h"
#include "platform/print/PdfContent.h"
#include "platform/print/PdfFont.h"

#include <QFileInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace tessara::print {
namespace {

/// What a command prints, with the file as its last argument.
QString Output(const QString& program, QStringList arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30'000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// Draws a text with QTextLayout's glyphs at `origin`, as the cells do.
void DrawText(TPdfWriter& writer, QPainter& painter, const QString& text, const QFont& font,
              QPointF origin) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10'000);
    layout.endLayout();
    for (const QGlyphRun& run : line.glyphRuns())
        writer.DrawGlyphRun(painter, origin, run, text);
}

QFont Sans() {
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(100);
    return font;
}

/// Two landscape pages at 300 dots per inch: texts, a red square, a dashed line and a picture.
QByteArray TwoPages() {
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {});
    TPdfWriter writer(layout, 300);
    writer.SetTitle(u"Отчёт"_s);
    QPainter painter(&writer);
    painter.setPen(Qt::black);
    DrawText(writer, painter, u"Счёт № 17 — office AVATAR"_s, Sans(), {100, 100});
    painter.fillRect(QRect(300, 300, 200, 200), QColor(255, 0, 0));
    painter.setPen(QPen(Qt::blue, 20, Qt::DashLine, Qt::FlatCap));
    painter.drawLine(100, 600, 1000, 600);
    writer.NewPage();
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 255));
    painter.drawImage(QRect(600, 300, 200, 200), picture);
    painter.setPen(Qt::black);
    painter.scale(2, 2);
    DrawText(writer, painter, u"Вторая страница"_s, Sans(), {50, 50});
    painter.end();
    return writer.Data();
}

class PdfWriterTest : public ::testing::Test {
protected:
    PdfWriterTest() {
        QFile file(fileName);
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }

    QImage Page(int page) const {
        const QString prefix = folder.filePath(u"page"_s);
        Output(u"pdftoppm"_s,
               {u"-r"_s, u"30"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page),
                u"-singlefile"_s, u"-png"_s, fileName, prefix});
        return QImage(prefix + u".png"_s);
    }

    QByteArray data = TwoPages();
    QTemporaryDir folder;
    QString fileName = folder.filePath(u"pages.pdf"_s);
};

TEST_F(PdfWriterTest, EveryObjectStandsWhereItsTableSaysAndThePagesAreThere) {
    const qsizetype table = data.lastIndexOf("\nxref\n") + 1;
    ASSERT_GT(table, 1);
    EXPECT_TRUE(data.endsWith("startxref\n" + QByteArray::number(table) + "\n%%EOF\n"));
    const QList<QByteArray> lines = data.mid(table).split('\n');
    const int count = lines[1].split(' ')[1].toInt();
    for (int number = 1; number < count; ++number) {
        const qsizetype offset = lines[2 + number].left(10).toLongLong();
        EXPECT_TRUE(data.mid(offset).startsWith(QByteArray::number(number) + " 0 obj\n")) << number;
    }
    EXPECT_TRUE(data.contains("/Size " + QByteArray::number(count) + ' '));
    const QString info = Output(u"pdfinfo"_s, {fileName});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"842 x 595 pts (A4)"_s)) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Title:\\s+Отчёт\\n"_s)));
}

// The text comes back as it was drawn, Cyrillic, signs and joined letters included.
TEST_F(PdfWriterTest, TextsReadAsTheyWereDrawn) {
    const QStringList pages = Output(u"pdftotext"_s, {fileName, u"-"_s}).split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages[0].simplified(), u"Счёт № 17 — office AVATAR"_s.simplified());
    EXPECT_EQ(pages[1].simplified(), u"Вторая страница"_s);
}

TEST_F(PdfWriterTest, ShapesPicturesAndGlyphsShowWhereTheyWereDrawn) {
    // 30 dots per inch are a tenth of the writer's pixels.
    const QImage first = Page(1);
    const QImage second = Page(2);
    ASSERT_EQ(first.size(), QSize(351, 248));
    EXPECT_EQ(first.pixelColor(40, 40), QColor(255, 0, 0));
    EXPECT_EQ(first.pixelColor(60, 40), QColor(Qt::white));
    int dashed = 0;
    int gaps = 0;
    for (int x = 12; x < 98; ++x) {
        const QColor pixel = first.pixelColor(x, 60);
        dashed += pixel.blue() > 200 && pixel.red() < 60;
        gaps += pixel == QColor(Qt::white);
    }
    EXPECT_GT(dashed, 30) << "a dash is twice as long as a gap";
    EXPECT_GT(gaps, 15);
    const auto inked = [](const QImage& image, const QRect& box) {
        int dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(inked(first, {10, 12, 60, 6}), 30) << "the first line of text";
    EXPECT_EQ(inked(first, {10, 23, 60, 4}), 0) << "nothing under it";
    EXPECT_EQ(second.pixelColor(70, 40), QColor(0, 0, 255));
    EXPECT_GT(inked(second, {10, 16, 40, 10}), 60) << "the text, scaled twice";
}

TEST(PdfContentTest, NumbersHaveAtMostThreeDecimalsAndNoNeedlessZeros) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},      {12.5, "12.5"}, {-1237.5, "-1237.5"}, {161.9140625, "161.914"},
        {0.0004, "0"}, {-0.0004, "0"}, {1.9996, "2"},        {0.05, "0.05"},
        {1e20, "0"},   {qQNaN(), "0"}, {9918, "9918"},       {-0.125, "-0.125"},
    };
    for (const auto& [value, text] : cases) {
        QByteArray out;
        TPdfContent::AppendNumber(out, value);
        EXPECT_EQ(out, text) << value;
    }
}

/// Writes one page of what `draw` paints at 300 dots per inch into `fileName`.
void WritePage(const QString& fileName, const std::function<void(TPdfWriter&, QPainter&)>& draw) {
    TPdfWriter writer(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}), 300);
    QPainter painter(&writer);
    draw(writer, painter);
    painter.end();
    writer.Save(fileName);
}

// A character that the font lacks prints as its glyph 0, which stands for no text: it must not
// read as a real letter of the line.
TEST(PdfWriterGlyphs, TheMissingGlyphReadsAsNothing) {
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(u"missing.pdf"_s);
    const QRawFont font = QRawFont::fromFont(Sans());
    const QString text = u"Корея 한국어 \U0001F44D"_s;
    QGlyphRun run;
    run.setRawFont(font);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    ASSERT_TRUE(glyphs.contains(0));
    run.setGlyphIndexes(glyphs);
    QList<QPointF> positions;
    qreal x = 0;
    for (const QPointF& advance : font.advancesForGlyphIndexes(glyphs)) {
        positions.append({x, 0});
        x += advance.x();
    }
    run.setPositions(positions);
    WritePage(fileName, [&](TPdfWriter& writer, QPainter& painter) {
        painter.setPen(Qt::black);
        writer.DrawGlyphRun(painter, {100, 200}, run, text);
    });
    const QString read = Output(u"pdftotext"_s, {fileName, u"-"_s});
    EXPECT_TRUE(read.startsWith(u"Корея"_s)) << read.toStdString();
    EXPECT_FALSE(read.contains(u'한')) << read.toStdString();
    EXPECT_FALSE(read.contains(u'국')) << read.toStdString();
}

/// Every font of the file, as pdffonts lists them: its name, its line, and whether it is embedded
/// and has a text map.
struct TListedFont {
    QString Name;
    QString Line;
    bool Embedded = false;
    bool TextMap = false;
};

std::vector<TListedFont> ListFonts(const QString& fileName) {
    std::vector<TListedFont> fonts;
    const QStringList lines = Output(u"pdffonts"_s, {fileName}).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype line = 2; line < lines.size(); ++line) {
        const QStringList parts = lines[line].split(u' ', Qt::SkipEmptyParts);
        if (parts.size() >= 7)
            fonts.push_back({parts[0], lines[line], parts[parts.size() - 5] == "yes",
                             parts[parts.size() - 3] == "yes"});
    }
    return fonts;
}

// Texts of several scripts, some of them shown by substitute fonts of either kind of outlines,
// come out searchable, with every font embedded as a small subset with its text map.
TEST(PdfWriterGlyphs, EveryScriptReadsBackFromEmbeddedSubsets) {
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(u"scripts.pdf"_s);
    const QString lines[] = {u"Счёт № 17 Invoice"_s, u"Σίγμα Ωμέγα"_s, u"中文 한국어 日本語"_s};
    QFont bold = Sans();
    bold.setBold(true);
    WritePage(fileName, [&](TPdfWriter& writer, QPainter& painter) {
        painter.setPen(Qt::black);
        for (int line = 0; line < 3; ++line)
            DrawText(writer, painter, lines[line], line == 0 ? bold : Sans(),
                     {100, 100 + 150.0 * line});
    });
    QProcess check;
    check.start(u"qpdf"_s, {u"--check"_s, fileName});
    ASSERT_TRUE(check.waitForFinished(30'000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    const QStringList read =
        Output(u"pdftotext"_s, {fileName, u"-"_s}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(read.size(), 3);
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(read[line].simplified(), lines[line]) << line;
    const std::vector<TListedFont> fonts = ListFonts(fileName);
    EXPECT_GE(fonts.size(), 3u);
    bool compact = false;
    for (const TListedFont& font : fonts) {
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
        EXPECT_TRUE(font.TextMap) << font.Name.toStdString();
        compact = compact || font.Line.contains(u"CID Type 0C"_s);
    }
    EXPECT_TRUE(compact) << "the CJK face has compact outlines";
    EXPECT_LT(QFileInfo(fileName).size(), 60'000) << "subsets of a few glyphs each";
    // The glyphs of the compact face are found by their identifiers: the line shows ink.
    const QString prefix = folder.filePath(u"page"_s);
    Output(u"pdftoppm"_s, {u"-r"_s, u"50"_s, u"-singlefile"_s, u"-png"_s, fileName, prefix});
    const QImage page(prefix + u".png"_s);
    int dark = 0;
    for (int y = 66; y < 90; ++y)
        for (int x = 15; x < 160; ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 300) << "the ideographs and syllables are drawn";
}

// A subset holds the glyphs used, numbered anew, and no hinting whose tables it would lack.
TEST(PdfFontTest, ASubsetHoldsOnlyItsGlyphsWithoutHinting) {
    QFont bold = Sans();
    bold.setBold(true);
    const QRawFont font = QRawFont::fromFont(bold);
    const std::optional<TFontFace> face = TFontFace::Read(font);
    ASSERT_TRUE(face);
    ASSERT_FALSE(face->Compact());
    const QList<quint32> used = font.glyphIndexesForString(u"Жирный Bold ÅÉ"_s);
    const std::set<quint32> glyphs(used.begin(), used.end());
    const std::optional<TFontSubset> subset = face->Subset(font, glyphs);
    ASSERT_TRUE(subset);
    EXPECT_EQ(subset->Glyphs.size(), glyphs.size());
    const QRawFont cut(subset->File, 100);
    ASSERT_TRUE(cut.isValid());
    const QByteArray maxp = cut.fontTable("maxp");
    ASSERT_GE(maxp.size(), 6);
    EXPECT_LE(qFromBigEndian<quint16>(maxp.constData() + 4), glyphs.size() + 8)
        << "composite parts and glyph 0 at most beside the used ones";
    for (const char* table : {"fpgm", "prep", "cvt "})
        EXPECT_TRUE(cut.fontTable(table).isEmpty()) << table;
    for (const quint32 glyph : glyphs) {
        const quint32 number = subset->Glyphs.at(glyph);
        EXPECT_EQ(cut.pathForGlyph(number).boundingRect(), font.pathForGlyph(glyph).boundingRect())
            << glyph;
    }
    EXPECT_LT(subset->File.size(), 8'000);
}

/// The dark pixels of a text drawn alone at 100 dots per inch: their count, and how far right of
/// the lower half's the upper half's lie on average.
std::pair<int, double> Ink(const QString& text, const QFont& font) {
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(u"ink.pdf"_s);
    WritePage(fileName, [&](TPdfWriter& writer, QPainter& painter) {
        painter.setPen(Qt::black);
        DrawText(writer, painter, text, font, {60, 60});
    });
    const QString prefix = folder.filePath(u"page"_s);
    Output(u"pdftoppm"_s, {u"-r"_s, u"100"_s, u"-singlefile"_s, u"-png"_s, fileName, prefix});
    const QImage page(prefix + u".png"_s);
    int count = 0;
    double x[2] = {0, 0};
    int inHalf[2] = {0, 0};
    for (int y = 0; y < 120; ++y)
        for (int column = 0; column < page.width(); ++column) {
            if (qGray(page.pixel(column, y)) >= 128)
                continue;
            ++count;
            const int half = y < 38 ? 0 : 1; // the middle of the glyphs' height
            x[half] += column;
            ++inHalf[half];
        }
    return {count, inHalf[0] && inHalf[1] ? x[0] / inHalf[0] - x[1] / inHalf[1] : 0};
}

// A face that lacks the slant or the weight asked for, such as a substitute face for ideographs,
// has them made up, as the screen shows them, and its text still reads.
TEST(PdfWriterGlyphs, AMissingSlantOrWeightIsMadeUp) {
    QFont italic = Sans();
    italic.setItalic(true);
    const double upright = Ink(u"中中中"_s, Sans()).second;
    EXPECT_GT(Ink(u"中中中"_s, italic).second - upright, 1.2) << "the ideographs lean to the right";
    QFont math(u"DejaVu Math TeX Gyre"_s);
    math.setPixelSize(100);
    QFont bold = math;
    bold.setBold(true);
    ASSERT_FALSE(TFontFace::Read(QRawFont::fromFont(bold))->Bold()) << "a face without bold";
    const int regular = Ink(u"Mmm"_s, math).first;
    EXPECT_GT(Ink(u"Mmm"_s, bold).first, regular * 1.15) << "the letters are thicker";
}

// The fill of a shape keeps its own opacity when the outline beside it has another.
TEST(PdfWriterShapes, FillAndOutlineKeepTheirOwnOpacity) {
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(u"opacity.pdf"_s);
    WritePage(fileName, [](TPdfWriter&, QPainter& painter) {
        painter.setBrush(QColor(0, 128, 0, 100)); // 39 %
        painter.setPen(QPen(QColor(0, 0, 255), 20));
        painter.drawEllipse(QRect(300, 300, 1200, 1200));
        painter.setBrush(QColor(255, 0, 0));
        painter.setPen(QPen(QColor(0, 0, 255, 100), 20));
        painter.drawRect(QRect(300, 1800, 600, 600));
    });
    const QString prefix = folder.filePath(u"page"_s);
    Output(u"pdftoppm"_s, {u"-r"_s, u"30"_s, u"-singlefile"_s, u"-png"_s, fileName, prefix});
    const QImage page(prefix + u".png"_s);
    ASSERT_FALSE(page.isNull());
    const QColor inside = page.pixelColor(90, 90);
    EXPECT_NEAR(inside.red(), 155, 6) << "the green shows the paper through it";
    EXPECT_NEAR(inside.green(), 205, 6);
    EXPECT_LT(page.pixelColor(90, 30).red(), 40) << "the outline is opaque";
    EXPECT_EQ(page.pixelColor(60, 210), QColor(255, 0, 0)) << "an opaque fill stays opaque";
}

} // namespace
} // namespace tessara::print
