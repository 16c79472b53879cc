#include "host/datashow/DataShow.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/carrier/SheetTable.h"

namespace tessara::host {
namespace {

using workbook::TCellFormat;

/// The built-in number formats of a book: grouped integers, and grouped money with red negatives.
constexpr QStringView IntegerFormat = u"#,##0";
constexpr QStringView DecimalFormat = u"#,##0.00;[Red]\\-#,##0.00";

const QStringView ButtonIcons[] = {
    u"document-print", u"document-preview", u"view-refresh", u"document-save",
    u"edit-find",      u"view-filter",      u"go-next",      u"go-previous",
    u"list-add",       u"list-remove",      u"configure",    u"help-contents",
};

int TitleLevel(const IColumnInfoX& column) {
    return std::max(column.Level(), 0);
}

QString TitleText(const IColumnInfoX& column) {
    return column.Caption().isEmpty() ? column.Name() : column.Caption();
}

/// The cells of a data column: thin lines all round, wrapped, aligned as the field's values are.
TCellFormat ValueFormat(const IColumnInfoX& column) {
    TCellFormat format;
    for (workbook::TBorder& border : format.borders)
        border.style = workbook::LineStyle::Thin;
    format.wrap = true;
    format.vertAlign = workbook::VertAlign::Top;
    const int type = column.ValueType();
    const bool number = type == ColumnValueType::Integer || type == ColumnValueType::Fraction ||
                        type == ColumnValueType::Float;
    if (column.FieldName().isEmpty())
        format.horzAlign = workbook::HorzAlign::General;
    else
        format.horzAlign = number ? workbook::HorzAlign::Right : workbook::HorzAlign::Left;
    // The rows are empty, and an empty decimal shows as money would.
    if (!column.TextFormat().isEmpty())
        format.numberFormat = QString(column.TextFormat()).replace(u'.', u"\\."_s);
    else if (type == ColumnValueType::Fraction || type == ColumnValueType::Float)
        format.numberFormat = DecimalFormat.toString();
    else if (type == ColumnValueType::Integer)
        format.numberFormat = IntegerFormat.toString();
    return format;
}

} // namespace

void TDataShow::SetColumns(const Ref<ITableInfoX>& columns, int mode, int rows) {
    m_columns = columns;
    m_mode = mode;
    m_rows = std::max(rows, 1);
}

std::vector<Ref<IColumnInfoX>> TDataShow::Shown() const {
    std::vector<Ref<IColumnInfoX>> shown;
    if (!m_columns)
        return shown;
    for (const Ref<IColumnInfoX>& column : m_columns->Items()) {
        if (!column->Hidden())
            shown.push_back(column);
    }
    return shown;
}

QWidget* TDataShow::CreateView(QWidget* parent) {
    auto* grid = new TCoolGrid(parent);
    grid->setObjectName(u"cgPreview"_s);
    auto* records = new TStaticSet(grid);
    records->AddField(u"Row"_s, TFieldType::Integer);
    grid->SetOptions(goTitles | goIndicator | goColumnResize | goLines);
    grid->SetDataSet(records);
    const int titleHeight = m_columns ? VarToIntDef(m_columns->Property(u"TitleHeight"_s), 0) : 0;
    if (titleHeight > 0)
        grid->ChangeDimensions().titleSize = titleHeight;
    for (const Ref<IColumnInfoX>& column : Shown()) {
        TGridColumn& shown =
            grid->Columns().Add({.caption = TitleText(*column),
                                 .width = column->Width() > 0 ? column->Width() : 0,
                                 .level = TitleLevel(*column)});
        shown.OnGetText = [] { return QString(); };
        shown.SetWordWrap(true);
    }
    records->Open();
    for (int i = 0; i < (m_mode == 1 ? m_rows : 0); ++i)
        records->AppendRecord({i});
    records->First();
    return grid;
}

Ref<IXLSContainer> TDataShow::RenderTable() {
    std::vector<TSheetColumn> columns;
    for (const Ref<IColumnInfoX>& column : Shown())
        columns.push_back({.caption = TitleText(*column),
                           .level = TitleLevel(*column),
                           .width = column->Width(),
                           .fieldName = column->FieldName(),
                           .format = column->FieldName().isEmpty()
                                         ? std::nullopt
                                         : std::optional(ValueFormat(*column))});
    const int rows = m_mode == 1 ? m_rows : 0;
    const Ref book = CreateSheetContainer();
    book->Clear();
    const TSheetTable table = LayOutSheetTable(*book, columns, rows, SheetTitleFormat());
    // The matrix book writes the page's column names into the field-name row; below several
    // title rows it finds that row by this name.
    if (table.depth > 0)
        book->DefineName(u"TableRow"_s, table.fieldRow, TSheetTable::FirstColumn, table.fieldRow,
                         TSheetTable::FirstColumn);
    return book;
}

QList<QIcon> TDataShow::ButtonPictures() {
    QList<QIcon> pictures;
    for (QStringView name : ButtonIcons)
        pictures.append(QIcon::fromTheme(name.toString()));
    return pictures;
}

} // namespace tessara::host
