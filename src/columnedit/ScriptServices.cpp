#include "columnedit/ScriptServices.h"

#include "platform/core/Text.h"

namespace tessara::columnedit {

TUlxProgramEntry::TUlxProgramEntry(TDataSet* dataSet, QString defaultText, QString keyField,
                                   QString textField)
    : m_dataSet(dataSet), m_defaultText(std::move(defaultText)), m_keyField(std::move(keyField)),
      m_textField(std::move(textField)) {
    if (!dataSet)
        return;
    m_keyValue = dataSet->FieldByName(m_keyField).AsString();
    if (const TField* id = dataSet->FindField(u"Id"_s))
        m_recordId = id->AsInteger();
}

QString TUlxProgramEntry::GetName() {
    return m_caption + u" \"%1\""_s.arg(m_keyValue);
}

bool TUlxProgramEntry::Locate() {
    return m_dataSet && (SameText(m_dataSet->FieldByName(m_keyField).AsString(), m_keyValue) ||
                         m_dataSet->Locate(m_keyField, m_keyValue));
}

QString TUlxProgramEntry::GetText() {
    const QString text = Locate() ? m_dataSet->FieldByName(m_textField).AsString() : QString();
    return text.isEmpty() ? m_defaultText : text;
}

void TUlxProgramEntry::SetText(const QString& text) {
    if (!Locate())
        return;
    if (!m_dataSet->IsEditing())
        m_dataSet->Edit();
    m_dataSet->FieldByName(m_textField).SetValue(text);
    m_dataSet->Post();
}

void* TStubZorEdit::QueryInterface(const Guid& iid) {
    if (iid == IUnknown::Iid)
        return TInterfacedObject<>::QueryInterface(iid);
    if (iid == IRegistry::Iid)
        return registry ? registry->QueryInterface(iid) : nullptr;
    return nullptr;
}

} // namespace tessara::columnedit
