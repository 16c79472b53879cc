#include "editors/fixededit/StaticTmpEditor.h"

#include "editors/fixededit/RowsDialog.h"
#include "editors/fixededit/StructureView.h"
#include "editors/fixededit/rows/RowExpression.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "templates/MatrixBook.h"
#include "templates/SheetRoundTrip.h"
#include "templates/StubMatrix.h"

#include <QCloseEvent>
#include <QToolBar>

namespace tessara::fixededit {

void TStaticTmpEditor::FormCreate() {
    TCustomPageEditor::FormCreate();
    ColumnControl()->InitProperties(enmSTS);
    ColumnControl()->SetEnabledMainTabs(Variant::Array({0, 1, 2, 3, 4, 5, 6}));
    ColumnControl()->SetEnableCheckCols(true);
    m_sheet = new templates::TSheetRoundTrip(
        *this, [this](const Ref<IXLSContainer>& book) { templates::ReadMatrixBook(*this, book); });
    QToolBar& bar = Stub().ToolBar();
    bar.addSeparator();
    bar.addAction(MakeAction(
        this, {u"tbEditInExcel", u"Редактировать матрицу шаблона в Excel", u"x-office-spreadsheet"},
        [this] { tbEditInExcelClick(); }));
    bar.addAction(MakeAction(this, {u"tbCopyMatrix", u"Копировать матрицу в буфер", u"edit-copy"},
                             [this] { tbCopyClick(); }));
    bar.addAction(MakeAction(this, {u"tbPasteMatrix", u"Вставить матрицу из буфера", u"edit-paste"},
                             [this] { tbPasteClick(); }));
    tbCheckRows =
        MakeAction(this,
                   {u"tbCheckRows", u"Проверить корректность задания зависимостей колонок",
                    u"tools-check-spelling"},
                   [this] { CheckRows(true); });
    tbCheckRows->setEnabled(false);
    bar.addAction(tbCheckRows);
    tbShowStructure =
        MakeAction(this, {u"tbShowStructure", u"Показать структуру шаблона", u"view-list-tree"},
                   [this] { ShowStructure(); });
    tbShowStructure->setEnabled(false);
    bar.addAction(tbShowStructure);
    tbStandardColumns =
        MakeAction(this,
                   {u"tbStandardColumns", u"Добавить стандартные колонки многострочного отчета",
                    u"insert-table"},
                   [this] { AddStandardColumns(); });
    bar.addAction(tbStandardColumns);
    TakeRowButtons();
    Stub().Grid().ChangeDimensions().recordImages = {QIcon::fromTheme(u"list-remove"_s),
                                                     QIcon::fromTheme(u"dialog-ok-apply"_s),
                                                     QIcon::fromTheme(u"dialog-error"_s)};
    Stub().Grid().OnGetImageIndex = [this](QList<int>& images, QString& hint) {
        GetRowImage(images, hint);
    };
}

void TStaticTmpEditor::RebuildStub() {
    m_marksShown = false;
    TCustomPageEditor::RebuildStub();
    for (QAction* action : {tbCheckRows, tbShowStructure}) {
        if (action)
            action->setEnabled(RoundingColumn() >= 0);
    }
    if (tbStandardColumns)
        tbStandardColumns->setEnabled(Page() && Page()->MultiRowReport);
}

void TStaticTmpEditor::RefreshGridColumn(int index) {
    TCustomPageEditor::RefreshGridColumn(index);
    TGridColumn* column = Stub().GetColumn(index);
    if (!column || index != RoundingColumn())
        return;
    column->SetEditStyle(ebsEllipsis, true);
    column->OnEditButtonClick = [this] { EditRowExpression(); };
}

void TStaticTmpEditor::EditRowExpression() {
    const int row = Stub().CurrentRow() - 1;
    const int column = RoundingColumn();
    if (row < 0 || column < 0)
        return;
    QString expression = RowExpression(row);
    TMultiRowRoundDlg dialog(*this);
    if (!dialog.Execute(expression, row))
        return;
    SetStubValue(row, column, expression);
    RefreshGrid();
}

void TStaticTmpEditor::AddStandardColumns() {
    ColumnControl()->ApplyUpdates();
    const Ref<ITableInfoX> table = Page()->Table();
    bool added = false;
    for (const QString& name : {u"Опции"_s, u"Имена"_s, u"Округление"_s}) {
        if (table->IndexOf(name) >= 0)
            continue;
        const Ref column = table->Add();
        column->SetName(name);
        column->SetFieldName(name);
        column->SetCaption(name);
        column->SetHidden(true);
        Stub().InsertColumn(table->Count() - 1);
        added = true;
    }
    if (!added)
        return;
    ColumnControl()->SetZorTemplate(Page()->Page());
    RebuildStub();
    RefreshGrid();
    SetModified(true);
}

void TStaticTmpEditor::ShowStructure() {
    TTmpTreeView view(*this);
    view.Execute();
}

int TStaticTmpEditor::RowCount() const {
    return Page() ? Page()->TableRowCount : 0;
}

QString TStaticTmpEditor::RowExpression(int row) const {
    const int column = RoundingColumn();
    if (column < 0 || row < 0 || row >= RowCount())
        return {};
    const Ref stub = Page()->GetStubStratum();
    if (row >= stub->RowCount() || column >= stub->ColumnCount())
        return {};
    return stub->Value(row, column).ToString();
}

void TStaticTmpEditor::CheckRows(bool show) {
    TRowTree root(this);
    root.BuildTree();
    root.RoundTree(0);
    m_marks.assign(RowCount(), {});
    struct TVisit {
        const TCustomRowTree* node;
        int parent;
        int depth;
    };
    std::vector<TVisit> waiting;
    for (int i = root.Count() - 1; i >= 0; --i)
        waiting.push_back({root[i], -1, 1});
    while (!waiting.empty()) {
        const TVisit visit = waiting.back();
        waiting.pop_back();
        const TCustomRowTree& node = *visit.node;
        if (node.Row >= 0 && node.Row < int(m_marks.size()))
            m_marks[node.Row] = {node.Errors, node.Count() > 0 ? visit.depth : -1, visit.parent};
        for (int i = node.Count() - 1; i >= 0; --i)
            waiting.push_back({node[i], node.Row, visit.depth + 1});
    }
    if (show) {
        m_marksShown = true;
        RefreshGrid();
    }
}

void TStaticTmpEditor::GetRowImage(QList<int>& images, QString& hint) const {
    const int row = Stub().CurrentRow() - 1;
    if (!m_marksShown || row < 0 || row >= int(m_marks.size()))
        return;
    const QString& text = m_marks[row].text;
    images << (text == u"*" ? 0 : text.isEmpty() ? 1 : 2);
    if (images.back() == 2)
        hint = text;
}

void TStaticTmpEditor::TakeRowButtons() {
    // The row totals follow their rows: after the matrix has added or deleted a row, the
    // expressions are rewritten for it.
    templates::TStubMatrix& stub = Stub();
    auto retake = [this](const QString& name, std::function<void()> handler) {
        QAction* action = Stub().Widget()->findChild<QAction*>(name);
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, this,
                         [handler = std::move(handler)] { Guard(handler); });
    };
    retake(u"tbAdd"_s, [this, &stub] {
        const int position = std::max(stub.CurrentRow(), 1);
        const int before = Page()->TableRowCount;
        stub.tbAddClick();
        m_marksShown = false;
        if (Page()->TableRowCount > before)
            RenumberExpressions(position);
    });
    retake(u"tbDelete"_s, [this, &stub] {
        const int position = stub.CurrentRow() - 1;
        const int before = Page()->TableRowCount;
        stub.tbDeleteClick();
        m_marksShown = false;
        if (Page()->TableRowCount < before)
            RenumberExpressions(-(position + 1));
    });
}

int TStaticTmpEditor::RoundingColumn() const {
    return Page() ? Page()->Table()->IndexOf(u"Округление"_s) : -1;
}

void TStaticTmpEditor::RenumberExpressions(int shift) {
    const int column = RoundingColumn();
    if (column < 0)
        return;
    for (int row = 0; row < Page()->TableRowCount; ++row) {
        const QString expression = GetStubValue(row, column).ToString();
        if (!expression.trimmed().isEmpty())
            SetStubValue(row, column, RenumberRowExpression(expression, shift));
    }
    RefreshGrid();
}

void TStaticTmpEditor::tbEditInExcelClick() {
    m_sheet->Start(templates::BuildMatrixBook(*this),
                   u"Матрица страницы открыта в программе электронных таблиц. Измените ее там, "
                   u"сохраните книгу в формате Excel и нажмите «Завершить»."_s);
}

void TStaticTmpEditor::AcceptExcelEdit(bool ask) {
    if (m_sheet)
        m_sheet->Finish(ask);
}

void TStaticTmpEditor::tbCopyClick() {
    SetClipboardText(templates::MatrixCopyText(*this));
}

void TStaticTmpEditor::tbPasteClick() {
    templates::PasteMatrixText(*this, ClipboardText());
}

void TStaticTmpEditor::closeEvent(QCloseEvent* event) {
    if (m_sheet && m_sheet->Running()) {
        // Closing during an edit ends the edit; the page stays.
        event->ignore();
        Guard([&] { m_sheet->Finish(true); });
        return;
    }
    TCustomPageEditor::closeEvent(event);
}

} // namespace tessara::fixededit
