#include "platform/grid/EditItem.h"

#include "platform/core/Convert.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"

namespace tessara {
namespace {

const TStringsField* ListField(const TField* field) {
    return dynamic_cast<const TStringsField*>(field);
}

} // namespace

void TEditItem::SetFieldName(const QString& name) {
    m_fieldName = name;
    Invalidate();
}

void TEditItem::SetEditStyle(TEditorButtonStyles style) {
    if (std::exchange(m_editStyle, style) != style)
        Invalidate();
}

void TEditItem::SetEditStyle(TEditorButtonStyles style, bool present) {
    SetEditStyle(present ? m_editStyle | style : m_editStyle & ~style);
}

bool TEditItem::AcceptsTyping() const {
    if (m_readOnly)
        return false;
    if (HasTextSetter())
        return true;
    const TField* field = Field();
    if (m_editStyle == ebsCheck)
        return field && OnGetCheckState && field->StorageKind() == TStorageKind::Text;
    return !field || (!ListField(field) && field->CanModify());
}

QStringList TEditItem::ListItems() const {
    QStringList items = m_pickList;
    if (const TStringsField* field = ListField(Field()); field && items.isEmpty())
        items = field->Items().Lines();
    Fire(OnDropDownList, items);
    return items;
}

QString TEditItem::EditMask() const {
    return m_editMask.isEmpty() && Field() ? Field()->EditMask() : m_editMask;
}

int TEditItem::MaxLength() const {
    const auto* field = dynamic_cast<const TStringField*>(Field());
    return field ? field->Size() : 0;
}

TMultiCheckState TEditItem::NextCheckState() const {
    const qsizetype next = m_checkCycle.indexOf(CheckState()) + 1;
    return m_checkCycle.value(next < m_checkCycle.size() ? next : 0, mcsUnchecked);
}

QString TEditItem::ViewText() const {
    return Field() ? Field()->DisplayText() : QString();
}

QString TEditItem::EditText() const {
    return Field() ? Field()->Text() : QString();
}

void TEditItem::SetEditText(const QString& text) {
    if (TField* field = Field())
        field->SetText(text);
}

TMultiCheckState TEditItem::CheckState() const {
    if (OnGetCheckState)
        return OnGetCheckState();
    const TField* field = Field();
    return CheckStateOf(field && field->StorageKind() == TStorageKind::Integer &&
                        field->AsFloat() != 0);
}

void TEditItem::ApplyCheckState(TMultiCheckState state) {
    TField* field = Field();
    if (OnSetCheckState)
        Fire(OnSetCheckState, state);
    else if (field && field->StorageKind() == TStorageKind::Integer)
        field->SetAsInteger(state == mcsChecked ? 1 : 0);
}

bool TEditItem::ChooseListItem(const QStringList& items, int index) {
    if (const auto accepts = OnCloseUpList; accepts)
        return accepts(items, index);
    SetEditText(items[index]);
    return true;
}

bool TEditItem::TickListItem(const QStringList& items, int index, bool ticked) {
    Fire(OnSetListCheckState, items, index, ticked);
    return OnSetListCheckState != nullptr;
}

void TEditItem::StepValue(int step) {
    if (OnUpDown)
        Fire(OnUpDown, step);
    else
        SetEditText(QString::number(qint64{StrToIntDef(EditText(), 0)} + step));
}

void TEditItem::PressEditButton() {
    Fire(OnEditButtonClick);
}

} // namespace tessara
