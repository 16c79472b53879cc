#include "host/datashow/DataShow.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"

namespace tessara::host {
namespace {

using workbook::TCellFormat;
using workbook::TCellRange;

/// Sheet layout: a margin row and column, the title rows from row 2 (one for each title level),
/// the hidden row of field names, the rows, and a margin row and column that carry the frame.
constexpr int FirstTitleRow = 2;
constexpr int FirstColumn = 2;
constexpr int MarginSize = 3;
/// What a sheet can hold, as the report's books count.
constexpr qint64 MostRows = 65535;
constexpr int MostColumns = 255;
/// Grid pixels for the width of one digit; a sheet counts column widths in 1/256 of a digit.
constexpr int PixelsPerDigit = 7;
constexpr int DigitWidth = 256;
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

/// A column's title on the sheet. A group title stands over the deeper columns that follow it,
/// up to the next column of its own level or higher, and takes no sheet column of its own.
struct TTitleColumn {
    Ref<IColumnInfoX> column;
    int level = 0;
    /// For a group title, the data columns under it; 0 for a data column.
    int span = 0;
};

struct TTableLayout {
    std::vector<TTitleColumn> titles;
    /// The data columns, in sheet order.
    std::vector<Ref<IColumnInfoX>> exported;
    /// The deepest title level of the data columns.
    int depth = 0;
};

TTableLayout LayOut(const std::vector<Ref<IColumnInfoX>>& shown) {
    TTableLayout layout;
    const auto count = static_cast<int>(shown.size());
    const auto isGroup = [&](int i) {
        return i + 1 < count && TitleLevel(*shown[i + 1]) > TitleLevel(*shown[i]);
    };
    for (int i = 0; i < count; ++i) {
        const int level = TitleLevel(*shown[i]);
        TTitleColumn title{shown[i], level};
        if (isGroup(i)) {
            for (int j = i + 1; j < count && TitleLevel(*shown[j]) > level; ++j)
                title.span += isGroup(j) ? 0 : 1;
        } else {
            layout.exported.push_back(shown[i]);
            layout.depth = std::max(layout.depth, level);
        }
        layout.titles.push_back(std::move(title));
    }
    return layout;
}

TCellFormat TitleFormat() {
    TCellFormat format;
    for (workbook::TBorder& border : format.borders)
        border.style = workbook::LineStyle::Medium;
    format.wrap = true;
    format.horzAlign = workbook::HorzAlign::Center;
    format.vertAlign = workbook::VertAlign::Center;
    return format;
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

void SetBorder(workbook::TSheet& sheet, int row, int col, workbook::Side side) {
    TCellFormat format = sheet.Format({row, col});
    format.borders[side].style = workbook::LineStyle::Medium;
    sheet.SetFormat(TCellRange::Cell({row, col}), format);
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
    const TTableLayout layout = LayOut(Shown());
    const int depth = layout.depth;
    const auto count = static_cast<int>(layout.exported.size());
    const int rows = m_mode == 1 ? m_rows : 0;
    if (rows + qint64(depth) + 4 > MostRows)
        throw Exception(u"Невозможно вывести %1 строк"_s.arg(rows));
    if (count + 2 > MostColumns)
        throw Exception(u"Невозможно вывести %1 колонок"_s.arg(count));
    const Ref book =
        CreateObject<IXLSContainer>(CLSID_XLSContainer, u"Не могу создать XLSContainer"_s);
    book->Clear();
    workbook::TSheet& sheet = book->Book().Sheet(1);
    const int fieldRow = depth + FirstTitleRow + 1;
    const int bottomRow = fieldRow + rows + 1;
    const TCellFormat titleFormat = TitleFormat();
    int col = FirstColumn;
    for (const TTitleColumn& title : layout.titles) {
        const int row = FirstTitleRow + title.level;
        book->SetCellValue(row, col, TitleText(*title.column));
        if (title.span > 0) {
            const TCellRange over{row, col, row, col + title.span - 1};
            sheet.SetFormat(over, titleFormat);
            if (title.span > 1)
                sheet.Merges().Add(over);
            continue;
        }
        const TCellRange down{row, col, FirstTitleRow + depth, col};
        sheet.SetFormat(down, titleFormat);
        if (title.level < depth)
            sheet.Merges().Add(down);
        if (title.column->Width() > 0)
            sheet.Cols().SetSize(col,
                                 std::max(title.column->Width() * DigitWidth / PixelsPerDigit, 1));
        if (!title.column->FieldName().isEmpty())
            book->SetCellValue(fieldRow, col, title.column->FieldName());
        ++col;
    }
    for (int i = 0; i < count; ++i) {
        if (!layout.exported[i]->FieldName().isEmpty())
            sheet.SetFormat({fieldRow + 1, FirstColumn + i, fieldRow + rows, FirstColumn + i},
                            ValueFormat(*layout.exported[i]));
    }
    for (int row = fieldRow + 1; row < bottomRow; ++row) {
        SetBorder(sheet, row, 1, workbook::RightSide);
        SetBorder(sheet, row, FirstColumn + count, workbook::LeftSide);
    }
    for (int i = 0; i < count; ++i)
        SetBorder(sheet, bottomRow, FirstColumn + i, workbook::TopSide);
    sheet.Cols().SetSize(1, MarginSize);
    sheet.Cols().SetSize(FirstColumn + count, MarginSize);
    sheet.Rows().SetSize(1, MarginSize);
    sheet.Rows().SetSize(bottomRow, MarginSize);
    sheet.Rows().SetHidden(fieldRow, true);
    // The matrix book writes the page's column names into the field-name row; below several
    // title rows it finds that row by this name.
    if (depth > 0)
        book->DefineName(u"TableRow"_s, fieldRow, FirstColumn, fieldRow, FirstColumn);
    return book;
}

QList<QIcon> TDataShow::ButtonPictures() {
    QList<QIcon> pictures;
    for (QStringView name : ButtonIcons)
        pictures.append(QIcon::fromTheme(name.toString()));
    return pictures;
}

} // namespace tessara::host
