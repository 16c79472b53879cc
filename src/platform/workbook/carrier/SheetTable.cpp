#include "platform/workbook/carrier/SheetTable.h"

#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"

namespace tessara {
namespace {

using workbook::TCellFormat;
using workbook::TCellRange;

constexpr int FirstTitleRow = 2;
constexpr int MarginSize = 3;
/// What a sheet can hold.
constexpr qint64 MostRows = 65535;
constexpr int MostColumns = 255;
/// Grid pixels for the width of one digit; a sheet counts column widths in 1/256 of a digit.
constexpr int PixelsPerDigit = 7;
constexpr int DigitWidth = 256;

struct TTitle {
    int column;   ///< In the list.
    int span = 0; ///< For a group title, the data columns under it; 0 for a data column.
};

void SetBorder(workbook::TSheet& sheet, int row, int col, workbook::Side side) {
    TCellFormat format = sheet.Format({row, col});
    format.borders[side].style = workbook::LineStyle::Medium;
    sheet.SetFormat(TCellRange::Cell({row, col}), format);
}

int Level(const TSheetColumn& column) {
    return std::max(column.level, 0);
}

} // namespace

Ref<IXLSContainer> CreateSheetContainer() {
    return CreateObject<IXLSContainer>(CLSID_XLSContainer, u"Не могу создать XLSContainer"_s);
}

TCellFormat SheetTitleFormat() {
    TCellFormat format;
    for (workbook::TBorder& border : format.borders)
        border.style = workbook::LineStyle::Medium;
    format.wrap = true;
    format.horzAlign = workbook::HorzAlign::Center;
    format.vertAlign = workbook::VertAlign::Center;
    return format;
}

TSheetTable LayOutSheetTable(IXLSContainer& book, const std::vector<TSheetColumn>& columns,
                             qint64 records, const TCellFormat& titleFormat) {
    TSheetTable table;
    std::vector<TTitle> titles;
    const auto count = static_cast<int>(columns.size());
    const auto isGroup = [&](int i) {
        return i + 1 < count && Level(columns[i + 1]) > Level(columns[i]);
    };
    for (int i = 0; i < count; ++i) {
        TTitle title{i};
        if (isGroup(i)) {
            for (int j = i + 1; j < count && Level(columns[j]) > Level(columns[i]); ++j)
                title.span += isGroup(j) ? 0 : 1;
            if (title.span == 0)
                continue;
        } else {
            table.dataColumns.push_back(i);
            table.depth = std::max(table.depth, Level(columns[i]));
        }
        titles.push_back(title);
    }
    const auto dataCount = static_cast<int>(table.dataColumns.size());
    if (records + table.depth + 4 > MostRows)
        throw Exception(u"Невозможно вывести %1 строк"_s.arg(records));
    if (dataCount + 2 > MostColumns)
        throw Exception(u"Невозможно вывести %1 колонок"_s.arg(dataCount));

    workbook::TSheet& sheet = book.Book().Sheet(1);
    const int depth = table.depth;
    table.fieldRow = FirstTitleRow + depth + 1;
    const int bottomRow = table.RecordRow(static_cast<int>(records));
    int col = TSheetTable::FirstColumn;
    for (const TTitle& title : titles) {
        const TSheetColumn& column = columns[title.column];
        const int row = FirstTitleRow + Level(column);
        book.SetCellValue(row, col, column.caption);
        if (title.span > 0) {
            // A group title over one column is written over it alone, without a merge.
            const TCellRange over{row, col, row, col + title.span - 1};
            sheet.SetFormat(over, titleFormat);
            if (title.span > 1)
                sheet.Merges().Add(over);
            continue;
        }
        const TCellRange down{row, col, FirstTitleRow + depth, col};
        sheet.SetFormat(down, titleFormat);
        if (Level(column) < depth)
            sheet.Merges().Add(down);
        if (column.width > 0)
            sheet.Cols().SetSize(col, std::max(column.width * DigitWidth / PixelsPerDigit, 1));
        if (!column.fieldName.isEmpty())
            book.SetCellValue(table.fieldRow, col, column.fieldName);
        ++col;
    }
    for (int i = 0; i < dataCount && records > 0; ++i) {
        const int sheetCol = TSheetTable::FirstColumn + i;
        if (const auto& format = columns[table.dataColumns[i]].format)
            sheet.SetFormat({table.RecordRow(0), sheetCol, bottomRow - 1, sheetCol}, *format);
    }
    for (int row = table.RecordRow(0); row < bottomRow; ++row) {
        SetBorder(sheet, row, 1, workbook::RightSide);
        SetBorder(sheet, row, TSheetTable::FirstColumn + dataCount, workbook::LeftSide);
    }
    for (int i = 0; i < dataCount; ++i)
        SetBorder(sheet, bottomRow, TSheetTable::FirstColumn + i, workbook::TopSide);
    sheet.Cols().SetSize(1, MarginSize);
    sheet.Cols().SetSize(TSheetTable::FirstColumn + dataCount, MarginSize);
    sheet.Rows().SetSize(1, MarginSize);
    sheet.Rows().SetSize(bottomRow, MarginSize);
    sheet.Rows().SetHidden(table.fieldRow, true);
    return table;
}

} // namespace tessara
