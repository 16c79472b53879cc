#include "cells/print/PageDrawing.h"
#include "cells/model/CellDrawing.h"
#include "cells/model/CellRecords.h"
#include "cells/support/CellBuilding.h"

#include "platform/core/Text.h"

#include <QImage>
#include <QPainter>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>

namespace tessara::cells::test {
namespace {

QImage Blank() {
    QImage image(360, 260, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

/// Each leaf whole, background, text and borders, before the next one: what a page must show.
QImage LeafByLeaf(const TPrintPage& page, const QRect& area) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    for (const TPrintItem& item : page.Items) {
        std::vector<std::unique_ptr<TRecordPeek>> peeks;
        for (const auto& [cluster, row] : item.Rows)
            peeks.push_back(std::make_unique<TRecordPeek>(*cluster, row));
        DrawCellBackground(painter, *item.Leaf, item.Edges, item.Leaf->Color());
        DrawCellText(painter, *item.Leaf, item.Edges);
        DrawCellBorders(painter, *item.Leaf, item.Edges);
        while (!peeks.empty())
            peeks.pop_back();
    }
    return image;
}

// A page shows what drawing it leaf by leaf shows: coloured backgrounds, thick, dashed and
// coloured borders, texts that fit and texts that run over, one text in two fonts, and the
// records of a cluster.
TEST(PageDrawingTest, APageShowsWhatItsLeavesShowOneByOne) {
    TCellDocument document;
    MakeGrid(document, 6, 3);
    MakeRecords(document.Root().CellByIndex(0),
                {u"первая"_s, u"вторая запись длиннее ячейки"_s, u"третья"_s});
    const TCellBorder thick{lsSolid, Qt::red, 3};
    const TCellBorder dashed{lsDashed, Qt::blue, 1};
    for (int row = 1; row < 6; ++row) {
        for (int column = 0; column < 3; ++column) {
            TCell& cell = At(document, row, column);
            SetText(cell, column == 1 ? u"Текст, который не помещается в свою ячейку"_s
                                      : QString::number(row * 10 + column));
            cell.SetColor(row % 2 ? QColor(Qt::yellow) : QColor(Qt::white));
            cell.IncludeOutLines(olLeft | olRight | olTop | olBottom);
            cell.SetBorder(bsRight, column == 0 ? thick : dashed);
            cell.SetBorder(bsBottom, row == 3 ? thick : TCellBorder{});
        }
    }
    // One text in another font and colour, as the cells beside it show it.
    TCellFont large;
    large.Size = 14;
    large.Color = Qt::darkGreen;
    for (int column = 0; column < 3; ++column)
        SetText(At(document, 5, column), u"12,5"_s);
    At(document, 5, 1).SetFont(large);
    const QRect area(10, 10, 301, 221);
    const std::vector<TPrintPage> pages = Paginate(document, {1, 1, area, area, false});
    ASSERT_FALSE(pages.empty());
    const QImage expected = LeafByLeaf(pages[0], area);
    QImage drawn = Blank();
    {
        QPainter painter(&drawn);
        DrawPrintPage(painter, pages[0], area, 1, 1);
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(drawn, Blank());
}

TEST(PageDrawingTest, TheDeviceMetricsHaveWholePixelsAndMoveTheOffsetsByHalfTheGrowth) {
    const TBorderMetrics metrics = ScaleBorderMetrics(6.25, 3);
    // 6.25, 12.5 and 18.75 device pixels; a half goes to the even neighbour.
    EXPECT_EQ(metrics[bsLeft][0].DeviceWidth, 6);
    EXPECT_EQ(metrics[bsRight][1].DeviceWidth, 12);
    EXPECT_EQ(metrics[bsLeft][2].DeviceWidth, 19);
    EXPECT_EQ(metrics[bsTop][1].DeviceWidth, 6);
    // (19 - 3) / 2 = 8 away from zero; a zero stays.
    EXPECT_EQ(metrics[bsLeft][2].DeviceOffsets, (std::array{-9, 10, 9}));
    EXPECT_EQ(metrics[bsRight][1].DeviceOffsets, (std::array{0, 6, 0}));
    EXPECT_EQ(metrics[bsBottom][2].DeviceOffsets, (std::array{4, -5, -4}));
    EXPECT_EQ(metrics[bsTop][0].DeviceOffsets, (std::array{0, 0, 0}));
    EXPECT_EQ(DocumentBorderMetrics()[bsTop][2].DeviceOffsets, (std::array{1, -2, 1}));
    EXPECT_EQ(DocumentBorderMetrics()[bsRight][2].Inset, -2);
}

// At a print scale each border is whole device pixels wide, so that equal borders print equally
// wherever their cells stand, a dashed one too.
TEST(PageDrawingTest, EqualBordersPrintEquallyWideWhereverTheirCellsStand) {
    TCellDocument document;
    constexpr int Columns = 6;
    MakeGrid(document, 2, Columns);
    for (int column = 0; column < Columns; ++column) {
        for (const int row : {0, 1}) {
            At(document, row, column).ExcludeOutLines(olRight | olTop | olBottom);
            At(document, row, column).IncludeOutLines(olLeft);
        }
        At(document, 0, column).SetBorder(bsLeft, {lsSolid, Qt::black, 2});
        At(document, 1, column).SetBorder(bsLeft, {lsDashed, Qt::black, 1});
    }
    for (const double scale : {1.337, 6.2537}) {
        SCOPED_TRACE(scale);
        const QSize size(qCeil(Columns * ColumnWidth * scale) + 2,
                         qCeil(2 * RowHeight * scale) + 2);
        const QRect area({}, size);
        const std::vector<TPrintPage> pages = Paginate(document, {scale, scale, area, area, false});
        ASSERT_FALSE(pages.empty());
        QImage page(size, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            DrawPrintPage(painter, pages[0], area, scale, scale);
        }
        // The widths of the runs of columns that hold ink within a row's band.
        const auto widths = [&](int row) {
            const int top = qCeil(row * RowHeight * scale) + 1;
            const int bottom = qFloor((row + 1) * RowHeight * scale) - 1;
            std::vector<int> runs;
            int run = 0;
            for (int x = 0; x < page.width(); ++x) {
                bool ink = false;
                for (int y = top; y <= bottom && !ink; ++y)
                    ink = qGray(page.pixel(x, y)) < 128;
                if (ink)
                    ++run;
                else if (run > 0)
                    runs.push_back(std::exchange(run, 0));
            }
            return runs;
        };
        EXPECT_EQ(widths(0), std::vector<int>(Columns, int(std::nearbyint(2 * scale))));
        EXPECT_EQ(widths(1), std::vector<int>(Columns, int(std::nearbyint(scale))));
    }
}

} // namespace
} // namespace tessara::cells::test
