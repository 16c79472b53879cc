#include "platform/report/ZorTemplate.h"

#include "platform/report/Values.h"
#include "platform/report/ZorTemplates.h"

namespace tessara::report {
namespace {

const QString ConditionalProperties[] = {
    u"CrossCaptionsOffset"_s,
    u"MergeCellsInCrossCaption"_s,
    u"IgnoreAllDupColumnsExceptColumn"_s,
    u"OrderEqualForNullAndZero"_s,
    u"BeltMaxRowOnPage"_s,
};

void SwitchOff(IColumnInfoX& column) {
    using namespace ColumnRequired;
    column.SetVisibility(ColumnVisibility::Unused);
    column.SetRequired((column.Required() | Hidden) & ~(AlwaysOutput | CalcField));
}

/// A private column stays in place, because sheets and stub matrices pair with columns by position.
void InheritColumns(const ITableInfoX& table) {
    for (const Ref<IColumnInfoX>& column : table.Items()) {
        column->SetReference(column->Name());
        const int visibility = column->Visibility();
        if (visibility == ColumnVisibility::LockedInHeir)
            column->SetVisibility(ColumnVisibility::Locked);
        if (visibility == ColumnVisibility::UnusedInHeir || visibility == ColumnVisibility::Private)
            SwitchOff(*column);
    }
}

} // namespace

TZorTemplate::TZorTemplate() {
    m_ids.id = Guid::New().ToString();
}

void TZorTemplate::LinkTo(const Ref<IZorTemplate>& base) {
    m_base = base;
    m_ids.parentId = base ? base->Id() : QString();
}

void TZorTemplate::DeriveFrom(const Ref<IZorTemplate>& base) {
    CopyContent(Own<TZorTemplate>(base));
    LinkTo(base);
    InheritColumns(*m_table);
    for (const Ref<ITableInfoX>& query : m_queries->Items())
        InheritColumns(*query);
}

Ref<IZorTemplates> TZorTemplate::Collection() const {
    return m_owner;
}

int TZorTemplate::Order() const {
    return m_owner ? m_owner->PositionOf(*this) : -1;
}

void TZorTemplate::SetOrder(int value) {
    if (m_owner)
        m_owner->Move(Order(), value);
}

void TZorTemplate::SetParentId(const QString& value) {
    if (value.isEmpty())
        return LinkTo({});
    if (value == m_ids.parentId)
        return;
    const Ref<IZorTemplates> parent = m_owner ? m_owner->Parent() : nullptr;
    const int index = parent ? parent->IndexOfId(value) : -1;
    if (index < 0)
        throw Exception(u"Родительская страница %1 не найдена"_s.arg(value));
    DeriveFrom(parent->Item(index));
}

void TZorTemplate::SetContent(int kind, const QByteArray& bytes) {
    m_contentKind = kind;
    m_content = bytes;
}

void TZorTemplate::Reset() {
    for (const QString& name : ConditionalProperties)
        m_table->Properties()->Remove(name);
}

void TZorTemplate::Assign(const Ref<IZorTemplate>& source) {
    const TZorTemplate& original = Own<TZorTemplate>(source);
    CopyContent(original);
    m_ids = original.m_ids;
    m_base = original.m_base;
}

void TZorTemplate::CopyContent(const TZorTemplate& source) {
    const Ref copy = MakeRef<TZorTemplate>();
    copy->MergeCollections(source);
    copy->m_queries->Assign(source.m_queries);
    copy->m_sheet->Assign(source.m_sheet);
    m_table->Assign(source.m_table); // the last step that can fail

    SwapCollections(*copy);
    m_queries->Swap(*copy->m_queries);
    m_sheet->Swap(*copy->m_sheet);
    m_params->CopyFrom(*source.m_params);
    SetContent(source.m_contentKind, source.m_content);
}

} // namespace tessara::report
