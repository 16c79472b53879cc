#include "platform/grid/GridColumns.h"

#include "platform/data/DataSet.h"
#include "platform/data/NumericFields.h"
#include "platform/grid/CoolGrid.h"

namespace tessara {
namespace {

TColumnKind KindFor(const TField& field) {
    switch (field.DataType()) {
    case TFieldType::Boolean:
        return TColumnKind::Check;
    case TFieldType::Graphic:
        return TColumnKind::Bitmap;
    case TFieldType::Memo:
        return TColumnKind::Memo;
    default:
        return field.IsBlob() ? TColumnKind::Binary : TColumnKind::Plain;
    }
}

QStringList VisibleFieldNames(const TDataSet* dataSet) {
    QStringList names;
    if (!dataSet)
        return names;
    for (const TField* field : dataSet->Fields())
        if (field->Visible())
            names.append(field->FieldName());
    return names;
}

} // namespace

TGridColumns::~TGridColumns() {
    qDeleteAll(std::exchange(m_items, {}));
}

TGridColumn& TGridColumns::Add(TColumnKind kind, const TColumnInfo& info) {
    switch (kind) {
    case TColumnKind::Bevel:
        return Add<TBevelColumn>(info);
    case TColumnKind::Check:
        return Add<TCheckColumn>(info);
    case TColumnKind::Memo:
        return Add<TMemoColumn>(info);
    case TColumnKind::Bitmap:
        return Add<TBitmapColumn>(info);
    case TColumnKind::Binary:
        return Add<TBinaryColumn>(info);
    case TColumnKind::Image:
        return Add<TImageColumn>(info);
    case TColumnKind::Node:
        return Add<TNodeColumn>(info);
    case TColumnKind::ImageIndex:
        return Add<TImageIndexColumn>(info);
    default:
        return Add(info);
    }
}

TGridColumn& TGridColumns::AddField(const TField& field) {
    const bool hasItems = dynamic_cast<const TStringsField*>(&field) != nullptr;
    return Add(KindFor(field), {.name = m_grid.objectName() + field.FieldName(),
                                .fieldName = field.FieldName(),
                                .style = hasItems ? ebsPickList : TEditorButtonStyles(),
                                .sortable = !field.IsBlob()});
}

void TGridColumns::AddAllFields() {
    m_default = false;
    QSet<QString> taken;
    for (const TGridColumn* column : m_items)
        taken.insert(FoldCase(column->FieldName()));
    for (const QString& name : VisibleFieldNames(m_grid.DataSet()))
        if (!taken.contains(FoldCase(name)))
            AddField(m_grid.DataSet()->FieldByName(name));
}

TGridColumn& TGridColumns::Append(std::unique_ptr<TGridColumn> column) {
    if (m_default)
        Clear();
    m_items.append(column.release());
    Changed();
    return *m_items.last();
}

void TGridColumns::Delete(TGridColumn& column) {
    m_default = false;
    delete &column;
}

void TGridColumns::Clear() {
    m_default = false;
    qDeleteAll(std::exchange(m_items, {}));
    Changed();
}

void TGridColumns::Move(TGridColumn& column, int index) {
    m_items.move(m_items.indexOf(&column), std::clamp(index, 0, Count() - 1));
    Changed();
}

void TGridColumns::MoveGroup(TGridColumn& column, const TGridColumn& target) {
    const TGridColumn* sibling = &target;
    while (sibling && ParentOf(*sibling) != ParentOf(column))
        sibling = ParentOf(*sibling);
    if (!sibling || sibling == &column)
        return;
    const auto first = m_items.begin() + column.Index();
    const auto last = m_items.begin() + GroupEnd(column);
    if (sibling->Index() < column.Index())
        std::rotate(m_items.begin() + sibling->Index(), first, last);
    else
        std::rotate(first, last, m_items.begin() + GroupEnd(*sibling));
    Changed();
}

void TGridColumns::Replace(TGridColumns& other) {
    Clear();
    m_items = std::exchange(other.m_items, {});
}

TGridColumn& TGridColumns::operator[](int index) const {
    CheckIndex(index, Count());
    return *m_items[index];
}

TGridColumn* TGridColumns::FindColumn(const QString& name) const {
    const auto found = std::ranges::find_if(
        m_items, [&](const TGridColumn* column) { return SameText(column->objectName(), name); });
    return found == m_items.end() ? nullptr : *found;
}

TGridColumn& TGridColumns::ColumnByName(const QString& name) const {
    if (TGridColumn* column = FindColumn(name))
        return *column;
    throw Exception(u"Колонка \"%1\" не найдена"_s.arg(name));
}

TGridColumn* TGridColumns::ColumnByFieldName(const QString& fieldName) const {
    const auto found = std::ranges::find_if(m_items, [&](const TGridColumn* column) {
        return SameText(column->FieldName(), fieldName);
    });
    return found == m_items.end() ? nullptr : *found;
}

const QList<TGridColumn*>& TGridColumns::Shown() const {
    if (m_shown)
        return *m_shown;
    QList<TGridColumn*> shown;
    for (int i = 0; i < Count();) {
        TGridColumn* column = m_items[i];
        const bool visible = column->Visible() && !column->Options().testFlag(coHidden);
        if (visible)
            shown.append(column);
        i = visible && column->Title().collapsed ? GroupEnd(*column) : i + 1;
    }
    std::ranges::stable_partition(shown, &TGridColumn::Fixed);
    return m_shown.emplace(shown);
}

TGridColumn* TGridColumns::ParentOf(const TGridColumn& column) const {
    const int level = column.Title().level;
    for (int i = level > 0 ? column.Index() - 1 : -1; i >= 0; --i)
        if (m_items[i]->Title().level < level)
            return m_items[i];
    return nullptr;
}

bool TGridColumns::HasSubColumns(const TGridColumn& column) const {
    return GroupEnd(column) > column.Index() + 1;
}

int TGridColumns::GroupEnd(const TGridColumn& column) const {
    int end = column.Index() + 1;
    while (end < Count() && m_items[end]->Title().level > column.Title().level)
        ++end;
    return end;
}

void TGridColumns::SetDefaultColumns(bool on) {
    if (on && !m_default)
        Clear();
    m_default = on;
    FollowFields();
}

void TGridColumns::FollowFields() {
    // Fields come one by one while a data set is closed; its columns are made when it opens.
    const TDataSet* dataSet = m_grid.DataSet();
    if (!m_default || (dataSet && !dataSet->Active() && m_items.isEmpty()))
        return;
    QStringList present;
    for (const TGridColumn* column : m_items)
        present.append(column->FieldName());
    if (!std::ranges::is_permutation(present, VisibleFieldNames(dataSet))) {
        Clear();
        if (dataSet && dataSet->Active())
            AddAllFields();
        m_default = true;
    }
}

void TGridColumns::Forget(const TGridColumn& column) {
    if (m_items.removeOne(&column))
        Changed();
}

void TGridColumns::Changed() {
    m_shown.reset();
    m_grid.LayoutChanged();
}

} // namespace tessara
