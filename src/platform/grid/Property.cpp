#include "platform/grid/Property.h"

#include "platform/grid/ObjectInspector.h"

#include <QScopeGuard>

namespace tessara {
namespace {

/// Keeps the new value where the handler can read or correct it, and takes it back when refused.
template <typename T, typename Store>
void KeepUnlessRefused(T& kept, const T& value, Store store) {
    auto undo = qScopeGuard([&kept, old = std::exchange(kept, value)] { kept = old; });
    store();
    undo.dismiss();
}

} // namespace

TProperty::TProperty(TObjectInspector& inspector, const TPropertyInfo& info)
    : TEditItem(&inspector), m_inspector(inspector), m_name(info.name), m_tab(info.tab),
      m_level(info.level), m_hint(info.hint), m_collapsed(info.collapsed), m_bold(info.bold) {
    SetEditStyle(info.style);
    SetPickList(info.pickList);
    SetFieldName(info.fieldName);
    SetReadOnly(info.readOnly);
    SetTag(info.tag);
}

void TProperty::SetName(const QString& name) {
    m_name = name;
    Invalidate();
}

void TProperty::SetVisible(bool visible) {
    if (std::exchange(m_visible, visible) != visible)
        m_inspector.RowsChanged();
}

void TProperty::SetEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) != enabled)
        m_inspector.RowsChanged();
}

void TProperty::SetCollapsed(bool collapsed) {
    if (std::exchange(m_collapsed, collapsed) != collapsed)
        m_inspector.RowsChanged();
}

void TProperty::SetBold(bool bold) {
    m_bold = bold;
    Invalidate();
}

void TProperty::SetNameColor(const QColor& color) {
    m_nameColor = color;
    Invalidate();
}

void TProperty::SetValueColor(const QColor& color) {
    m_valueColor = color;
    Invalidate();
}

void TProperty::SetNameIcon(const QIcon& icon) {
    m_nameIcon = icon;
    Invalidate();
}

void TProperty::SetValue(const QString& value) {
    m_value = value;
    Invalidate();
}

void TProperty::EnterValue(const QString& value) {
    m_inspector.BeginChange();
    SetEditText(value);
    m_inspector.EndChange(*this, TCellPart::Text);
}

void TProperty::SetCheckState(TMultiCheckState state) {
    m_checkState = state;
    Invalidate();
}

TField* TProperty::Field() const {
    return FieldName().isEmpty() ? nullptr : m_inspector.FindField(FieldName());
}

bool TProperty::AcceptsTyping() const {
    const bool onlyShows = OnGetValue && !OnSetValue && !Field();
    return !onlyShows && TEditItem::AcceptsTyping();
}

QString TProperty::ViewText() const {
    if (OnGetValue)
        return OnGetValue();
    return Field() ? TEditItem::ViewText() : m_value;
}

QString TProperty::EditText() const {
    return !OnGetValue && Field() ? TEditItem::EditText() : ViewText();
}

void TProperty::SetEditText(const QString& text) {
    const auto store = OnSetValue;
    KeepUnlessRefused(m_value, text, [&] { store ? store(text) : TEditItem::SetEditText(text); });
}

TMultiCheckState TProperty::CheckState() const {
    return OnGetCheckState || Field() ? TEditItem::CheckState() : m_checkState;
}

void TProperty::ApplyCheckState(TMultiCheckState state) {
    KeepUnlessRefused(m_checkState, state, [&] { TEditItem::ApplyCheckState(state); });
}

bool TProperty::ChooseListItem(const QStringList& items, int index) {
    const QString before = m_value;
    bool accepted = false;
    KeepUnlessRefused(m_value, items[index],
                      [&] { accepted = TEditItem::ChooseListItem(items, index); });
    if (!accepted && m_value == items[index])
        m_value = before;
    return accepted;
}

void TProperty::PressEditButton() {
    if (OnEditButtonClick)
        TEditItem::PressEditButton();
    else
        Fire(m_inspector.OnEditButtonClick, *this);
}

void TProperty::Invalidate() {
    // A name, its boldness or its icon may have changed.
    m_inspector.m_allNamesWidth.reset();
    m_inspector.viewport()->update();
}

} // namespace tessara
