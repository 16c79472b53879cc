#include "platform/grid/GridOrder.h"

#include "platform/core/Convert.h"
#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/values/Expression.h"

namespace tessara {
namespace {

constexpr QStringView EmptyValue = u"(Пусто)";
constexpr size_t MostFilterValues = 1000;

QString KeyName(const TGridColumn& column) {
    return column.FieldName().isEmpty() ? column.objectName() : column.FieldName();
}

/// What the cell of the current record shows: a column that gives its own text, such as a
/// check box over one bit of a number, is filtered by that text, not by the stored number.
QString FilterText(const TGridColumn& column) {
    const TField& field = *column.Field();
    const QString text = column.OnGetText ? column.OnGetText()
                         : field.IsNull() ? QString()
                                          : field.DisplayText();
    return text.isEmpty() ? EmptyValue.toString() : text;
}

QString Literal(const TField& field) {
    if (field.IsNull())
        return u"null"_s;
    return field.StorageKind() == TStorageKind::Text
               ? QuotedStr(field.AsString())
               : QString::number(field.AsFloat(), 'g', QLocale::FloatingPointShortest);
}

/// Several stored values may be shown as one text, so the condition names each of them.
QString Condition(const TGridColumn& column, const QString& filter) {
    const TField& field = *column.Field();
    std::set<QString> literals;
    field.DataSet()->ForEachStoredRecord([&] {
        if (FilterText(column) == filter)
            literals.insert(Literal(field));
    });
    QStringList comparisons;
    for (const QString& literal : literals)
        comparisons.append(u"(%1 = %2)"_s.arg(field.FieldName(), literal));
    return comparisons.isEmpty() ? u"false"_s : comparisons.join(u" or ");
}

} // namespace

TSortDirection TGridOrder::Direction(const TGridColumn& column) const {
    const auto found =
        std::ranges::find_if(m_keys, [&](const TSortKey& key) { return key.column == &column; });
    return found == m_keys.end() ? sdNone : found->direction;
}

void TGridOrder::SortBy(TGridColumn& column, TSortDirection direction, bool keepOthers) {
    m_grid.Records().PostRecord();
    m_keys.removeIf([&](const TSortKey& key) {
        return key.column == &column ? direction == sdNone : !keepOthers;
    });
    const auto found =
        std::ranges::find_if(m_keys, [&](const TSortKey& key) { return key.column == &column; });
    if (found != m_keys.end())
        found->direction = direction;
    else if (direction != sdNone)
        m_keys.append({&column, direction});
    ResortColumns();
}

QString TGridOrder::SortFields() const {
    QStringList fields;
    for (const TSortKey& key : m_keys)
        for (const QString& name :
             SplitFieldNames(key.column ? key.column->SortedFields() : QString()))
            fields.append(key.direction == sdDescending ? name + u" DESC"_s : name);
    return fields.join(u';');
}

void TGridOrder::ResortColumns() {
    m_grid.Notify(gnBeforeReorder);
    if (m_grid.OnSortByColumns)
        Fire(m_grid.OnSortByColumns, SortFields());
    else if (TDataSet* dataSet = m_grid.DataSet())
        dataSet->SetIndexFieldNames(SortFields());
    m_grid.Invalidate();
    m_grid.Notify(gnAfterSort);
}

QStringList TGridOrder::SortList() const {
    QStringList list;
    for (const TSortKey& key : m_keys)
        if (key.column)
            list.append(u"%1=%2"_s.arg(KeyName(*key.column)).arg(key.direction));
    return list;
}

void TGridOrder::SetSortList(const QStringList& list) {
    const bool wasSorted = !std::exchange(m_keys, {}).isEmpty();
    for (const QString& line : list) {
        const int direction = StrToIntDef(GetValuePart(line), sdNone);
        const auto found = std::ranges::find_if(m_grid.Columns(), [&](const TGridColumn* column) {
            return SameText(KeyName(*column), GetNamePart(line));
        });
        if (found != m_grid.Columns().end() &&
            (direction == sdAscending || direction == sdDescending))
            m_keys.append({*found, static_cast<TSortDirection>(direction)});
    }
    if (wasSorted || !m_keys.isEmpty())
        ResortColumns();
}

void TGridOrder::SetGroupedColumns(const QStringList& fieldNames) {
    m_grouped = fieldNames;
    Fire(m_grid.OnGroupByColumns, QStringList(m_grouped), SortFields());
    m_grid.Invalidate();
}

bool TGridOrder::CanFilter(const TGridColumn& column) const {
    const TField* field = column.Title().options.testFlag(toFilterable) ? column.Field() : nullptr;
    return field && field->StorageKind() != TStorageKind::Bytes &&
           ExpressionNames(field->FieldName()) == QStringList{field->FieldName()};
}

QString TGridOrder::FilterExpression() const {
    QStringList conditions;
    for (const TGridColumn* column : m_grid.Columns())
        if (!column->Title().filter.isEmpty() && CanFilter(*column))
            conditions.append(u'(' + Condition(*column, column->Title().filter) + u')');
    return conditions.join(u" and ");
}

void TGridOrder::UpdateColumnFilter() {
    m_grid.Records().PostRecord();
    m_grid.Notify(gnBeforeReorder);
    if (m_grid.OnFilterByColumns)
        Fire(m_grid.OnFilterByColumns, FilterExpression());
    else if (m_grid.DataSet())
        FilterDataSet(FilterExpression());
    m_grid.Invalidate();
    m_grid.Notify(gnAfterFilter);
}

void TGridOrder::FilterDataSet(const QString& expression) {
    TDataSet& dataSet = *m_grid.DataSet();
    if (m_appliedFilter.isEmpty() || dataSet.Filter() != m_appliedFilter) {
        m_ownerFilter = dataSet.Filter();
        m_ownerFiltered = dataSet.Filtered();
    }
    const bool combined = !expression.isEmpty() && m_ownerFiltered && !m_ownerFilter.isEmpty();
    m_appliedFilter =
        combined ? u"((%1) is not null) and ((%1) <> 0) and %2"_s.arg(m_ownerFilter, expression)
                 : expression;
    dataSet.SetFilter(expression.isEmpty() ? m_ownerFilter : m_appliedFilter);
    dataSet.SetFiltered(m_ownerFiltered || !expression.isEmpty());
}

void TGridOrder::ClearColumnFilters() {
    for (TGridColumn* column : m_grid.Columns())
        column->ChangeTitle().filter.clear();
    UpdateColumnFilter();
}

QStringList TGridOrder::FilterValues(const TGridColumn& column) const {
    if (!CanFilter(column))
        return {};
    const TField& field = *column.Field();
    // Numbers and dates go by value, texts by the alphabet.
    using TKey = std::pair<double, QString>;
    const auto isLess = [](const TKey& a, const TKey& b) {
        return a.first != b.first ? a.first < b.first : CompareStr(a.second, b.second) < 0;
    };
    std::set<TKey, decltype(isLess)> values;
    const auto collect = [&] {
        if (values.size() < MostFilterValues)
            values.emplace(field.StorageKind() == TStorageKind::Text ? 0 : field.AsFloat(),
                           FilterText(column));
    };
    if (column.Title().filter.isEmpty())
        field.DataSet()->ForEachRecord(collect);
    else
        field.DataSet()->ForEachStoredRecord(collect);
    QStringList texts;
    for (const TKey& value : values)
        texts.append(value.second);
    texts.removeDuplicates();
    return texts;
}

} // namespace tessara
