#include "DocumentTest.h"

#include "cells/model/CellDrawing.h"
#include "cells/model/CellLayout.h"
#include "cells/model/TextLayout.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

namespace tessara::cells::test {
namespace {

using DrawingTest = DocumentTest;

/// The rectangle that the pixels darker than white cover; empty when none is.
QRect InkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A text stays inside its cell, whether it fits (drawn whole) or runs over (cut at the cell's
// content), across and along.
TEST_F(DrawingTest, TextStaysInsideItsCell) {
    struct TCase {
        QString text;
        bool vertical;
        bool fits;
    };
    const TCase cases[] = {
        {u"12"_s, false, true},
        {u"Очень длинный текст, который не помещается в ячейку\r\nи вторая строка"_s, false, false},
        {u"Длинный текст поперек"_s, true, false},
    };
    const QRect edges(20, 20, 60, 24);
    for (const TCase& each : cases) {
        TCell& cell = Fill(Cell(0, 0), {}, each.text);
        TCellOutLines lines = cell.OutLines();
        lines.setFlag(olVerticalText, each.vertical);
        cell.SetOutLines(lines);
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawCellText(painter, cell, edges, Qt::black);
        }
        const QRect ink = InkOf(image);
        const QRect content = ContentRect(cell, edges);
        ASSERT_FALSE(ink.isEmpty()) << each.text.toStdString();
        EXPECT_TRUE(content.contains(ink)) << each.text.toStdString();
        // What runs over is cut at the far side of the content.
        EXPECT_EQ(ink.bottom() >= content.bottom() - 1 || ink.right() >= content.right() - 1,
                  !each.fits)
            << each.text.toStdString();
    }
}

// A plain line is placed without QTextLayout only where QTextLayout puts the same glyphs at the
// same places: numbers, sums and words, their pairs kerned as QTextLayout kerns them, in fonts
// whose widths are designed (as in the cells) or hinted (as in the book); never for joined
// letters, characters that the font lacks or trailing spaces.
TEST(PlainFontTest, PlacesGlyphsWhereQTextLayoutDoes) {
    enum TPlacing { Plain, Either, Layout };
    struct TCase {
        QString text;
        TPlacing placing;
    };
    const TCase cases[] = {
        {u"12,5"_s, Plain},
        {u"1\u00A0234\u00A0567,50"_s, Plain},
        {u"Счёт № 17 от 15 января"_s, Either},
        {u"Иванов И. И. — «Бумага»"_s, Either},
        {u"Ёлка, йод № 5"_s, Either},
        {u"AVATAR"_s, Plain}, // the fonts move A and V closer
        {u"Текст 125"_s, Plain},
        {u"office"_s, Either}, // "ffi" is one glyph in some
        {u"итог "_s, Layout},
        {u"\u4E2D\u6587"_s, Layout},
        {u"a\tb"_s, Layout},
    };
    const std::pair<const char*, TFontStyles> faces[] = {
        {"Liberation Sans", {}}, {"Liberation Sans", fsItalic}, {"DejaVu Sans", fsBold},
        {"DejaVu Sans", {}},     {"Liberation Serif", {}},      {"Arial", fsItalic},
    };
    for (const auto& [family, style] : faces) {
        TCellFont cellFont;
        cellFont.Name = QString::fromLatin1(family);
        cellFont.Style = style;
        QFont hinted = cellFont.ToQFont();
        hinted.setHintingPreference(QFont::PreferDefaultHinting);
        for (const QFont& font : {cellFont.ToQFont(), hinted}) {
            TPlainFont plain(font);
            for (const TCase& each : cases) {
                QList<quint32> glyphs;
                QList<QPointF> positions;
                qreal width = 0;
                qreal advance = 0;
                const bool placed = plain.Place(each.text, glyphs, positions, width, &advance);
                if (each.placing != Either)
                    EXPECT_EQ(placed, each.placing == Plain)
                        << family << ' ' << each.text.toStdString();
                if (!placed)
                    continue;
                QTextLayout layout(each.text, font);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLineWidth(10'000);
                layout.endLayout();
                const QList<QGlyphRun> runs = line.glyphRuns();
                ASSERT_EQ(runs.size(), 1) << each.text.toStdString();
                EXPECT_EQ(runs[0].glyphIndexes(), glyphs) << each.text.toStdString();
                EXPECT_EQ(runs[0].positions(), positions) << each.text.toStdString();
                EXPECT_EQ(line.naturalTextWidth(), width) << each.text.toStdString();
                EXPECT_EQ(line.horizontalAdvance(), advance) << each.text.toStdString();
                EXPECT_EQ(line.height(), plain.LineHeight());
                EXPECT_EQ(line.ascent() + line.descent(), plain.Ascent() + plain.Descent());
            }
        }
    }
}

} // namespace
} // namespace tessara::cells::test
