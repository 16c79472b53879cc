#include "ControlTest.h"

#include "cells/model/GlobalContainer.h"

namespace tessara::cells::test {
namespace {

class PaintingTest : public ControlTest {
protected:
    /// The bounds of what is not white between the cell's edges.
    QRect Ink(const TCell& cell) {
        const QImage picture = Picture();
        const QRect inner = InnerRect(cell.Edges());
        QRect ink;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                if (picture.pixelColor(x, y) != Qt::white)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    }
};

TEST_F(PaintingTest, NineAlignmentsUprightAndTurned) {
    TCell& cell = Fill(Cell(1, 1), {}, u"ММ"_s);
    cell.SetHeight(ColumnWidth);
    const std::array thirds{0, 2, 1}; // start, end, centre
    for (const bool turned : {false, true}) {
        cell.SetOutLines(turned ? olVerticalText : TCellOutLines());
        for (const THorzAlignment horz : {haLeft, haRight, haCenter}) {
            for (const TVertAlignment vert : {vaTop, vaBottom, vaCenter}) {
                cell.SetHorzAlignment(horz);
                cell.SetVertAlignment(vert);
                const QRect ink = Ink(cell).translated(-cell.Edges().topLeft());
                EXPECT_EQ(ink.center().x() * 3 / ColumnWidth, thirds[horz]);
                EXPECT_EQ(ink.center().y() * 3 / ColumnWidth, thirds[vert]);
                EXPECT_EQ(ink.height() > ink.width(), turned);
            }
        }
    }
    cell.IncludeOutLines(olHideText);
    EXPECT_TRUE(Ink(cell).isNull());
}

TEST_F(PaintingTest, BordersGrowInwardsAndBoundariesShowOnRequest) {
    Cell(1, 1).SetBorder(bsRight, {lsSolid, Qt::red, 3});
    EXPECT_EQ(Ink(Cell(1, 1)), QRect(198, 21, 2, 19));
    Cell(2, 0).SetOutLines({});
    Cell(2, 1).SetOutLines({});
    EXPECT_EQ(Picture().pixelColor(100, 50), Qt::white);
    SetShowBoundaries(true);
    EXPECT_EQ(Picture().pixelColor(100, 50), Qt::lightGray);
    EXPECT_EQ(Picture().pixelColor(200, 50), Qt::black);
    SetShowBoundaries(false);
}

TEST_F(PaintingTest, PictureIsStretchedOrKeepsItsSize) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    Cell(1, 1).SetPicture(picture);
    EXPECT_EQ(Ink(Cell(1, 1)), InnerRect(Cell(1, 1).Edges()));
    Cell(1, 1).ExcludeOutLines(olStretch);
    EXPECT_EQ(Ink(Cell(1, 1)), QRect(101, 21, 4, 4));
}

TEST_F(PaintingTest, EachRowOfAClusterShowsItsRecord) {
    Cell(3, 2).Select();
    MakeRecords(Row(0), {u"1"_s, u"1111111111"_s});
    GotoRecord(Row(0), 0);
    const int firstWidth = Ink(Cell(0, 0)).width();
    EXPECT_EQ(GetRecNo(Row(0)), 0);
    GotoRecord(Row(0), 1);
    EXPECT_GT(Ink(Cell(0, 0)).width(), 5 * firstWidth);
}

TEST_F(PaintingTest, ComputedTextGrowsItsRowBeforeItIsShown) {
    Cell(1, 1).IncludeOutLines(olAutoSize);
    Cell(1, 1).SetFormat(u"<PREV>"_s);
    SetText(Cell(1, 0), u"много слов "_s.repeated(8));
    Settle();
    EXPECT_GT(Row(1).Height(), 2 * RowHeight);
    EXPECT_EQ(Row(1).Height(), GetAutoHeight(Cell(1, 1)));
}

TEST_F(PaintingTest, SampleInvoiceAddsUp) {
    ASSERT_TRUE(document.LoadFromFile(SourcePath(u"samples/invoice.cll"_s)));
    control.resize(700, 460);
    Settle();
    SavePicture(control, u"cells-invoice"_s);
    EXPECT_THAT(GetText(document.CellByName(u"Прописью"_s)),
                HasText(u"Шестнадцать тысяч сто девяносто семь рублей 00 копеек"));
}

} // namespace
} // namespace tessara::cells::test
