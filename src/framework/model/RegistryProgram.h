#pragma once

#include "platform/api/Registry.h"
#include "platform/api/ScriptHost.h"

#include <functional>

namespace tessara {

/// A program value of the server-side registry as a script that the script server edits or runs.
/// The value is read and written at each call, so the registry always holds what the editor shows.
class TRegistryProgram : public TInterfacedObject<IUlxProgram> {
public:
    /// `onChange` is told each text that is written, after it is stored.
    TRegistryProgram(Ref<IRegistryNode> node, QString name,
                     std::function<void(const QString&)> onChange = {});

    int Kind() override;
    int Flags() override { return 0; }
    QString GetName() override { return m_name; }
    void SetName(const QString& name) override;
    QString GetText() override;
    void SetText(const QString& text) override;
    /// The node's path, a backslash and the value's name.
    QString GetFullName() override;
    bool GetReadOnly() override { return false; }

private:
    Ref<IRegistryEntry> Entry() const { return m_node->Entry(m_name); }

    Ref<IRegistryNode> m_node;
    QString m_name;
    std::function<void(const QString&)> m_onChange;
};

} // namespace tessara
