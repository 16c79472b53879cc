#include "platform/api/DataShow.h"
#include "platform/com/Activation.h"
#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessara::test {
namespace {

using workbook::LineStyle;
using workbook::TCellRange;

struct TColumn {
    QString caption;
    int level = 0;
    int type = ColumnValueType::String;
    bool hidden = false;
};

class DataShowTest : public testing::Test {
protected:
    Ref<IXLSContainer> Render(const std::vector<TColumn>& columns, int rows) {
        const Ref table = CreateObject<ITableInfoX>(CLSID_TableInfo);
        for (int i = 0; i < int(columns.size()); ++i) {
            const Ref column = table->Add();
            column->SetName(u"F%1"_s.arg(i));
            column->SetFieldName(u"F%1"_s.arg(i));
            column->SetCaption(columns[i].caption);
            column->SetLevel(columns[i].level);
            column->SetValueType(columns[i].type);
            column->SetHidden(columns[i].hidden);
        }
        viewer->SetColumns(table, 1, rows);
        return viewer->RenderTable();
    }

    static workbook::TSheet& SheetOf(const Ref<IXLSContainer>& book) {
        return book->Book().Sheet(1);
    }
    static LineStyle Border(const Ref<IXLSContainer>& book, int row, int col, workbook::Side side) {
        return SheetOf(book).Format({row, col}).borders[side].style;
    }

    Ref<IGrids> viewer = CreateObject<IGrids>(CLASS_AXDATASHOW);
};

TEST_F(DataShowTest, AGroupTitleMergesOverItsColumnsAndTheOthersMergeDown) {
    const Ref book = Render({{u"Код"_s},
                             {u"Период"_s},
                             {u"Начало"_s, 1},
                             {u"Конец"_s, 1, ColumnValueType::Integer},
                             {u"Скрытая"_s, 0, ColumnValueType::String, true},
                             {u"Сумма"_s}},
                            2);
    const workbook::TSheet& sheet = SheetOf(book);
    EXPECT_EQ(book->CellValue(2, 2).ToString(), u"Код");
    EXPECT_EQ(book->CellValue(2, 3).ToString(), u"Период");
    EXPECT_EQ(book->CellValue(3, 3).ToString(), u"Начало");
    EXPECT_EQ(book->CellValue(3, 4).ToString(), u"Конец");
    EXPECT_EQ(book->CellValue(2, 5).ToString(), u"Сумма") << "the hidden column takes no room";
    EXPECT_EQ(sheet.Merges().At({2, 4}), (TCellRange{2, 3, 2, 4}));
    EXPECT_EQ(sheet.Merges().At({3, 2}), (TCellRange{2, 2, 3, 2}));
    EXPECT_EQ(sheet.Merges().At({3, 5}), (TCellRange{2, 5, 3, 5}));
    EXPECT_FALSE(sheet.Merges().At({3, 3}));

    // The field names lie in the hidden row under the titles, which the name marks.
    EXPECT_EQ(book->CellValue(4, 2).ToString(), u"F0");
    EXPECT_EQ(book->CellValue(4, 4).ToString(), u"F3");
    EXPECT_EQ(book->CellValue(4, 5).ToString(), u"F5");
    EXPECT_TRUE(sheet.Rows().At(4).hidden);
    ASSERT_EQ(book->NameCount(), 1);
    EXPECT_EQ(book->NameText(1), u"TableRow");
    EXPECT_EQ(book->NameRow(1), 4);

    // Titles and cells have lines all round; a frame closes the two rows on three sides.
    EXPECT_EQ(Border(book, 2, 3, workbook::BottomSide), LineStyle::Medium);
    EXPECT_EQ(Border(book, 6, 5, workbook::LeftSide), LineStyle::Thin);
    EXPECT_EQ(sheet.Format({5, 4}).horzAlign, workbook::HorzAlign::Right);
    EXPECT_EQ(sheet.Format({5, 2}).horzAlign, workbook::HorzAlign::Left);
    for (int row : {5, 6}) {
        EXPECT_EQ(Border(book, row, 1, workbook::RightSide), LineStyle::Medium) << row;
        EXPECT_EQ(Border(book, row, 6, workbook::LeftSide), LineStyle::Medium) << row;
    }
    for (int col = 2; col <= 5; ++col)
        EXPECT_EQ(Border(book, 7, col, workbook::TopSide), LineStyle::Medium) << col;
    EXPECT_EQ(Border(book, 8, 2, workbook::TopSide), LineStyle::None);
    EXPECT_EQ(sheet.Rows().Size(7), 3);
    EXPECT_EQ(sheet.Cols().Size(6), 3);
}

TEST_F(DataShowTest, OneTitleLevelKeepsTheFieldNamesInRowThree) {
    const Ref book = Render({{u"А"_s}, {u"Б"_s, 0, ColumnValueType::Float}}, 1);
    EXPECT_EQ(book->CellValue(2, 3).ToString(), u"Б");
    EXPECT_EQ(book->CellValue(3, 3).ToString(), u"F1");
    EXPECT_TRUE(SheetOf(book).Merges().In().empty());
    EXPECT_EQ(book->NameCount(), 0);
    EXPECT_EQ(SheetOf(book).Format({4, 3}).numberFormat, u"#,##0.00;[Red]\\-#,##0.00");
    EXPECT_EQ(Border(book, 5, 3, workbook::TopSide), LineStyle::Medium);
}

TEST_F(DataShowTest, ATableTheSheetCannotHoldIsRefused) {
    EXPECT_THROW(
        {
            try {
                Render({{u"А"_s}}, 65532);
            } catch (const Exception& error) {
                EXPECT_EQ(error.Message(), u"Невозможно вывести 65532 строк");
                throw;
            }
        },
        Exception);
    EXPECT_THROW(Render(std::vector<TColumn>(254, {u"К"_s}), 1), Exception);
    EXPECT_EQ(SheetOf(Render(std::vector<TColumn>(253, {u"К"_s}), 1)).Cols().Size(255), 3);
}

TEST_F(DataShowTest, ThePreviewGridShowsTheTitleLevels) {
    const Ref table = CreateObject<ITableInfoX>(CLSID_TableInfo);
    table->Add()->SetCaption(u"Период"_s);
    const Ref under = table->Add();
    under->SetCaption(u"Начало"_s);
    under->SetLevel(1);
    viewer->SetColumns(table, 1, 3);
    const std::unique_ptr<QWidget> view(viewer->CreateView(nullptr));
    const auto& grid = dynamic_cast<const TCoolGrid&>(*view);
    ASSERT_EQ(grid.Columns().Count(), 2);
    EXPECT_EQ(grid.Columns()[1].Title().level, 1);
    EXPECT_EQ(grid.DataSet()->RecordCount(), 3);
}

} // namespace
} // namespace tessara::test
