#include "columnedit/QueriesTab.h"

#include "columnedit/ColumnChecks.h"
#include "columnedit/ColumnClipboard.h"
#include "columnedit/model/ColumnChecker.h"
#include "columnedit/model/ColumnCopy.h"
#include "columnedit/model/ColumnRecords.h"
#include "columnedit/model/MultiSearch.h"
#include "columnedit/model/ToolFunctions.h"
#include "platform/com/Activation.h"
#include "platform/core/Text.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolBar>

#include <map>

namespace tessara::columnedit {
namespace {

constexpr int NameSize = TQueryRecords::NameSize;
const QString ChangedSuffix = u"_Изменено"_s;

} // namespace

TQueriesTab::TQueriesTab(TEditorContext& context, THooks hooks)
    : m_context(context), m_hooks(std::move(hooks)), ssQueries(m_records.Queries()),
      ssQueriesCols(m_records.Columns()), m_page(new QWidget) {
    m_page->setObjectName(u"tsQueries"_s);
    WireSets();
}

void TQueriesTab::BuildPage() {
    if (cgQueries)
        return;
    cgQueries = Make<TCoolGrid>(u"cgQueries");
    cgQueriesCols = Make<TCoolGrid>(u"cgQueriesCols");
    m_inspector = std::make_unique<TQueryColumnInspector>(
        ssQueriesCols,
        TQueryColumnInspector::THooks{
            .setColumnType = [this](int type) { SetColumnType(type); },
            .setFieldName = [this](const QString& name) { SetComputedFieldName(name); },
            .pickFieldName = [this] { PickFieldName(); },
            .editScript = [this] { EditColumnScript(); },
            .groupItems = [this] { return QueryGroupItems(); },
        });
    BuildGrids();
    SetEditable(m_editable);
}

void TQueriesTab::WireSets() {
    ssQueries.OnNewRecord = [this] { QueriesNewRecord(); };
    ssQueriesCols.OnNewRecord = [this] { ColumnsNewRecord(); };
    ssQueries.BeforePost = [this] { UniqueName(ssQueries, Q(u"Name"_s)); };
    ssQueriesCols.BeforePost = [this] {
        UniqueName(ssQueriesCols, C(u"Name"_s));
        const Ref<ITableInfoX> fields = m_hooks.sourceFields ? m_hooks.sourceFields() : nullptr;
        if (m_records.IsDataQuery() && fields &&
            fields->IndexOfField(C(u"Name"_s).AsString()) >= 0) {
            // A data query's column may not be named as a field of the source; the columns that
            // take it follow the new name.
            const QString oldName = C(u"Name"_s).AsString();
            C(u"Name"_s).SetValue(CutText(oldName + ChangedSuffix, NameSize));
            if (m_hooks.renamed)
                m_hooks.renamed(oldName, C(u"Name"_s).AsString());
        }
    };
    ssQueries.OnDataScrolled = [this] {
        if (!m_loading)
            QueryScrolled();
    };
    ssQueriesCols.OnDataChanged = [this] {
        if (!m_loading && !m_comparing) {
            Changed();
            CompareWithBase();
        }
    };
    ssQueriesCols.OnDataScrolled = [this] {
        if (!m_loading && !m_comparing)
            ColumnScrolled();
    };
    ssQueries.OnDataChanged = [this] {
        if (!m_loading && !m_comparing)
            Changed();
    };
}

void TQueriesTab::BuildGrids() {
    cgQueries->SetDataSet(&ssQueries);
    cgQueries->Columns().Add({.fieldName = u"Name"_s, .width = 180});
    TGridColumn& queryType = cgQueries->Columns().Add(
        {.fieldName = u"Type"_s, .width = 100, .style = ebsPickList, .pickList = QueryTypeItems()});
    queryType.OnCloseUpList = [this](const QStringList& items, int index) {
        if (index >= 0 && index < items.size())
            SetQueryType(static_cast<int>(QueryTypeItems().indexOf(items[index])));
        return true;
    };
    for (const auto& [field, format] :
         {std::pair{u"Filter"_s, u"Фильтр запроса \"%1\""_s},
          std::pair{u"PreFilter"_s, u"Фильтр до группировки запроса \"%1\""_s}}) {
        TGridColumn& column =
            cgQueries->Columns().Add({.fieldName = field, .width = 200, .style = ebsEllipsis});
        column.OnEditButtonClick = [this, field, format] {
            const std::optional<QString> text =
                EnterText(format.arg(Q(u"Name"_s).AsString()), Q(field).AsString());
            if (!text)
                return;
            if (!ssQueries.IsEditing())
                ssQueries.Edit();
            Q(field).SetValue(*text);
            ssQueries.Post();
        };
    }
    TGridColumn& script = cgQueries->Columns().Add(
        {.fieldName = u"Script"_s, .width = 220, .style = ebsEllipsis, .readOnly = true});
    script.OnGetText = [this] { return SplitLines(Q(u"Script"_s).AsString()).join(u"\\n"_s); };
    script.OnGetHint = [this] { return Q(u"Script"_s).AsString(); };
    script.OnEditButtonClick = [this] {
        QString text = Q(u"Script"_s).AsString();
        if (m_hooks.editScript &&
            m_hooks.editScript(u"Скрипт настройки параметров-ограничений запроса \"%1\""_s.arg(
                                   Q(u"Name"_s).AsString()),
                               nullptr, 7, text)) {
            if (!ssQueries.IsEditing())
                ssQueries.Edit();
            Q(u"Script"_s).SetValue(text);
            ssQueries.Post();
        }
    };

    cgQueriesCols->SetDataSet(&ssQueriesCols);
    TGridColumn& name = cgQueriesCols->Columns().Add({.fieldName = u"Name"_s, .width = 170});
    name.OnSetText = [this](const QString& text) {
        if (!IsValidIdentifier(text))
            throw Exception(u"Недопустимое имя колонки"_s);
        if (text.contains(u"__Ref__"_s))
            throw Exception(
                u"Недопустимое сочетание символов \"%1\" в имени колонки"_s.arg(u"__Ref__"_s));
        const Ref<ITableInfoX> fields = m_hooks.sourceFields ? m_hooks.sourceFields() : nullptr;
        if (m_records.IsDataQuery() && fields && fields->IndexOfField(text) >= 0)
            throw Exception(u"Это имя имеет физическое поле"_s);
        if (text == C(u"Name"_s).AsString())
            return;
        const QString oldName = C(u"Name"_s).AsString();
        if (!ssQueriesCols.IsEditing())
            ssQueriesCols.Edit();
        C(u"Name"_s).SetValue(text);
        ssQueriesCols.Post();
        if (m_hooks.renamed)
            m_hooks.renamed(oldName, C(u"Name"_s).AsString());
    };
    TGridColumn& type = cgQueriesCols->Columns().Add(
        {.fieldName = u"ColumnType"_s,
         .width = 120,
         .style = ebsPickList,
         .pickList = {ColumnTypeItems()[ColType::Field], ColumnTypeItems()[ColType::Computed]}});
    type.OnCloseUpList = [this](const QStringList& items, int index) {
        if (index >= 0 && index < items.size())
            SetColumnType(static_cast<int>(ColumnTypeItems().indexOf(items[index])));
        return true;
    };
    TGridColumn& field = cgQueriesCols->Columns().Add(
        {.fieldName = u"FieldName"_s, .width = 130, .style = ebsEllipsis});
    field.OnCanEdit = [this] { return C(u"ColumnType"_s).AsInteger() == ColType::Computed; };
    field.OnSetText = [this](const QString& text) { SetComputedFieldName(text); };
    field.OnEditButtonClick = [this] { PickFieldName(); };
    cgQueriesCols->Columns().Add({.fieldName = u"Category"_s, .width = 100, .readOnly = true});
    cgQueriesCols->Columns().Add({.fieldName = u"Caption"_s, .width = 150});
    cgQueriesCols->Columns().Add({.fieldName = u"ValueType"_s,
                                  .width = 110,
                                  .style = ebsPickList,
                                  .pickList = ValueTypeItems()});
    cgQueriesCols->Columns().Add({.fieldName = u"ValueSize"_s, .width = 70});
    TGridColumn& group =
        cgQueriesCols->Columns().Add({.fieldName = u"Group"_s, .width = 110, .style = ebsPickList});
    group.OnDropDownList = [this](QStringList& items) { items = QueryGroupItems(); };
    cgQueriesCols->Columns().Add(
        {.fieldName = u"Calc"_s, .width = 110, .style = ebsPickList, .pickList = QueryCalcItems()});
    TGridColumn& columnScript = cgQueriesCols->Columns().Add(
        {.fieldName = u"Script"_s, .width = 200, .style = ebsEllipsis, .readOnly = true});
    columnScript.OnGetText = [this] {
        return SplitLines(C(u"Script"_s).AsString()).join(u"\\n"_s);
    };
    columnScript.OnEditButtonClick = [this] { EditColumnScript(); };
    // A column with a fault is shaded as in the column list, and one that differs from the base
    // template is bold blue.
    cgQueriesCols->OnDrawRecord = [this](TDrawInfo& info) {
        if (HasColumnError(C(u"EnumErrorNotify"_s).AsInteger()))
            info.color = QApplication::palette().button().color();
        if (C(u"BaseDiffer"_s).AsBoolean()) {
            info.font.setBold(true);
            info.textColor = Qt::blue;
        }
    };
    cgQueries->OnDrawRecord = [this](TDrawInfo& info) {
        if (Q(u"BaseDiffer"_s).AsBoolean()) {
            info.font.setBold(true);
            info.textColor = Qt::blue;
        }
    };

    const QList<QAction*> queryActions{
        MakeAction(cgQueries, {u"tbNewQuery", u"Добавить новый запрос", u"list-add"},
                   [this] { NewQuery(); }),
        MakeAction(cgQueries, {u"tbDelQuery", u"Удалить запрос", u"list-remove"},
                   [this] {
                       if (!ssQueries.IsEmpty()) {
                           ssQueries.Delete();
                           QueryScrolled();
                           Changed();
                       }
                   }),
        MakeAction(cgQueries, {u"tbUpQuery", u"Переместить запрос вверх", u"go-up"},
                   [this] { MoveQuery(-1); }),
        MakeAction(cgQueries, {u"tbDownQuery", u"Переместить запрос вниз", u"go-down"},
                   [this] { MoveQuery(1); }),
    };
    const QList<QAction*> columnActions{
        MakeAction(cgQueriesCols, {u"tbNewQueryCol", u"Добавить новую колонку", u"list-add"},
                   [this] { NewColumn(); }),
        MakeAction(cgQueriesCols, {u"tbDelQueryCol", u"Удалить колонку", u"list-remove"},
                   [this] {
                       if (!ssQueriesCols.IsEmpty())
                           ssQueriesCols.Delete();
                   }),
        MakeAction(cgQueriesCols,
                   {u"tbImportQueryCol", u"Добавить колонки из настроек", u"document-import"},
                   [this] { ImportColumns(); }),
        MakeAction(cgQueriesCols, {u"tbCopyQuery", u"Копировать колонки", u"edit-copy"},
                   [this] { CopyColumns(); }),
        MakeAction(cgQueriesCols, {u"tbPasteQuery", u"Вставить колонки", u"edit-paste"},
                   [this] { PasteColumns(); }),
        MakeAction(
            cgQueriesCols,
            {u"tbQueryCheck", u"Показать возможные ошибки в колонках", u"tools-check-spelling"},
            [this] {
                Check(m_context.mapper ? m_context.mapper() : nullptr);
                cgQueriesCols->update();
            }),
        MakeAction(cgQueriesCols,
                   {u"gtbSetQueryColumnToInherited",
                    u"Загрузить настройки колонки из базового шаблона", u"edit-undo"},
                   [this] { SetColumnToInherited(); }),
    };
    QToolBar* queryBar = MakeToolBar(u"tbQueries", queryActions);
    QToolBar* columnBar = MakeToolBar(u"tbQueryCols", columnActions);
    columnBar->setOrientation(Qt::Vertical);
    auto* columnSplitter = Make<QSplitter>(u"spQueriesCols");
    Split(columnSplitter, {Row{columnBar, LayoutItem(cgQueriesCols).Grow()}.Tight().ToWidget(),
                           &m_inspector->Inspector()})
        .ToWidget();
    columnSplitter->setStretchFactor(0, 3);
    columnSplitter->setStretchFactor(1, 2);
    auto* splitter = Make<QSplitter>(u"spQueries", Qt::Vertical);
    Split(splitter,
          {Column{queryBar, LayoutItem(cgQueries).Grow()}.Tight().ToWidget(), columnSplitter})
        .ToWidget();
    Column{splitter}.Tight().AttachTo(m_page);
    for (QAction* action : queryActions + columnActions)
        action->setEnabled(false);
    Button(u"gtbSetQueryColumnToInherited")->setVisible(false);
}

QAction* TQueriesTab::Button(QStringView name) {
    BuildPage();
    return m_page->findChild<QAction*>(name.toString());
}

void TQueriesTab::WalkQueries(const std::function<void()>& visit) {
    ssQueries.CheckBrowseMode();
    ssQueriesCols.CheckBrowseMode();
    const TBookmark query = ssQueries.Bookmark();
    const TBookmark column =
        ssQueriesCols.Active() && !ssQueriesCols.IsEmpty() ? ssQueriesCols.Bookmark() : NoBookmark;
    TUpdateScope updateQueries(ssQueries);
    TUpdateScope updateColumns(ssQueriesCols);
    // Both the query and its column stay current.
    const auto restore = qScopeGuard([&] {
        ssQueries.TryGotoBookmark(query);
        QueryScrolled();
        if (column != NoBookmark)
            ssQueriesCols.TryGotoBookmark(column);
    });
    for (ssQueries.First(); !ssQueries.Eof(); ssQueries.Next()) {
        ssQueriesCols.SetScope({Q(u"Id"_s).AsInteger()});
        visit();
    }
}

Ref<ITableInfoX> TQueriesTab::DataQueryColumns() {
    if (!m_list || !ssQueries.Active())
        return nullptr;
    // The columns as Save would write them, without touching the page before it is applied. They
    // are read as stored, so that neither the current query nor its column moves and an edit under
    // way is left to the user.
    struct TDataQuery {
        int index;
        QString name;
        std::vector<Ref<IColumnInfoX>> columns;
    };
    std::map<int, TDataQuery> queries;
    ssQueries.ForEachStoredRecord([&] {
        if (Q(u"Type"_s).AsInteger() == 1)
            queries[Q(u"Id"_s).AsInteger()] = {
                Q(u"Index"_s).AsInteger(), Q(u"Name"_s).AsString(), {}};
    });
    const Ref<ITableInfoX> scratch = CreateObject<ITableInfoX>(CLSID_TableInfo);
    ssQueriesCols.ForEachStoredRecord([&] {
        const auto found = queries.find(C(u"ID"_s).AsInteger());
        if (found == queries.end())
            return;
        const Ref<IColumnInfoX> column = scratch->Add();
        m_records.WriteColumn(column);
        column->SetScript(QString());
        column->SetCategory(found->second.name);
        found->second.columns.push_back(column);
    });
    std::vector<const TDataQuery*> ordered;
    for (const auto& [id, query] : queries)
        ordered.push_back(&query);
    std::ranges::stable_sort(ordered, {}, &TDataQuery::index);
    const Ref<ITableInfoX> result = CreateObject<ITableInfoX>(CLSID_TableInfo);
    for (const TDataQuery* query : ordered)
        for (const Ref<IColumnInfoX>& column : query->columns)
            result->Add()->Assign(column);
    return result;
}

Ref<ITableInfoX> TQueriesTab::BaseQuery() const {
    const Ref<IZorTemplate> base = m_context.baseTemplate ? m_context.baseTemplate() : nullptr;
    const Ref<ITableListX> queries = base ? base->Queries() : nullptr;
    if (!queries || !ssQueries.Active() || ssQueries.IsEmpty())
        return nullptr;
    const int index = queries->IndexOf(Q(u"Name"_s).AsString());
    return index >= 0 ? queries->Item(index) : nullptr;
}

Ref<IColumnInfoX> TQueriesTab::BaseCounterpart(const Ref<ITableInfoX>& query) const {
    if (query->Count() > 0)
        return query->Find(C(u"Ref"_s).AsString());
    const Ref<ITableInfoX> fields = m_hooks.sourceFields ? m_hooks.sourceFields() : nullptr;
    return fields ? fields->FindField(C(u"FieldName"_s).AsString()) : nullptr;
}

bool TQueriesTab::CompareWithBase() {
    if (m_comparing || !ssQueriesCols.Active() || ssQueriesCols.IsEmpty() ||
        ssQueriesCols.IsEditing())
        return false;
    QAction* restore = cgQueries ? Button(u"gtbSetQueryColumnToInherited") : nullptr;
    if (restore)
        restore->setVisible(false);
    const Ref<ITableInfoX> query = BaseQuery();
    if (!query) {
        if (m_inspector)
            m_inspector->PaintBaseMarks(nullptr, {});
        return false;
    }
    m_comparing = true;
    const auto done = qScopeGuard([this] { m_comparing = false; });
    bool differs = false;
    QSet<const TField*> differing;
    if (const Ref<IColumnInfoX> counterpart = BaseCounterpart(query)) {
        // The first field and the last four never count; nor does one that the copy leaves
        // unfilled.
        std::vector<TField*> compared;
        for (int index = 1; index + 4 < ssQueriesCols.FieldCount(); ++index)
            compared.push_back(&ssQueriesCols.Fields()[index]);
        std::vector<QString> own;
        for (TField* field : compared)
            own.push_back(field->AsString());
        // The copy's table stays while the copy is read.
        const Ref<ITableInfoX> holder = query->Clone();
        const Ref<IColumnInfoX> copy = CopyAsOnlyColumn(*holder, counterpart);
        TUpdateScope update(ssQueriesCols);
        ssQueriesCols.Edit();
        for (TField* field : compared)
            field->Clear();
        m_records.ReadColumn(copy);
        for (size_t index = 0; index < compared.size(); ++index)
            if (!compared[index]->IsNull() && compared[index]->AsString() != own[index])
                differing.insert(compared[index]);
        differs = !differing.isEmpty();
        ssQueriesCols.Cancel();
        if (!m_loading && m_inspector)
            m_inspector->PaintBaseMarks(&differing, [this](const QString& tab) {
                return m_context.modes.enabled.HasTab(tab);
            });
    } else if (!m_loading && m_inspector) {
        m_inspector->PaintBaseMarks(nullptr, {});
    }
    if (C(u"BaseDiffer"_s).AsBoolean() != differs) {
        TUpdateScope update(ssQueriesCols);
        ssQueriesCols.Edit();
        C(u"BaseDiffer"_s).SetValue(differs);
        ssQueriesCols.Post();
    }
    // The query differs by its own columns only.
    const int id = Q(u"Id"_s).AsInteger();
    bool queryDiffers = false;
    ssQueriesCols.ForEachStoredRecord([&] {
        queryDiffers =
            queryDiffers || (C(u"ID"_s).AsInteger() == id && C(u"BaseDiffer"_s).AsBoolean());
    });
    if (Q(u"BaseDiffer"_s).AsBoolean() != queryDiffers) {
        TUpdateScope update(ssQueries);
        ssQueries.Edit();
        Q(u"BaseDiffer"_s).SetValue(queryDiffers);
        ssQueries.Post();
    }
    if (restore) {
        restore->setVisible(differs);
        restore->setEnabled(differs && m_context.modes.editing);
    }
    return differs;
}

void TQueriesTab::SetColumnToInherited() {
    const Ref<ITableInfoX> query = BaseQuery();
    const Ref<IColumnInfoX> counterpart =
        query && ssQueriesCols.Active() && !ssQueriesCols.IsEmpty()
            ? query->Find(C(u"Ref"_s).AsString())
            : nullptr;
    if (!counterpart)
        return;
    const Ref<ITableInfoX> holder = query->Clone();
    const Ref<IColumnInfoX> copy = CopyAsOnlyColumn(*holder, counterpart);
    if (!ssQueriesCols.IsEditing())
        ssQueriesCols.Edit();
    m_records.ReadColumn(copy);
    C(u"Name"_s).SetValue(counterpart->Name());
    C(u"Ref"_s).SetValue(counterpart->Name());
    ssQueriesCols.Post();
}

void TQueriesTab::Changed() {
    m_edited = true;
    if (m_hooks.modified)
        m_hooks.modified();
}

void TQueriesTab::UniqueName(TStaticSet& set, TField& name) {
    (void)set;
    while (!IsUniqueValue({&name}) && name.AsString().size() + ChangedSuffix.size() <= NameSize)
        name.SetValue(name.AsString() + ChangedSuffix);
}

bool TQueriesTab::FieldNameTaken(const QString& name) const {
    bool taken = false;
    const TBookmark current =
        ssQueriesCols.State() == TDataSetState::Insert ? NoBookmark : ssQueriesCols.Bookmark();
    ssQueriesCols.ForEachStoredRecord([&] {
        if (ssQueriesCols.Bookmark() != current && SameText(C(u"FieldName"_s).AsString(), name))
            taken = true;
    });
    return taken;
}

void TQueriesTab::QueriesNewRecord() {
    ++m_queryCounter;
    Q(u"Id"_s).SetValue(m_queryCounter);
    Q(u"Index"_s).SetValue(++m_indexCounter);
    Q(u"Name"_s).SetValue(u"Запрос_%1"_s.arg(m_queryCounter));
    Q(u"Type"_s).SetValue(m_context.Enabled({prControlColumnType}) ? 1 : 0);
}

void TQueriesTab::ColumnsNewRecord() {
    ++m_columnCounter;
    // The counter follows the queries, so a field name that it gives may be taken already.
    while (FieldNameTaken(u"Calc%1"_s.arg(m_columnCounter)))
        ++m_columnCounter;
    C(u"ID"_s).SetValue(Q(u"Id"_s).AsInteger());
    const QString name = u"%1_Колонка_%2"_s.arg(Q(u"Name"_s).AsString()).arg(m_columnCounter);
    C(u"Name"_s).SetValue(CutText(name, NameSize));
    C(u"FieldName"_s).SetValue(u"Calc%1"_s.arg(m_columnCounter));
    C(u"Caption"_s).SetValue(C(u"Name"_s).AsString());
    C(u"ColumnType"_s).SetValue(ColType::Computed);
    C(u"Group"_s).SetValue(ColumnGroup::Sum);
}

void TQueriesTab::QueryScrolled() {
    const bool has = ssQueries.Active() && !ssQueries.IsEmpty();
    if (ssQueriesCols.Active()) {
        int greatest = 0;
        ssQueriesCols.ForEachStoredRecord(
            [&] { greatest = std::max(greatest, C(u"ID"_s).AsInteger()); });
        m_columnCounter = greatest;
        if (has)
            ssQueriesCols.SetScope({Q(u"Id"_s).AsInteger()});
        else
            ssQueriesCols.SetScope({-1});
    }
    if (cgQueries) {
        const bool editing = m_context.modes.editing;
        for (const char16_t* name : {u"tbDelQuery", u"tbUpQuery", u"tbDownQuery"})
            Button(name)->setEnabled(has && editing);
        for (const char16_t* name : {u"tbNewQueryCol", u"tbDelQueryCol", u"tbImportQueryCol",
                                     u"tbQueryCheck", u"tbCopyQuery", u"tbPasteQuery"})
            Button(name)->setEnabled(has && editing);
        cgQueriesCols->setEnabled(has);
        if (cgQueriesCols->Editor().IsOpen())
            cgQueriesCols->Editor().Cancel();
    }
    ColumnScrolled();
}

void TQueriesTab::ColumnScrolled() {
    const bool editable = ssQueriesCols.Active() && !ssQueriesCols.IsEmpty() &&
                          ssQueries.Active() && !ssQueries.IsEmpty() && m_context.modes.editing;
    if (cgQueries)
        Button(u"tbDelQueryCol")->setEnabled(editable);
    if (editable && !ssQueriesCols.IsEditing() && C(u"Caption"_s).AsString().isEmpty()) {
        ssQueriesCols.Edit();
        C(u"Caption"_s).SetValue(C(u"Name"_s).AsString());
        ssQueriesCols.Post();
    }
    if (m_inspector)
        m_inspector->Scrolled(editable);
    CompareWithBase();
}

QStringList TQueriesTab::QueryGroupItems() const {
    const int mask = m_records.IsDataQuery() ? 63 : 60;
    return FillMaskedList(mask, {1, 2, 4, 8, 16, 32, 64, 128}, GroupItems(), m_context.modes.admin);
}

void TQueriesTab::PickFieldName() {
    if (!ssQueriesCols.Active() || ssQueriesCols.IsEmpty() ||
        C(u"ColumnType"_s).AsInteger() == ColType::Computed || !m_context.pickColumns)
        return;
    m_context.BeforeReadClm();
    const Ref<ITableInfoX> fields = m_hooks.sourceFields ? m_hooks.sourceFields() : nullptr;
    if (!fields)
        return;
    const std::vector<Ref<IColumnInfoX>> chosen = m_context.pickColumns(fields);
    if (chosen.empty())
        return;
    if (!ssQueriesCols.IsEditing())
        ssQueriesCols.Edit();
    m_records.ClearColumnProps();
    C(u"FieldName"_s).SetValue(chosen.front()->FieldName());
    m_records.ReadColumn(chosen.front());
    ssQueriesCols.Post();
    ColumnScrolled();
}

void TQueriesTab::EditColumnScript() {
    if (!ssQueriesCols.Active() || ssQueriesCols.IsEmpty())
        return;
    ssQueriesCols.CheckBrowseMode();
    Save();
    QString text = C(u"Script"_s).AsString();
    const int position = ssQueries.RowIndex();
    const Ref<ITableInfoX> query =
        m_list && position >= 0 && position < m_list->Count() ? m_list->Item(position) : nullptr;
    if (m_hooks.editScript &&
        m_hooks.editScript(u"Скрипт колонки \"%1\""_s.arg(C(u"Name"_s).AsString()), query, 1,
                           text)) {
        ssQueriesCols.Edit();
        C(u"Script"_s).SetValue(text);
        ssQueriesCols.Post();
    }
}

void TQueriesTab::SetEditable(bool editable) {
    m_editable = editable;
    if (!cgQueries)
        return;
    for (const char16_t* bar : {u"tbQueries", u"tbQueryCols"})
        if (auto* toolBar = m_page->findChild<QToolBar*>(QString::fromUtf16(bar)))
            toolBar->setEnabled(editable);
    cgQueries->SetReadOnly(!editable);
    cgQueriesCols->SetReadOnly(!editable);
    if (ssQueries.Active()) {
        Button(u"tbNewQuery")->setEnabled(editable);
        QueryScrolled();
    } else {
        m_inspector->Inspector().setEnabled(false);
    }
}

void TQueriesTab::TakeSourceSettings(const Ref<ITableInfoX>& source) {
    if (!ssQueries.Active() || ssQueries.IsEmpty() || !m_list || !source)
        return;
    Save();
    for (const Ref<ITableInfoX>& query : m_list->Items())
        for (const Ref<IColumnInfoX>& column : query->Items())
            if (const Ref<IColumnInfoX> field = source->FindField(column->FieldName())) {
                column->SetValueType(field->ValueType());
                column->SetValueSize(field->ValueSize());
                column->SetCategory(field->Category());
            }
    Load(m_list);
}

void TQueriesTab::NewQuery() {
    ssQueries.CheckBrowseMode();
    ssQueries.Append();
    ssQueries.Post();
    m_columnCounter = 0;
    QueryScrolled();
    Changed();
}

void TQueriesTab::SetQueryType(int type) {
    if (type < 0 || !ssQueries.Active() || ssQueries.IsEmpty())
        return;
    if (!ssQueries.IsEditing())
        ssQueries.Edit();
    Q(u"Type"_s).SetValue(type);
    ssQueries.Post();
    const TBookmark current =
        ssQueriesCols.Active() && !ssQueriesCols.IsEmpty() ? ssQueriesCols.Bookmark() : NoBookmark;
    if (type == 1 && current != NoBookmark) {
        // Each column is posted again, so that the rules of a data query apply to it.
        TUpdateScope update(ssQueriesCols);
        for (ssQueriesCols.First(); !ssQueriesCols.Eof(); ssQueriesCols.Next()) {
            ssQueriesCols.Edit();
            ssQueriesCols.Post();
        }
    }
    Changed();
    QueryScrolled();
    if (current != NoBookmark)
        ssQueriesCols.TryGotoBookmark(current);
}

void TQueriesTab::NewColumn() {
    ssQueriesCols.CheckBrowseMode();
    ssQueriesCols.Append();
    ssQueriesCols.Post();
}

void TQueriesTab::MoveQuery(int step) {
    ssQueries.CheckBrowseMode();
    const int row = ssQueries.RowIndex();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= ssQueries.RecordCount())
        return;
    const TBookmark mine = ssQueries.Bookmark();
    const int index = Q(u"Index"_s).AsInteger();
    ssQueries.MoveBy(step);
    const int otherIndex = Q(u"Index"_s).AsInteger();
    ssQueries.Edit();
    Q(u"Index"_s).SetValue(index);
    ssQueries.Post();
    ssQueries.GotoBookmark(mine);
    ssQueries.Edit();
    Q(u"Index"_s).SetValue(otherIndex);
    ssQueries.Post();
    ssQueries.SetIndexFieldNames(u"Index"_s);
    ssQueries.GotoBookmark(mine);
    QueryScrolled();
    Changed();
}

void TQueriesTab::ImportColumns() {
    if (!m_context.pickColumns)
        return;
    m_context.BeforeReadClm();
    const Ref<ITableInfoX> fields = m_hooks.sourceFields ? m_hooks.sourceFields() : nullptr;
    if (!fields)
        return;
    for (const Ref<IColumnInfoX>& column : m_context.pickColumns(fields))
        AddColumn(column);
    Changed();
}

void TQueriesTab::AddColumn(const Ref<IColumnInfoX>& column) {
    ssQueriesCols.CheckBrowseMode();
    ssQueriesCols.Append();
    if (!column->Name().trimmed().isEmpty())
        C(u"Name"_s).SetValue(column->Name());
    C(u"FieldName"_s).SetValue(column->FieldName());
    m_records.ReadColumn(column);
    ssQueriesCols.Post();
}

void TQueriesTab::SetColumnType(int type) {
    if (type == C(u"ColumnType"_s).AsInteger() ||
        (type != ColType::Field && type != ColType::Computed))
        return;
    if (!ssQueriesCols.IsEditing())
        ssQueriesCols.Edit();
    C(u"ColumnType"_s).SetValue(type);
    m_records.ClearColumnProps();
    if (type == ColType::Computed) {
        C(u"Group"_s).SetValue(ColumnGroup::Sum);
        // The automatic name is checked and stored whatever the state of the row.
        do
            ++m_computedCounter;
        while (FieldNameTaken(u"Calc%1"_s.arg(m_computedCounter)));
        C(u"FieldName"_s).SetValue(u"Calc%1"_s.arg(m_computedCounter));
    }
    ssQueriesCols.Post();
    ColumnScrolled();
}

void TQueriesTab::SetComputedFieldName(const QString& name) {
    if (C(u"ColumnType"_s).AsInteger() != ColType::Computed)
        return;
    if (name.trimmed().isEmpty())
        throw Exception(u"Имя поля не может быть пустым"_s);
    if (FieldNameTaken(name))
        throw Exception(u"Имя вычислимого поля должно быть уникальным"_s);
    if (!ssQueriesCols.IsEditing())
        ssQueriesCols.Edit();
    C(u"FieldName"_s).SetValue(name);
    ssQueriesCols.Post();
}

void TQueriesTab::Load(const Ref<ITableListX>& queries) {
    m_list = queries;
    ssQueries.Close();
    ssQueriesCols.Close();
    m_queryCounter = 0;
    m_columnCounter = 0;
    m_edited = false;
    if (!queries) {
        QueryScrolled();
        return;
    }
    m_loading = true;
    {
        const auto done = qScopeGuard([this] { m_loading = false; });
        ssQueries.Open();
        ssQueriesCols.Open();
        TUpdateScope updateQueries(ssQueries);
        TUpdateScope updateColumns(ssQueriesCols);
        for (const Ref<ITableInfoX>& query : queries->Items()) {
            ssQueries.Append();
            m_records.ReadQuery(query);
            ssQueries.Post();
            for (const Ref<IColumnInfoX>& column : query->Items())
                AddColumn(column);
        }
        ssQueries.First();
    }
    if (cgQueries)
        Button(u"tbNewQuery")->setEnabled(m_context.modes.editing);
    QueryScrolled();
}

void TQueriesTab::Save() {
    // Queries nobody edited stay as they were read.
    if (!ssQueries.Active() || !m_list || !m_edited)
        return;
    m_list->Clear();
    WalkQueries([&] {
        const Ref<ITableInfoX> target = m_list->Add();
        m_records.WriteQuery(target);
        for (ssQueriesCols.First(); !ssQueriesCols.Eof(); ssQueriesCols.Next())
            m_records.WriteColumn(target->Add());
    });
}

void TQueriesTab::CopyColumns() {
    BuildPage();
    ssQueriesCols.CheckBrowseMode();
    const Ref<ITableInfoX> table = CreateObject<ITableInfoX>(CLSID_TableInfo);
    const TBookmark current = ssQueriesCols.Bookmark();
    for (const TBookmark record : cgQueriesCols->Selection().Items())
        if (ssQueriesCols.TryGotoBookmark(record))
            m_records.WriteColumn(table->Add());
    ssQueriesCols.TryGotoBookmark(current);
    if (table->Count() == 0) {
        ShowNotice(u"Не выделено ни одной колонки для копирования."_s);
        return;
    }
    TXmlDocument document(u"ZorEditColCopy"_s);
    table->SaveToXML(document.Root());
    SetClipboardText(document.Root().Markup());
    QStringList names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names << column->Name();
    ShowNotice(u"Скопированы колонки: %1%2"_s.arg(u"\n\r"_s, names.join(u"\r\n"_s)));
}

void TQueriesTab::PasteColumns() {
    const Ref<ITableInfoX> table = TColumnClipboard::ClipboardColumns();
    if (table->Count() == 0) {
        ShowNotice(u"В буфере нет данных для вставки."_s);
        return;
    }
    QStringList names;
    for (const Ref<IColumnInfoX>& column : table->Items())
        names << column->Name();
    if (!AskYesNo(u"Вставить колонки: %1%2          ?"_s.arg(u"\n\r"_s, names.join(u"\r\n"_s))))
        return;
    for (const Ref<IColumnInfoX>& column : table->Items())
        AddColumn(column);
    Changed();
}

bool TQueriesTab::Check(const Ref<IDereferenceMapper>& mapper) {
    if (!ssQueries.Active() || ssQueries.IsEmpty() || !m_list)
        return true;
    m_context.BeforeReadClm();
    Save();
    const Ref<ITableInfoX> fields = m_hooks.sourceFields ? m_hooks.sourceFields() : nullptr;
    bool result = true;
    const TBookmark current = ssQueries.Bookmark();
    int position = 0;
    for (ssQueries.First(); !ssQueries.Eof(); ssQueries.Next(), ++position) {
        ssQueriesCols.SetScope({Q(u"Id"_s).AsInteger()});
        TColumnChecker checker;
        result =
            checker.Check(m_list->Item(position), fields, mapper, CheckQueries, ssQueriesCols) &&
            result;
    }
    ssQueries.TryGotoBookmark(current);
    QueryScrolled();
    return result;
}

QString TQueriesTab::Report(int mask) {
    QString html;
    if (!ssQueries.Active())
        return html;
    const TBookmark current = ssQueries.Bookmark();
    for (ssQueries.First(); !ssQueries.Eof(); ssQueries.Next()) {
        ssQueriesCols.SetScope({Q(u"Id"_s).AsInteger()});
        ssQueriesCols.ForEachRecord([&] {
            const QString text = RowErrorText(C(u"EnumErrorNotify"_s).AsInteger(),
                                              C(u"ErrorText"_s).AsString(), mask);
            if (!text.isEmpty())
                html += TColumnChecks::ReportLine(
                    Q(u"Name"_s).AsString() + u'.' + C(u"Name"_s).AsString(), text);
        });
    }
    ssQueries.TryGotoBookmark(current);
    QueryScrolled();
    return html;
}

} // namespace tessara::columnedit
