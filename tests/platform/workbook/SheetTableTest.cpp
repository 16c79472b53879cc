#include "platform/workbook/carrier/SheetTable.h"
#include "platform/com/Activation.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/TestCells.h"
#include "platform/workbook/Workbook.h"

namespace tessara::workbook {
namespace {

TEST(SheetTableTest, GroupTitlesStandOverTheirColumnsAndTheOthersKeepTheirOwn) {
    const Ref book = CreateObject<IXLSContainer>(CLSID_XLSContainer);
    // "Период" spans two columns, "Итог" exactly one.
    const std::vector<TSheetColumn> columns{
        {.caption = u"Код"_s, .fieldName = u"ID"_s},
        {.caption = u"Период"_s},
        {.caption = u"Начало"_s, .level = 1, .fieldName = u"D1"_s},
        {.caption = u"Конец"_s, .level = 1, .fieldName = u"D2"_s},
        {.caption = u"Итог"_s},
        {.caption = u"Сумма"_s, .level = 1, .fieldName = u"SUM"_s},
        {.caption = u"Примечание"_s, .fieldName = u"NOTE"_s},
    };
    const TSheetTable table = LayOutSheetTable(*book, columns, 2, SheetTitleFormat());
    const TSheet& sheet = book->Book().Sheet(1);
    EXPECT_EQ(table.dataColumns, (std::vector<int>{0, 2, 3, 5, 6}));
    EXPECT_EQ(table.fieldRow, 4);
    const std::pair<TCellPos, QString> cells[] = {
        {{2, 2}, u"Код"_s},        {{2, 3}, u"Период"_s}, {{3, 3}, u"Начало"_s},
        {{3, 4}, u"Конец"_s},      {{2, 5}, u"Итог"_s},   {{3, 5}, u"Сумма"_s},
        {{2, 6}, u"Примечание"_s}, {{4, 5}, u"SUM"_s},    {{4, 6}, u"NOTE"_s}};
    for (const auto& [pos, text] : cells)
        EXPECT_EQ(book->CellValue(pos.row, pos.col), Variant(text)) << pos.row << ',' << pos.col;
    EXPECT_TRUE(sheet.Merges().At({2, 3}).has_value());
    EXPECT_FALSE(sheet.Merges().At({2, 5}).has_value());
    EXPECT_TRUE(sheet.Merges().At({3, 2}).has_value());
    EXPECT_TRUE(sheet.Rows().At(4).hidden);
    EXPECT_EQ(sheet.Format({7, 3}).borders[TopSide].style, LineStyle::Medium);

    EXPECT_THROW(LayOutSheetTable(*book, columns, 65531, SheetTitleFormat()), Exception);
    EXPECT_NO_THROW(LayOutSheetTable(*CreateObject<IXLSContainer>(CLSID_XLSContainer),
                                     {{.caption = u"A"_s}}, 65531, SheetTitleFormat()));
}

} // namespace
} // namespace tessara::workbook
