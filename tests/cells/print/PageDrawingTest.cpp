#include "cells/print/PageDrawing.h"
#include "cells/model/CellDrawing.h"
#include "cells/model/CellRecords.h"
#include "cells/support/CellBuilding.h"

#include "platform/core/Text.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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

} // namespace
} // namespace tessara::cells::test
