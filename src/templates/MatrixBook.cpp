#include "templates/MatrixBook.h"

#include "platform/api/ReportSheet.h"
#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"
#include "platform/grid/GridColumn.h"
#include "platform/ui/Dialogs.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "templates/CustomPageEditor.h"
#include "templates/Preview.h"
#include "templates/StubMatrix.h"
#include "templates/model/EditorTools.h"

#include <QAction>
#include <QWidget>

namespace tessara::templates {
namespace {

constexpr int DefaultHeadingRow = 3;
constexpr int DefaultFirstColumn = 2;

struct TTablePlace {
    int headingRow = DefaultHeadingRow;
    int firstColumn = DefaultFirstColumn;
};

TTablePlace TablePlace(const Ref<IXLSContainer>& book) {
    const TNamePosition position = GetSheetNamePosition(book, u"TableRow"_s);
    if (position.row < 0)
        return {};
    return {position.row, position.column};
}

/// The closing row: a line under the table, so that the row below the data counts as used.
void CloseTable(const Ref<IXLSContainer>& book, int row, int firstColumn, int lastColumn) {
    workbook::TSheet& sheet = book->Book().Sheet(1);
    for (int col = firstColumn; col <= lastColumn; ++col) {
        workbook::TCellFormat format = sheet.Format({row, col});
        format.borders[workbook::TopSide].style = workbook::LineStyle::Thin;
        sheet.SetFormat(workbook::TCellRange::Cell({row, col}), format);
    }
}

Ref<IZorStratum> NewStratum(const QString& name) {
    const Ref sheet = CreateObject<IZorSheet>(CLSID_ZorSheet, u"Не могу создать ZorSheet"_s);
    return sheet->Add(name);
}

/// Adds or deletes rows at the current record until the page has `rows`, through the row buttons,
/// so that whatever the window does with a row added or deleted happens here too.
void FitRowCount(TCustomPageEditor& editor, int rows) {
    QWidget* matrix = editor.Stub().Widget();
    QAction* add = matrix->findChild<QAction*>(u"tbAdd"_s);
    QAction* remove = matrix->findChild<QAction*>(u"tbDelete"_s);
    while (editor.Page()->TableRowCount < rows) {
        const int before = editor.Page()->TableRowCount;
        add->trigger();
        if (editor.Page()->TableRowCount == before)
            break;
    }
    while (editor.Page()->TableRowCount > std::max(rows, 1)) {
        const int before = editor.Page()->TableRowCount;
        remove->trigger();
        if (editor.Page()->TableRowCount == before)
            break;
    }
}

} // namespace

Ref<IXLSContainer> BuildMatrixBook(TCustomPageEditor& editor, bool forView) {
    editor.ColumnControl()->ApplyUpdates();
    const Ref<ITableInfoX> columns = editor.Page()->Table()->Clone();
    std::vector<int> shown;
    for (int n = 0; n < columns->Count(); ++n) {
        const Ref column = columns->Item(n);
        column->SetFieldName(column->Name());
        const TGridColumn* gridColumn = editor.Stub().GetColumn(n);
        column->SetHidden(gridColumn && !gridColumn->Visible());
        if (!column->Hidden())
            shown.push_back(n);
        if (gridColumn)
            column->SetWidth(gridColumn->Width());
        // The matrix holds texts, totals such as "1:3" among them, so a column that is not a
        // formula is laid out as text, as wide as its longest value.
        if (column->Kind() != ColumnKind::Formula) {
            qsizetype longest = 0;
            for (int k = 0; k < editor.Page()->TableRowCount && !forView; ++k)
                longest = std::max(longest, editor.GetStubValue(k, n).ToString().size());
            column->SetValueType(ColumnValueType::String);
            if (longest > 0)
                column->SetValueSize(int(longest));
        }
    }
    const Ref book = RenderTableToBook(columns);
    const int rows = editor.Page()->TableRowCount;
    SetTableRowName(book, rows, 0);
    const TTablePlace place = TablePlace(book);
    for (int j = 0; j < int(shown.size()); ++j) {
        const int col = place.firstColumn + j;
        book->SetCellValue(place.headingRow, col, columns->Item(shown[j])->Name());
        for (int k = 0; k < rows && !forView; ++k)
            book->SetCellValue(place.headingRow + 1 + k, col, editor.GetStubValue(k, shown[j]));
    }
    CloseTable(book, place.headingRow + 1 + rows, place.firstColumn,
               place.firstColumn + std::max<int>(shown.size(), 1) - 1);
    return book;
}

bool ReadMatrixBook(TCustomPageEditor& editor, const Ref<IXLSContainer>& book) {
    const TTablePlace place = TablePlace(book);
    const int firstData = place.headingRow + 1;
    const Ref<ITableInfoX> columns = editor.Page()->Table();
    std::vector<std::pair<int, int>> matched;
    for (int col = place.firstColumn; col <= book->LastCol(); ++col) {
        const int index = columns->IndexOf(book->CellValue(place.headingRow, col).ToString());
        if (index >= 0)
            matched.emplace_back(col, index);
    }
    const int bookRows = book->LastRow() - firstData;
    if (bookRows != editor.Page()->TableRowCount) {
        switch (RussMessageDlg(u"Изменилось число строк в Excel, изменить число строк в шаблоне?"_s,
                               MsgType::Confirmation, Button::Yes | Button::No | Button::Cancel)) {
        case Button::Yes:
            FitRowCount(editor, bookRows);
            break;
        case Button::No:
            break;
        default:
            return false;
        }
    }
    // Page rows that the book does not hold keep their values: below the data lies the
    // book's closing row, not a row of the page.
    const int taken = std::min(editor.Page()->TableRowCount, std::max(bookRows, 0));
    for (const auto& [col, index] : matched) {
        for (int k = 0; k < taken; ++k)
            editor.SetStubValue(k, index, book->CellValue(firstData + k, col));
    }
    editor.RefreshGrid();
    return true;
}

QString MatrixCopyText(TCustomPageEditor& editor) {
    editor.ColumnControl()->ApplyUpdates();
    const Ref stratum = NewStratum(u"StubStratum"_s);
    stratum->Assign(editor.Page()->GetStubStratum());
    const Ref<ITableInfoX> columns = editor.Page()->Table();
    if (stratum->ColumnCount() < columns->Count())
        stratum->Resize(stratum->RowCount(), columns->Count());
    for (int c = 0; c < columns->Count(); ++c)
        stratum->SetColumnName(c, columns->Item(c)->Name());
    TXmlDocument document;
    stratum->SaveToXML(document.CreateRoot(MatrixCopyRoot));
    return document.ToText(false);
}

void PasteMatrixText(TCustomPageEditor& editor, const QString& text) {
    TXmlDocument document;
    try {
        document = TXmlDocument::FromText(text);
    } catch (const std::exception&) {
        return;
    }
    const Ref pasted = NewStratum(u"S"_s);
    if (document.Root().Name() != MatrixCopyRoot) {
        RussMessageDlg(u"В буфере нет данных для вставки."_s, MsgType::Information);
        return;
    }
    if (RussMessageDlg(u"Вставить значения из буфера?"_s, MsgType::Confirmation,
                       Button::Yes | Button::No) != Button::Yes)
        return;
    pasted->LoadFromXML(document.Root());
    editor.ColumnControl()->ApplyUpdates();
    const Ref<ITableInfoX> columns = editor.Page()->Table();
    for (int c = 0; c < columns->Count(); ++c) {
        const int j = pasted->IndexOfColumn(columns->Item(c)->Name());
        if (j < 0)
            continue;
        while (pasted->RowCount() > editor.Page()->TableRowCount)
            editor.Stub().tbAddClick();
        for (int i = 0; i < pasted->RowCount(); ++i)
            editor.SetStubValue(i, c, pasted->Value(i, j));
    }
    editor.RefreshGrid();
    editor.SetModified(true);
}

} // namespace tessara::templates
