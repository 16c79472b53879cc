#include "DocumentTest.h"

#include "cells/model/CellDrawing.h"
#include "cells/model/CellLayout.h"

#include <QImage>
#include <QPainter>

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

} // namespace
} // namespace tessara::cells::test
