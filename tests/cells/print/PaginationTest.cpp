#include "cells/print/Pagination.h"
#include "cells/support/CellBuilding.h"

#include "platform/core/Text.h"

#include <gmock/gmock.h>

namespace tessara::cells::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// Pages of ten rows at the document's own scale.
constexpr QRect PageArea(0, 0, 301, 201);

class PaginationTest : public ::testing::Test {
protected:
    std::vector<TPrintPage> Pages(const QRect& area = PageArea) {
        return Paginate(document, {1, 1, area, area, false});
    }

    /// Where the first leaf of each row lands on each page: row number and top.
    std::vector<std::vector<std::pair<int, int>>> Rows(const std::vector<TPrintPage>& pages) {
        std::vector<std::vector<std::pair<int, int>>> rows;
        for (const TPrintPage& page : pages) {
            auto& placed = rows.emplace_back();
            for (const TPrintItem& item : page.Items) {
                const TCell* row = item.Leaf;
                while (row->Parent() != &document.Root() && row->Parent())
                    row = row->Parent();
                if (item.Leaf->SiblingIndex() == 0 || item.Leaf->Parent() == &document.Root())
                    placed.emplace_back(row->SiblingIndex(), item.Edges.top());
            }
        }
        return rows;
    }

    static std::vector<std::pair<int, int>> Run(int from, int to, int top = 0) {
        std::vector<std::pair<int, int>> rows;
        for (int row = from; row <= to; ++row)
            rows.emplace_back(row, top + (row - from) * RowHeight);
        return rows;
    }

    /// A fresh document of rows x columns.
    void Grid(int rows, int columns) {
        document.SetRoot(std::make_unique<TRoot>());
        MakeGrid(document, rows, columns);
    }

    TCellDocument document;
};

TEST_F(PaginationTest, RowsFillPagesInOrderEachOnce) {
    Grid(25, 3);
    const auto pages = Pages();
    EXPECT_THAT(Rows(pages), ElementsAre(Run(0, 9), Run(10, 19), Run(20, 24)));
    EXPECT_EQ(pages[0].Items.size(), 30U);
}

TEST_F(PaginationTest, BreakersGapsAndWholeBlocks) {
    Grid(14, 1);
    document.Root().CellByIndex(3).IncludeOutLines(olPageBreaker);
    document.Root().CellByIndex(5).IncludeOutLines(olDontPrint);
    auto rows = Rows(Pages());
    // Row 3 ends page 1; row 5 leaves a gap.
    EXPECT_THAT(rows[0], ElementsAreArray(Run(0, 3)));
    EXPECT_THAT(rows[1], ElementsAre(std::pair(4, 0), std::pair(6, 40), std::pair(7, 60),
                                     std::pair(8, 80), std::pair(9, 100), std::pair(10, 120),
                                     std::pair(11, 140), std::pair(12, 160), std::pair(13, 180)));

    // Gaps right below a page do not lose the rows after them.
    Grid(14, 1);
    for (const int row : {10, 11})
        document.Root().CellByIndex(row).IncludeOutLines(olDontPrint);
    rows = Rows(Pages());
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_THAT(rows[1], ElementsAre(std::pair(12, 0), std::pair(13, 20)));

    // A block of two rows across the bottom of a page goes to the next one whole.
    Grid(12, 1);
    TCell& block = document.Root().CellByIndex(9);
    block.SetOrientation(coVertical);
    block.SetHeight(2 * RowHeight);
    block.SetCellCount(2);
    const auto split = Pages();
    ASSERT_EQ(split.size(), 2U);
    EXPECT_EQ(split[1].Items.front().Leaf, block.LastChild());
    block.IncludeOutLines(olWholePrint);
    const auto whole = Pages();
    ASSERT_EQ(whole.size(), 2U);
    EXPECT_EQ(whole[1].Items.front().Leaf, block.FirstChild());
    EXPECT_EQ(whole[1].Items.front().Edges.top(), 0);
}

TEST_F(PaginationTest, TitleRowRepeatsOnLaterPages) {
    Grid(30, 2);
    TRoot& root = document.Root();
    root.SetTitle(u"Шапка"_s);
    root.CellByIndex(0).SetTab(u"Шапка"_s);
    const auto rows = Rows(Pages());
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_THAT(rows[0], ElementsAreArray(Run(0, 9)));
    // Below the title, nine rows fit.
    std::vector<std::pair<int, int>> second{{0, 0}};
    for (const auto& row : Run(10, 18, RowHeight))
        second.push_back(row);
    EXPECT_THAT(rows[1], ElementsAreArray(second));
    EXPECT_THAT(rows[3], ElementsAre(std::pair(0, 0), std::pair(28, 20), std::pair(29, 40)));
}

TEST_F(PaginationTest, TallCellsAreCutAndWideOnesLeftOut) {
    Grid(4, 2);
    document.Root().CellByIndex(1).SetHeight(500);
    auto pages = Pages();
    // It starts on page 1, and is cut there.
    EXPECT_THAT(Rows(pages), ElementsAre(Run(0, 1), Run(2, 3)));
    EXPECT_EQ(pages[0].Items[2].Edges.bottom(), 520);
    EXPECT_EQ(Rows(Pages()).size(), 2U) << "the pages were laid out again the same way";

    // The second column is beyond a page that is 150 wide; what fits still prints, and ends.
    Grid(4, 2);
    pages = Pages(QRect(0, 0, 151, 201));
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0].Items.size(), 4U);
    for (const TPrintItem& item : pages[0].Items)
        EXPECT_EQ(item.Leaf->SiblingIndex(), 0);
}

TEST_F(PaginationTest, RecordsOfAClusterSpreadOverPages) {
    Grid(2, 2);
    QStringList values;
    for (int record = 1; record <= 15; ++record)
        values << QString::number(record);
    MakeRecords(document.Root().CellByIndex(0), values);
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2U);
    std::vector<int> recordRows[2];
    for (int page = 0; page < 2; ++page) {
        for (const TPrintItem& item : pages[page].Items) {
            if (item.Rows.empty())
                continue; // the row below the records
            if (item.Leaf->SiblingIndex() == 0)
                recordRows[page].push_back(item.Rows[0].second);
        }
    }
    EXPECT_THAT(recordRows[0], ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(recordRows[1], ElementsAre(10, 11, 12, 13, 14));
    EXPECT_EQ(pages[1].Items.front().Edges.top(), 0);
    EXPECT_EQ(pages[1].Items.back().Edges.top(), 5 * RowHeight);

    // A row size of 0, as a file may hold, prints the members once.
    document.Root().CellByIndex(0).Data().RowSize = 0;
    const auto once = Pages();
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(std::ranges::count_if(once[0].Items,
                                    [](const TPrintItem& item) {
                                        return item.Leaf->SiblingIndex() == 0 &&
                                               item.Leaf->ClusterOwner();
                                    }),
              1);
}

} // namespace
} // namespace tessara::cells::test
