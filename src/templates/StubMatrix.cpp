#include "templates/StubMatrix.h"

#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridToolButton.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Layouts.h"
#include "templates/CustomPageEditor.h"

#include <QToolBar>
#include <QVBoxLayout>

namespace tessara::templates {
namespace {

constexpr int IndexColumnWidth = 31;
constexpr int WordWrapBit = 2;

Ref<IColumnInfoX> PageColumn(const TCustomPageEditor& editor, int index) {
    const Ref table = editor.Page()->Table();
    return index >= 0 && index < table->Count() ? table->Item(index) : nullptr;
}

} // namespace

TStubMatrix::TStubMatrix(TCustomPageEditor& editor, QWidget* parent)
    : m_editor(editor), m_widget(new QWidget(parent)), cgTemplate(new TCoolGrid(m_widget)),
      ssStub(new TStaticSet(m_widget)) {
    cgTemplate->setObjectName(u"cgTemplate"_s);
    ssStub->setObjectName(u"ssStub"_s);
    ssStub->AddField(u"Row"_s, TFieldType::Integer);
    cgTemplate->SetOptions(goEditing | goTitles | goIndicator | goColumnResize | goLines |
                           goTitleResize);
    TGridDimensions& dimensions = cgTemplate->ChangeDimensions();
    dimensions.indicatorSize = 34;
    dimensions.titleSize = 19;
    dimensions.rowHeight = 16;
    cgTemplate->SetDataSet(ssStub);
    cgTemplateColumnIndex = &cgTemplate->Columns().Add({.name = u"cgTemplateColumnIndex"_s,
                                                        .caption = u"№"_s,
                                                        .width = IndexColumnWidth,
                                                        .readOnly = true,
                                                        .fixed = true});
    cgTemplateColumnIndex->ChangeTitle().marked = true;
    cgTemplateColumnIndex->OnGetText = [this] {
        return ssStub->RecNo() > 0 ? QString::number(ssStub->RecNo() - 1) : QString();
    };
    // Rows come and go through the tool bar only; cells may be edited.
    cgTemplate->OnModifyQuery = [](TModifyKind kind, bool& allow) { allow = kind == mkEdit; };
    BuildToolBar();
    ssStub->OnDataScrolled = [this] { ssStubDataScrolled(); };
    Row{tbEditMatrix, LayoutItem(cgTemplate).Grow()}.Tight().AttachTo(m_widget);
}

void TStubMatrix::BuildToolBar() {
    tbConstruct = MakeAction(
        m_widget,
        {u"tbConstruct", u"Скрыть колонки", u"view-hidden", {}, u"Показать скрытые колонки", true},
        [this] { m_editor.tbConstructClick(); });
    tbConstruct->setChecked(true);
    QAction* tbPaste = MakeAction(m_widget, {u"tbPaste", u"Вставить таблицу", u"edit-paste"},
                                  [this] { m_editor.tbPasteClick(); });
    QAction* tbCopy = MakeAction(m_widget, {u"tbCopy", u"Копировать таблицу", u"edit-copy"},
                                 [this] { m_editor.tbCopyClick(); });
    tbAdd =
        MakeAction(m_widget, {u"tbAdd", u"Добавить строку", u"list-add"}, [this] { tbAddClick(); });
    tbDelete = MakeAction(m_widget, {u"tbDelete", u"Удалить строку", u"list-remove"},
                          [this] { tbDeleteClick(); });
    tbUp = MakeAction(m_widget, {u"tbUp", u"Переместить строку вверх", u"go-up"},
                      [this] { tbUpClick(); });
    tbDown = MakeAction(m_widget, {u"tbDown", u"Переместить строку вниз", u"go-down"},
                        [this] { tbDownClick(); });
    for (QAction* action : {tbAdd, tbDelete, tbUp, tbDown})
        action->setEnabled(false);
    QAction* tbEditInExcel = MakeAction(
        m_widget,
        {u"tbEditInExcel", u"Редактировать матрицу шаблона в Excel", u"x-office-spreadsheet"},
        [this] { m_editor.tbEditInExcelClick(); });
    // The sheet view's two buttons stay off the bar; the view is reached through its operations.
    QAction* tbEditView = MakeAction(
        m_widget,
        {u"tbEditView", u"Сформировать Excel-представление шаблона", u"x-office-document"},
        [this] { m_editor.tbEditViewClick(); });
    tbEditView->setVisible(false);
    tbDeleteExcelView = MakeAction(
        m_widget, {u"tbDeleteExcelView", u"Очистить Excel-представление шаблона", u"edit-clear"},
        [this] { m_editor.tbDeleteExcelViewClick(); });
    tbDeleteExcelView->setVisible(false);
    tbDeleteExcelView->setEnabled(false);
    tbEditMatrix =
        MakeToolBar(u"tbEditMatrix", {tbConstruct, tbPaste, tbCopy, tbAdd, tbDelete, tbUp, tbDown,
                                      tbEditInExcel, tbEditView, tbDeleteExcelView});
    tbEditMatrix->setOrientation(Qt::Vertical);
    auto* tbRotate = new TGridToolButton(TGridTool::Rotation, cgTemplate);
    tbRotate->setObjectName(u"tbRotate"_s);
    tbRotate->setToolTip(u"Множественное редактирование"_s);
    tbEditMatrix->addWidget(tbRotate);
}

int TStubMatrix::IndexOfColumn(const TGridColumn* column) const {
    return m_columns.indexOf(const_cast<TGridColumn*>(column));
}

TGridColumn& TStubMatrix::AddGridColumn(int index) {
    TGridColumn& column = cgTemplate->Columns().Add();
    const int place = std::clamp(index, 0, int(m_columns.size()));
    m_columns.insert(place, &column);
    cgTemplate->Columns().Move(column, place + 1);
    return column;
}

void TStubMatrix::DeleteGridColumn(int index) {
    if (TGridColumn* column = GetColumn(index)) {
        m_columns.removeAt(index);
        cgTemplate->Columns().Delete(*column);
    }
}

void TStubMatrix::SetColumnPosition(TGridColumn& column, int index) {
    if (index < ColumnCount())
        cgTemplate->Columns().Move(column, index + 1);
}

void TStubMatrix::MoveGridColumn(int from, int to) {
    if (to == ColumnCount())
        to = from - 1;
    TGridColumn* moved = GetColumn(from);
    TGridColumn* other = GetColumn(to);
    if (!moved || !other)
        return;
    m_columns.swapItemsAt(from, to);
    cgTemplate->Columns().Move(*moved, to + 1);
    cgTemplate->Columns().Move(*other, from + 1);
    cgTemplate->SetSelectedColumn(*moved);
}

void TStubMatrix::ConnectColumn(TGridColumn& column) {
    column.OnGetEditText = [this, &column] {
        return m_editor.StubCellGetEditText(IndexOfColumn(&column));
    };
    column.OnGetText = [this, &column] { return m_editor.StubCellGetText(IndexOfColumn(&column)); };
    column.OnSetText = [this, &column](const QString& text) {
        m_editor.StubCellSetText(IndexOfColumn(&column), text);
    };
    column.OnCanEdit = [this, &column] {
        return !m_editor.StubCellCheckReadOnly(IndexOfColumn(&column));
    };
}

void TStubMatrix::SetupGridColumn(int index, const QString& caption, bool visible) {
    TGridColumn& column = AddGridColumn(index);
    column.SetCaption(caption);
    column.setObjectName(u"Column%1"_s.arg(IndexOfColumn(&column)));
    column.SetVisible(visible);
    ConnectColumn(column);
}

void TStubMatrix::ClearColumns() {
    while (!m_columns.isEmpty())
        DeleteGridColumn(m_columns.size() - 1);
}

void TStubMatrix::ResetIds(int columns, int rows) {
    m_columnIds.clear();
    m_rowIds.clear();
    for (int i = 0; i < columns; ++i)
        m_columnIds.append(i);
    for (int i = 0; i < rows; ++i)
        m_rowIds.append(i);
    m_nextColumnId = columns;
    m_nextRowId = rows;
}

Variant TStubMatrix::GetStubValue(int row, int col) {
    const Ref stub = m_editor.Page()->GetStubStratum();
    if (stub->ColumnCount() <= col)
        stub->Resize(stub->RowCount(), col + 1);
    if (stub->RowCount() <= row)
        stub->Resize(row + 1, stub->ColumnCount());
    return stub->Value(row, col);
}

void TStubMatrix::SetStubValue(int row, int col, const Variant& value) {
    const Variant old = GetStubValue(row, col);
    if (old.ToString() == value.ToString())
        return;
    if (!m_editor.Modified())
        m_editor.SetModified(true);
    m_editor.Page()->GetStubStratum()->SetValue(row, col, value);
}

int TStubMatrix::CurrentRow() const {
    return ssStub->RecNo();
}

void TStubMatrix::SetRowCount(int delta) {
    TStaticTemplate& page = *m_editor.Page();
    page.SetTableRowCount(page.TableRowCount + delta);
}

void TStubMatrix::tbAddClick() {
    const int row = std::max(CurrentRow(), 1);
    m_rowIds.insert(std::min(row - 1, int(m_rowIds.size())), m_nextRowId++);
    const Ref stub = m_editor.Page()->GetStubStratum();
    stub->InsertRow(std::min(row, stub->RowCount()));
    SetRowCount(1);
    ssStub->CheckBrowseMode();
    ssStub->Insert();
    ssStub->Post();
    m_editor.SetModified(true);
    m_editor.RefreshGrid();
    ssStubDataScrolled();
}

void TStubMatrix::tbDeleteClick() {
    const int row = CurrentRow();
    if (row < 1 || m_editor.Page()->TableRowCount <= 1)
        return;
    const Ref stub = m_editor.Page()->GetStubStratum();
    if (row - 1 < stub->RowCount())
        stub->DeleteRow(row - 1);
    SetRowCount(-1);
    ssStub->Delete();
    if (row - 1 < m_rowIds.size())
        m_rowIds.removeAt(row - 1);
    m_editor.SetModified(true);
    m_editor.RefreshGrid();
    ssStubDataScrolled();
}

void TStubMatrix::tbUpClick() {
    const int row = CurrentRow();
    if (row < 2)
        return;
    const Ref stub = m_editor.Page()->GetStubStratum();
    GetStubValue(row - 1, 0);
    stub->ExchangeRows(row - 1, row - 2);
    if (row - 1 < m_rowIds.size())
        m_rowIds.swapItemsAt(row - 1, row - 2);
    ssStub->Prior();
    m_editor.SetModified(true);
    m_editor.RefreshGrid();
}

void TStubMatrix::tbDownClick() {
    const int row = CurrentRow();
    if (row < 1 || row >= ssStub->RecordCount())
        return;
    const Ref stub = m_editor.Page()->GetStubStratum();
    GetStubValue(row, 0);
    stub->ExchangeRows(row - 1, row);
    if (row < m_rowIds.size())
        m_rowIds.swapItemsAt(row - 1, row);
    ssStub->Next();
    m_editor.SetModified(true);
    m_editor.RefreshGrid();
}

void TStubMatrix::ssStubDataScrolled() {
    if (m_rebuilding || !m_editor.Page())
        return;
    const int row = CurrentRow();
    const bool editable = !ssStub->ReadOnly();
    tbUp->setEnabled(editable && row >= 2 && ssStub->RecordCount() > 0);
    tbDown->setEnabled(editable && row >= 1 && row < ssStub->RecordCount());
    tbAdd->setEnabled(editable && ssStub->Active());
    tbDelete->setEnabled(editable && m_editor.Page()->TableRowCount > 1);
}

void TStubMatrix::RebuildStub() {
    if (!m_editor.Page())
        return;
    m_rebuilding = true;
    {
        TUpdateScope updates(*ssStub);
        m_editor.ColumnControl()->ApplyUpdates();
        ssStub->Close();
        for (int i = 0; i < ColumnCount(); ++i)
            m_editor.RefreshGridColumn(i);
        ssStub->Open();
        const int rows = m_editor.Page()->TableRowCount;
        int added = 0;
        ssStub->LoadRecords([&] {
            if (added == rows)
                return false;
            (*ssStub)[u"Row"_s].SetValue(added++);
            return true;
        });
        ssStub->First();
    }
    m_rebuilding = false;
    ssStubDataScrolled();
}

void TStubMatrix::RefreshGridColumn(int index) {
    TGridColumn* column = GetColumn(index);
    const Ref page = PageColumn(m_editor, index);
    if (!column || !page)
        return;
    column->SetCaption(page->Caption());
    const int color = VarToIntDef(page->Property(u"_TitleColor"_s), 0);
    column->ChangeTitle().textColor = QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
    column->SetWordWrap(page->AutoSize() & WordWrapBit);
}

void TStubMatrix::SyncStubStratum(bool reset) {
    const Ref stub = m_editor.Page()->GetStubStratum();
    const int columns = m_editor.Page()->Table()->Count();
    if (stub->ColumnCount() > columns)
        stub->Resize(stub->RowCount(), columns);
    // The stratum keeps no numbers of its own: rows and columns are known by position.
    if (reset)
        ResetIds(columns, std::max(m_editor.Page()->TableRowCount, 0));
}

void TStubMatrix::InsertColumn(int col) {
    SetupGridColumn(col, {}, true);
    m_columnIds.insert(std::clamp(col, 0, int(m_columnIds.size())), m_nextColumnId++);
    const Ref stub = m_editor.Page()->GetStubStratum();
    if (col <= stub->ColumnCount())
        stub->InsertColumn(col);
}

void TStubMatrix::DeleteColumn(int col) {
    DeleteGridColumn(col);
    if (col < m_columnIds.size())
        m_columnIds.removeAt(col);
    const Ref stub = m_editor.Page()->GetStubStratum();
    if (col < stub->ColumnCount())
        stub->DeleteColumn(col);
}

void TStubMatrix::MoveColumn(int col, int newIndex) {
    if (!cgTemplate->hasFocus())
        MoveGridColumn(col, newIndex);
    if (col < m_columnIds.size() && newIndex < m_columnIds.size())
        m_columnIds.swapItemsAt(col, newIndex);
    const Ref stub = m_editor.Page()->GetStubStratum();
    if (col < stub->ColumnCount() && newIndex < stub->ColumnCount())
        stub->ExchangeColumns(col, newIndex);
}

void TStubMatrix::ShowHiddenColumns() {
    m_editor.ColumnControl()->ApplyUpdates();
    const bool down = tbConstruct->isChecked();
    for (int i = 0; i < ColumnCount(); ++i) {
        const Ref page = PageColumn(m_editor, i);
        m_columns[i]->SetVisible(!down || !page || !page->Hidden());
    }
    tbConstruct->setToolTip(down ? u"Показать колонки"_s : u"Скрыть колонки"_s);
}

void TStubMatrix::SetReadOnly(bool readOnly) {
    cgTemplate->SetReadOnly(readOnly);
    ssStub->SetReadOnly(readOnly);
    tbEditMatrix->setEnabled(!readOnly);
}

int TStubMatrix::TitleSize() const {
    return cgTemplate->Dimensions().titleSize;
}

void TStubMatrix::SetTitleSize(int size) {
    cgTemplate->ChangeDimensions().titleSize = size;
}

} // namespace tessara::templates
