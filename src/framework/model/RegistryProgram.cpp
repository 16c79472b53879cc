#include "framework/model/RegistryProgram.h"

namespace tessara {

TRegistryProgram::TRegistryProgram(Ref<IRegistryNode> node, QString name,
                                   std::function<void(const QString&)> onChange)
    : m_node(std::move(node)), m_name(std::move(name)), m_onChange(std::move(onChange)) {}

int TRegistryProgram::Kind() {
    return Entry()->Id();
}

void TRegistryProgram::SetName(const QString& name) {
    Entry()->SetName(name);
    m_name = name;
}

QString TRegistryProgram::GetText() {
    return Entry()->AsString();
}

void TRegistryProgram::SetText(const QString& text) {
    const Ref<IRegistryEntry> entry = Entry();
    const bool isNew = !entry->Exists();
    entry->SetAsString(text);
    if (isNew)
        entry->SetDataType(RegType::Program);
    if (m_onChange)
        m_onChange(text);
}

QString TRegistryProgram::GetFullName() {
    return m_node->Path() + u'\\' + m_name;
}

} // namespace tessara
