#include "columnedit/model/QueryRecords.h"

#include "columnedit/model/ColumnRecords.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"

namespace tessara::columnedit {
namespace {

TField& Text(TStaticSet& set, const QString& name, int size, const QString& label = {}) {
    TField& field = set.AddField<TStringField>(name, size);
    field.SetDisplayLabel(label);
    return field;
}
TField& Number(TStaticSet& set, const QString& name, const QString& label = {}) {
    TField& field = set.AddField<TIntegerField>(name);
    field.SetDisplayLabel(label);
    return field;
}

} // namespace

const QStringList& QueryTypeItems() {
    static const QStringList items{u"Параметры"_s, u"Данные"_s};
    return items;
}

const QStringList& QueryCalcItems() {
    static const QStringList items{u"Стандартно"_s, u"До группировки"_s};
    return items;
}

TQueryRecords::TQueryRecords() {
    m_queries.setObjectName(u"ssQueries"_s);
    Text(m_queries, u"Name"_s, NameSize, u"Запрос"_s);
    Text(m_queries, u"Filter"_s, 255, u"Фильтр"_s);
    Text(m_queries, u"PreFilter"_s, 255, u"Фильтр до группировки"_s);
    m_queries.AddField<TMemoField>(u"Script"_s).SetDisplayLabel(u"Скрипт настройки параметров"_s);
    Number(m_queries, u"Id"_s);
    auto& type = m_queries.AddField<TStringsField>(u"Type"_s);
    type.SetItems(QueryTypeItems());
    type.SetDisplayLabel(u"Тип запроса"_s);
    Number(m_queries, u"Index"_s);
    m_queries.AddField<TBooleanField>(u"BaseDiffer"_s);
    m_queries.SetIndexFieldNames(u"Index"_s);

    m_columns.setObjectName(u"ssQueriesCols"_s);
    Number(m_columns, u"ID"_s);
    Text(m_columns, u"Name"_s, NameSize, u"Имя колонки"_s);
    Text(m_columns, u"FieldName"_s, NameSize, u"Имя поля"_s);
    auto& columnType = m_columns.AddField<TStringsField>(u"ColumnType"_s);
    columnType.SetItems(ColumnTypeItems());
    columnType.SetDisplayLabel(u"Тип колонки"_s);
    Text(m_columns, u"Caption"_s, 255, u"Заголовок"_s);
    auto& group = m_columns.AddField<TStringsField>(u"Group"_s);
    group.SetItems(GroupItems());
    group.SetDisplayLabel(u"Группировать"_s);
    auto& valueType = m_columns.AddField<TStringsField>(u"ValueType"_s);
    valueType.SetItems(ValueTypeItems());
    valueType.SetDisplayLabel(u"Тип значения"_s);
    Number(m_columns, u"ValueSize"_s, u"Размер значения"_s);
    Text(m_columns, u"Note"_s, 255, u"Примечание"_s);
    m_columns.AddField<TMemoField>(u"Script"_s).SetDisplayLabel(u"Скрипт"_s);
    auto& calc = m_columns.AddField<TStringsField>(u"Calc"_s);
    calc.SetItems(QueryCalcItems());
    calc.SetDisplayLabel(u"Вычислять"_s);
    Text(m_columns, u"Category"_s, 255, u"Алгоритм"_s);
    Number(m_columns, u"EnumErrorNotify"_s);
    Text(m_columns, u"ErrorText"_s, 1024);
    m_columns.AddField<TBooleanField>(u"BaseDiffer"_s);
    m_columns.AddField<TBooleanField>(u"BaseHiddenDiffer"_s);
    Text(m_columns, u"Ref"_s, 255);
    m_columns.SetIndexFieldNames(u"ID"_s);
}

bool TQueryRecords::IsDataQuery() const {
    return m_queries.Active() && !m_queries.IsEmpty() && Q(u"Type"_s).AsInteger() == 1;
}

void TQueryRecords::ReadQuery(const Ref<ITableInfoX>& query) const {
    if (!query->Name().trimmed().isEmpty())
        Q(u"Name"_s).SetValue(query->Name());
    Q(u"Script"_s).SetValue(query->Script());
    Q(u"Filter"_s).SetValue(query->Filter());
    Q(u"PreFilter"_s).SetValue(query->PreFilter());
    Q(u"Type"_s).SetValue(query->Flags() & QueryFlag::Data ? 1 : 0);
}

void TQueryRecords::WriteQuery(const Ref<ITableInfoX>& query) const {
    query->SetName(Q(u"Name"_s).AsString());
    query->SetScript(Q(u"Script"_s).AsString());
    query->SetFilter(Q(u"Filter"_s).AsString());
    query->SetPreFilter(Q(u"PreFilter"_s).AsString());
    query->SetFlags(Q(u"Type"_s).AsInteger() == 1 ? QueryFlag::Data : 0);
}

void TQueryRecords::ReadColumn(const Ref<IColumnInfoX>& column) const {
    C(u"Ref"_s).SetValue(column->Reference());
    C(u"ColumnType"_s)
        .SetValue(column->CalcKind() != ColumnCalc::Field ? ColType::Computed : ColType::Field);
    C(u"ValueSize"_s).SetValue(column->ValueSize());
    C(u"Note"_s).SetValue(column->Note());
    C(u"Script"_s).SetValue(column->Script());
    // The column is shown with its group made valid; the column itself stays as it was read,
    // and changes only when the queries are edited and written back.
    int group = column->Group();
    if (column->Kind() == ColumnKind::Script && (column->Required() & ColumnRequired::NotInTotals))
        group = ColumnGroup::None;
    C(u"Caption"_s).SetValue(column->Caption().isEmpty() ? column->Name() : column->Caption());
    if (IsDataQuery() ? group > ColumnGroup::Max
                      : group < ColumnGroup::Sum || group > ColumnGroup::Max)
        group = ColumnGroup::Last;
    C(u"Group"_s).SetValue(group);
    C(u"ValueType"_s).SetValue(column->ValueType());
    const int calc = column->CalcKind();
    if (calc == ColumnCalc::Standard || calc == ColumnCalc::Query)
        C(u"Calc"_s).SetValue(0);
    else if (calc == ColumnCalc::BeforeGroup)
        C(u"Calc"_s).SetValue(1);
    C(u"Category"_s).SetValue(column->Category());
}

void TQueryRecords::WriteColumn(const Ref<IColumnInfoX>& column) const {
    column->SetValueSize(C(u"ValueSize"_s).AsInteger());
    column->SetRequired(C(u"Group"_s).AsInteger() == ColumnGroup::None ? ColumnRequired::NotInTotals
                                                                       : 0);
    column->SetReference(C(u"Ref"_s).AsString());
    column->SetNote(C(u"Note"_s).AsString());
    column->SetName(C(u"Name"_s).AsString());
    column->SetFieldName(C(u"FieldName"_s).AsString());
    column->SetCaption(C(u"Caption"_s).AsString());
    const int type = C(u"ColumnType"_s).AsInteger();
    if (type == ColType::Field || type == ColType::Computed)
        column->SetKind(ColumnKind::Standard);
    column->SetGroup(C(u"Group"_s).AsInteger());
    column->SetValueType(C(u"ValueType"_s).AsInteger());
    column->SetScript(C(u"Script"_s).AsString());
    column->SetCalcKind(ColumnCalc::Field);
    if (type == ColType::Computed) {
        const int calc = C(u"Calc"_s).IsNull() ? -2 : C(u"Calc"_s).AsInteger();
        column->SetCalcKind(calc == 0   ? ColumnCalc::Standard
                            : calc == 1 ? ColumnCalc::BeforeGroup
                                        : ColumnCalc::OnForm);
    } else {
        column->SetCategory(C(u"Category"_s).AsString());
    }
}

void TQueryRecords::ClearColumnProps() const {
    for (const QString& name :
         {u"FieldName"_s, u"Caption"_s, u"Group"_s, u"ValueType"_s, u"ValueSize"_s, u"Note"_s,
          u"Script"_s, u"Calc"_s, u"Category"_s, u"Ref"_s})
        C(name).Clear();
}

} // namespace tessara::columnedit
