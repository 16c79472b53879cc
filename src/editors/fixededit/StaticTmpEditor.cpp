#include "editors/fixededit/StaticTmpEditor.h"
#include "templates/ColumnsDialog.h"

#include "editors/fixededit/RowsDialog.h"
#include "editors/fixededit/StaticOptions.h"
#include "editors/fixededit/StructureView.h"
#include "editors/fixededit/rows/RowExpression.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/com/Activation.h"
#include "platform/core/SldUtils.h"
#include "platform/grid/CellLook.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "templates/ExcelView.h"
#include "templates/StubMatrix.h"
#include "templates/model/EditorTools.h"
#include "templates/model/StratumTools.h"

#include <QApplication>
#include <QPalette>
#include <QToolBar>

namespace tessara::fixededit {
namespace {

const QColor SpecialTitleColor = Qt::blue;

} // namespace

const QStringList& RowOptionItems() {
    static const QStringList items = {u"после"_s,  u"пусто"_s,      u"постоянно"_s,
                                      u"скрыть"_s, u"пропустить"_s, u"итог"_s};
    return items;
}

/// A new standard column is wide enough for its caption and, for the options, for a list of the
/// two longest items, with room for the cell's list button.
int StandardColumnWidth(const QFontMetrics& metrics, const QString& name, int width) {
    const QString text = name == u"Опции" ? u"постоянно,пропустить"_s : name;
    return std::max(width, metrics.horizontalAdvance(text) + metrics.height() + 12);
}

TStaticTmpEditor::TStaticTmpEditor(templates::TCustomContainer& container)
    : TCustomPageEditor(container) {}

TStaticTmpEditor::~TStaticTmpEditor() = default;

void TStaticTmpEditor::BuildOptions() {
    if (!m_staticOptions)
        m_staticOptions = std::make_unique<TStaticOptions>(*this);
    m_staticOptions->Build();
}

void TStaticTmpEditor::LoadOptions() {
    TCustomPageEditor::LoadOptions();
    if (tbStandardColumns)
        tbStandardColumns->setEnabled(Page()->MultiRowReport);
    m_staticOptions->Load();
}

void TStaticTmpEditor::StoreOptions() {
    TCustomPageEditor::StoreOptions();
    m_staticOptions->Store();
}

void TStaticTmpEditor::MultiRowChanged() {
    RebuildStub();
    RefreshGrid();
}

void TStaticTmpEditor::FormCreate() {
    TCustomPageEditor::FormCreate();
    ColumnControl()->InitProperties(enmSTS);
    ColumnControl()->SetEnabledMainTabs(Variant::Array({0, 1, 2, 3, 4, 5, 6}));
    ColumnControl()->SetEnableCheckCols(true);
    QToolBar& bar = Stub().ToolBar();
    bar.addSeparator();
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
    Stub().Grid().OnDrawRecord = [this](TDrawInfo& info) {
        const int column = OptionsColumn();
        const int row = Stub().CurrentRow() - 1;
        if (column >= 0 && row >= 0 &&
            GetStubValue(row, column).ToString().toLower().contains(u"пропустить"))
            info.color = QApplication::palette().color(QPalette::Button);
    };
    Stub().Grid().ChangeDimensions().recordImages = {QIcon::fromTheme(u"list-remove"_s),
                                                     QIcon::fromTheme(u"dialog-ok-apply"_s),
                                                     QIcon::fromTheme(u"dialog-error"_s)};
    Stub().Grid().OnGetImageIndex = [this](QList<int>& images, QString& hint) {
        GetRowImage(images, hint);
    };
}

void TStaticTmpEditor::RebuildStub() {
    m_marksShown = false;
    // The rounding column enables the two buttons again as the columns are refreshed.
    for (QAction* action : {tbCheckRows, tbShowStructure}) {
        if (action)
            action->setEnabled(false);
    }
    TCustomPageEditor::RebuildStub();
    if (tbStandardColumns)
        tbStandardColumns->setEnabled(Page() && Page()->MultiRowReport);
}

void TStaticTmpEditor::RefreshGridColumn(int index) {
    TCustomPageEditor::RefreshGridColumn(index);
    TGridColumn* column = Stub().GetColumn(index);
    if (!column || !Page() || index >= Page()->Table()->Count())
        return;
    const Ref pageColumn = Page()->Table()->Item(index);
    const QString name = pageColumn->Name();
    column->SetEditStyle(ebsEllipsis | ebsPickList | ebsCheckList, false);
    column->SetReadOnly(false);
    column->OnEditButtonClick = nullptr;
    column->SetPickList({});
    column->OnGetListCheckState = nullptr;
    column->OnSetListCheckState = nullptr;
    const QColor window = QApplication::palette().color(QPalette::Base);
    if (name == u"Опции") {
        SetUpOptionsColumn(*column, index);
    } else if (name == u"Имена") {
        column->SetCaption(name);
        column->ChangeTitle().textColor = SpecialTitleColor;
        column->SetColor(window);
    } else if (name == u"Округление") {
        column->SetCaption(name);
        column->ChangeTitle().textColor = SpecialTitleColor;
        column->SetColor(window);
        column->SetEditStyle(ebsEllipsis, true);
        column->OnEditButtonClick = [this] { EditRowExpression(); };
        for (QAction* action : {tbCheckRows, tbShowStructure}) {
            if (action)
                action->setEnabled(true);
        }
    } else if (Page()->MultiRowReport && pageColumn->Kind() == ColumnKind::Script) {
        column->SetEditStyle(ebsEllipsis, true);
        column->OnEditButtonClick = [this, index] { EditCellScript(index); };
    }
}

void TStaticTmpEditor::SetUpOptionsColumn(TGridColumn& column, int index) {
    column.SetCaption(u"Опции"_s);
    column.ChangeTitle().textColor = SpecialTitleColor;
    column.SetReadOnly(true);
    column.SetPickList(RowOptionItems());
    column.SetEditStyle(ebsPickList | ebsCheckList, true);
    column.OnGetListCheckState = [this, index](const QStringList& items, int item) {
        const int row = Stub().CurrentRow() - 1;
        const QStringList held = FromCommaText(GetStubValue(row, index).ToString().toLower());
        return held.contains(items.value(item));
    };
    column.OnSetListCheckState = [this, index](const QStringList& items, int item, bool checked) {
        const int row = Stub().CurrentRow() - 1;
        if (row < 0)
            return;
        QStringList held = FromCommaText(GetStubValue(row, index).ToString());
        const QString option = items.value(item);
        if (checked) {
            held.append(option);
            held.sort();
            held.removeDuplicates();
        } else {
            held.removeOne(option);
        }
        SetStubValue(row, index, ToCommaText(held));
        RefreshGrid();
    };
}

void TStaticTmpEditor::EditCellScript(int column) {
    const int row = Stub().CurrentRow() - 1;
    if (row < 0)
        return;
    const QString text = GetStubValue(row, column).ToString();
    QString script = text.trimmed().startsWith(u'~') ? text.trimmed().mid(1) : QString();
    if (!ColumnControl()->EnterScript(u"Скрипт"_s, script, 2))
        return;
    SetStubValue(row, column, QString(u'~' + script));
    RefreshGrid();
}

int TStaticTmpEditor::OptionsColumn() const {
    return Page() ? Page()->Table()->IndexOf(u"Опции"_s) : -1;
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
        const int width = StandardColumnWidth(Stub().Grid().fontMetrics(), name,
                                              Stub().GetColumn(table->Count() - 1)->Width());
        column->SetWidth(width);
        Stub().GetColumn(table->Count() - 1)->SetWidth(width);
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
        const int record = stub.CurrentRow();
        const int before = Page()->TableRowCount;
        stub.tbAddClick();
        m_marksShown = false;
        if (Page()->TableRowCount > before) {
            View().RowAdded(std::max(record, 1));
            RenumberExpressions(std::max(record, 1));
        }
    });
    retake(u"tbDelete"_s, [this, &stub] {
        const int record = stub.CurrentRow();
        const int before = Page()->TableRowCount;
        stub.tbDeleteClick();
        m_marksShown = false;
        if (Page()->TableRowCount < before) {
            View().RowDeleted(record);
            RenumberExpressions(-record);
        }
    });
    for (const int step : {-1, 1}) {
        retake(step < 0 ? u"tbUp"_s : u"tbDown"_s, [this, &stub, step] {
            const int record = stub.CurrentRow();
            if (step < 0)
                stub.tbUpClick();
            else
                stub.tbDownClick();
            if (stub.CurrentRow() == record + step)
                View().RowMoved(record, step);
        });
    }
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

void TStaticTmpEditor::EditColumnsInDialog() {
    ColumnControl()->ApplyUpdates();
    const Ref<ITableInfoX> table = Page()->Table();
    TProperty* hideData = Options().FindProp(u"HideData"_s);
    TProperty* filter = Options().FindProp(u"Filter"_s);
    TProperty* preFilter = Options().FindProp(u"PreFilter"_s);
    const Ref<ITableInfoX> columns = templates::RunColumnsDialog(
        m_columnsDialog, table, ColumnControl()->Mapper(),
        {.hideData = hideData ? hideData->Checked() : Page()->HideData,
         .filter = filter ? filter->Value() : table->Filter(),
         .preFilter = preFilter ? preFilter->Value() : table->PreFilter()});
    if (!columns)
        return;
    SetModified(true);
    const Ref fresh = CreateObject<IZorSheet>(CLSID_ZorSheet, u"Не могу создать ZorSheet"_s)
                          ->Add(u"StubStratum"_s);
    const Ref stub = Page()->GetStubStratum();
    fresh->Assign(stub);
    templates::RebuildStratumForColumns(stub, fresh, columns, table);
    Page()->HideData = columns->Options() & HideDataOption;
    if (hideData)
        hideData->SetChecked(Page()->HideData);
    if (filter)
        filter->SetValue(columns->Filter());
    if (preFilter)
        preFilter->SetValue(columns->PreFilter());
    table->Assign(columns);
    stub->Assign(fresh);
    ColumnControl()->SetZorTemplate(Page()->Page());
    SetupGridColumns();
    Stub().ResetIds(table->Count(), Page()->TableRowCount);
    RebuildStub();
    ShowHiddenColumns();
    Options().RefreshProps();
}

} // namespace tessara::fixededit
