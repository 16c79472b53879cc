#include "host/datashow/DataShow.h"

#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"

namespace tessara::host {
namespace {

/// Sheet layout: a margin row and column, the titles, the hidden row of field names, the rows.
constexpr int TitleRow = 2;
constexpr int FieldRow = 3;
constexpr int FirstColumn = 2;
constexpr int MarginSize = 3;
/// Grid pixels for the width of one digit; a sheet counts column widths in 1/256 of a digit.
constexpr int PixelsPerDigit = 7;
constexpr int DigitWidth = 256;

const QStringView ButtonIcons[] = {
    u"document-print", u"document-preview", u"view-refresh", u"document-save",
    u"edit-find",      u"view-filter",      u"go-next",      u"go-previous",
    u"list-add",       u"list-remove",      u"configure",    u"help-contents",
};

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
        TGridColumn& shown = grid->Columns().Add(
            {.caption = column->Caption().isEmpty() ? column->Name() : column->Caption(),
             .width = column->Width() > 0 ? column->Width() : 0});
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
    const Ref book =
        CreateObject<IXLSContainer>(CLSID_XLSContainer, u"Не могу создать XLSContainer"_s);
    book->Clear();
    workbook::TSheet& sheet = book->Book().Sheet(1);
    const std::vector<Ref<IColumnInfoX>> shown = Shown();
    int col = FirstColumn;
    for (const Ref<IColumnInfoX>& column : shown) {
        book->SetCellValue(TitleRow, col,
                           column->Caption().isEmpty() ? column->Name() : column->Caption());
        book->SetCellValue(FieldRow, col, column->FieldName());
        if (column->Width() > 0)
            sheet.Cols().SetSize(col, std::max(column->Width() * DigitWidth / PixelsPerDigit, 1));
        ++col;
    }
    sheet.Cols().SetSize(1, MarginSize);
    sheet.Cols().SetSize(col, MarginSize);
    sheet.Rows().SetSize(1, MarginSize);
    sheet.Rows().SetHidden(FieldRow, true);
    sheet.Rows().SetSize(FieldRow + m_rows + 1, MarginSize);
    return book;
}

QList<QIcon> TDataShow::ButtonPictures() {
    QList<QIcon> pictures;
    for (QStringView name : ButtonIcons)
        pictures.append(QIcon::fromTheme(name.toString()));
    return pictures;
}

} // namespace tessara::host
