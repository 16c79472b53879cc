#include "viewer/SheetExport.h"

#include "platform/com/Activation.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateFields.h"
#include "platform/grid/CoolGrid.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/carrier/SheetTable.h"
#include "viewer/GroupHelper.h"

namespace tessara::viewer {
namespace {

using workbook::TCellFormat;

/// The book's built-in number formats 3 and 40.
constexpr QStringView IntegerFormat = u"#,##0";
constexpr QStringView DecimalFormat = u"#,##0.00;[Red]\\-#,##0.00";

workbook::TCellFont FontOf(const QFont& font) {
    workbook::TCellFont cellFont;
    cellFont.name = font.family();
    if (font.pointSizeF() > 0)
        cellFont.height = qRound(font.pointSizeF() * workbook::TwipsPerPoint);
    cellFont.bold = font.bold();
    cellFont.italic = font.italic();
    cellFont.strikeOut = font.strikeOut();
    return cellFont;
}

TCellFormat ValueFormat(const TGridColumn& column, const workbook::TCellFont& font) {
    TCellFormat format;
    for (workbook::TBorder& border : format.borders)
        border.style = workbook::LineStyle::Thin;
    format.wrap = true;
    format.vertAlign = workbook::VertAlign::Top;
    format.font = font;
    const TField* field = column.Field();
    if (!field)
        return format;
    switch (field->Alignment()) {
    case TFieldAlignment::Left:
        format.horzAlign = workbook::HorzAlign::Left;
        break;
    case TFieldAlignment::Right:
        format.horzAlign = workbook::HorzAlign::Right;
        break;
    case TFieldAlignment::Center:
        format.horzAlign = workbook::HorzAlign::Center;
        break;
    }
    if (!field->EditMask().isEmpty()) {
        format.numberFormat = QString(field->EditMask()).replace(u'.', u"\\."_s);
    } else if (field->StorageKind() == TStorageKind::Float) {
        // As the current record shows the field.
        const QString shown = field->DisplayText();
        format.numberFormat =
            (shown.isEmpty() || shown.contains(u',') ? DecimalFormat : IntegerFormat).toString();
    }
    return format;
}

Variant SheetValue(const TField& field) {
    if (dynamic_cast<const TDateTimeField*>(&field))
        return field.Text();
    return field.Value();
}

} // namespace

Ref<IXLSContainer> ExportGrid(TCoolGrid& grid, const TGroupHelper& grouping, const QString& title,
                              bool /*rowFlag*/) {
    TDataSet& dataSet = *grid.DataSet();
    const workbook::TCellFont dataFont = FontOf(grid.font());
    std::vector<TSheetColumn> columns;
    std::vector<const TField*> fields;
    for (const TGridColumn* column : grid.Columns().Shown()) {
        if (column->Fixed() || column == &grouping.TreeColumn())
            continue;
        columns.push_back({.caption = column->Caption(),
                           .level = column->Title().level,
                           .width = column->Width(),
                           .fieldName = column->Field() ? column->Field()->FieldName() : QString(),
                           .format = ValueFormat(*column, dataFont)});
        fields.push_back(column->Field());
    }
    qint64 records = 0;
    grouping.ForEachDataRecord([&] { ++records; });

    const Ref book = CreateSheetContainer();
    book->Clear();
    TCellFormat titleFormat = SheetTitleFormat();
    titleFormat.font = FontOf(grid.Dimensions().titleFont.value_or(grid.font()));
    const TSheetTable table = LayOutSheetTable(*book, columns, records, titleFormat);
    const TUpdateScope update(dataSet);
    int record = 0;
    grouping.ForEachDataRecord([&] {
        for (size_t i = 0; i < table.dataColumns.size(); ++i) {
            if (const TField* field = fields[table.dataColumns[i]])
                book->SetCellValue(table.RecordRow(record), TSheetTable::FirstColumn + int(i),
                                   SheetValue(*field));
        }
        ++record;
    });
    if (!title.isEmpty())
        book->Book().RenameSheet(1, title);
    return book;
}

void ExportGridToFile(TCoolGrid& grid, const TGroupHelper& grouping, const QString& fileName,
                      const QString& title, bool rowFlag) {
    const Ref<IXLSContainer> book = ExportGrid(grid, grouping, title, rowFlag);
    book->SaveFile(fileName);
    book->CloseFile();
}

} // namespace tessara::viewer
