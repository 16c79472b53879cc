#include "templates/ExcelView.h"

#include "platform/api/ReportTemplates.h"
#include "platform/ui/Dialogs.h"
#include "platform/workbook/Sheet.h"
#include "platform/workbook/Workbook.h"
#include "templates/CustomPageEditor.h"
#include "templates/MatrixBook.h"
#include "templates/StubMatrix.h"
#include "templates/model/EditorTools.h"

#include <QAction>

namespace tessara::templates {
namespace {

constexpr int DefaultHeadingRow = 3;
constexpr int DefaultFirstColumn = 2;
/// The row that counts as the table's when the view defines none, for placing rows.
constexpr int DefaultRowBase = 4;

/// Rows `row` and `row` + 1 of the first sheet change places, with their formats and heights.
void SwapWithNext(const Ref<IXLSContainer>& book, int row) {
    using namespace workbook;
    TSheet& sheet = book->Book().Sheet(1);
    sheet.InsertRange(TCellRange::Rows(row + 2, row + 2), Axis::Rows);
    sheet.CopyRange(sheet, TCellRange::Rows(row, row), {row + 2, 1});
    sheet.Rows().Set(row + 2, sheet.Rows().At(row));
    sheet.DeleteRange(TCellRange::Rows(row, row), Axis::Rows);
}

} // namespace

Ref<IXLSContainer> TExcelView::GetExcelView() {
    if (m_view)
        return m_view;
    if (tbDeleteExcelView)
        tbDeleteExcelView->setEnabled(true);
    const Ref<IZorTemplate>& page = m_editor.Page()->Page();
    Ref<IXLSContainer> view;
    if (page->ContentKind() == PageContent::ExcelView && page->HasContent()) {
        view = CreateXLSContainer();
        view->Clear();
        view->LoadFromStream(MakeStream(page->Content()));
    } else {
        view = BuildMatrixBook(m_editor, true);
        SetTableRowName(view, m_editor.Page()->TableRowCount, 0);
    }
    m_view = view;
    return m_view;
}

bool TExcelView::HasExcelView() const {
    if (m_view)
        return true;
    const TStaticTemplate* page = m_editor.Page();
    return page && page->Page()->ContentKind() == PageContent::ExcelView &&
           page->Page()->HasContent();
}

void TExcelView::UpdateState() {
    const Ref<IZorTemplate>& page = m_editor.Page()->Page();
    if (page->ContentKind() == PageContent::ExcelView) {
        if (tbDeleteExcelView)
            tbDeleteExcelView->setEnabled(true);
        GetExcelView();
    } else {
        page->ClearContent();
    }
}

void TExcelView::Store() {
    if (!HasExcelView())
        return;
    const Ref stream = MakeStream();
    GetExcelView()->SaveToStream(stream);
    m_editor.Page()->Page()->SetContent(PageContent::ExcelView, stream->Data().Bytes());
}

void TExcelView::Delete() {
    if (RussMessageDlg(u"Очистить Excel-представление шаблона?"_s, MsgType::Confirmation,
                       Button::Yes | Button::No) != Button::Yes)
        return;
    m_view = nullptr;
    m_editor.Page()->Page()->ClearContent();
    if (tbDeleteExcelView)
        tbDeleteExcelView->setEnabled(false);
    m_editor.SetModified(true);
}

void TExcelView::FillCells(const Ref<IXLSContainer>& book, bool clear) {
    const int rows = m_editor.Page()->TableRowCount;
    SetTableRowName(book, rows, 0);
    const TNamePosition place = GetSheetNamePosition(book, u"TableRow"_s);
    const int heading = place.row < 0 ? DefaultHeadingRow : place.row;
    const int first = place.column < 0 ? DefaultFirstColumn : place.column;
    const Ref<ITableInfoX> columns = m_editor.Page()->Table();
    for (int c = 0; c < columns->Count(); ++c) {
        const Ref column = columns->Item(c);
        if (column->Hidden())
            continue;
        const int sheetColumn = FindColumnByText(column->Name(), heading, first, book);
        if (sheetColumn < 0)
            continue;
        for (int k = 0; k < rows; ++k)
            book->SetCellValue(heading + 1 + k, sheetColumn,
                               clear ? Variant() : m_editor.GetStubValue(k, c));
    }
}

void TExcelView::FillViewStubCells(const Ref<IXLSContainer>& book) {
    FillCells(book, false);
}

void TExcelView::ClearViewStubCells() {
    FillCells(GetExcelView(), true);
}

int TExcelView::CurrentExcelRow() const {
    return RowOf(m_editor.Stub().CurrentRow());
}

int TExcelView::RowOf(int record) const {
    const TNamePosition place = GetSheetNamePosition(m_view, u"TableRow"_s);
    return (place.row < 0 ? DefaultRowBase : place.row) + record;
}

void TExcelView::Replace(const Ref<IXLSContainer>& book) {
    m_view = book;
    if (tbDeleteExcelView)
        tbDeleteExcelView->setEnabled(true);
    ClearViewStubCells();
    m_editor.SetModified(true);
}

void TExcelView::RowAdded(int record) {
    if (!HasExcelView())
        return;
    GetExcelView()->InsertRowCopy(RowOf(record));
    FitTableArea();
}

void TExcelView::RowDeleted(int record) {
    if (!HasExcelView())
        return;
    GetExcelView()->DeleteRow(RowOf(record));
    FitTableArea();
}

void TExcelView::RowMoved(int record, int step) {
    if (!HasExcelView())
        return;
    const int row = RowOf(record);
    SwapWithNext(GetExcelView(), step < 0 ? row - 1 : row);
}

void TExcelView::FitTableArea() {
    SetTableRowName(GetExcelView(), m_editor.Page()->TableRowCount, 0);
}

} // namespace tessara::templates
