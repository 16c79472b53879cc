#pragma once

#include "platform/api/Registry.h"

#include <memory>
#include <vector>

namespace tessara::areaeditor {

/// One value of a copied node: its name, type and bytes.
struct TMemoryEntry {
    QString Name;
    int Type = RegType::None;
    QByteArray Data;
};

/// A subtree of the registry held in memory, so that it can be written back under another path.
class TMemoryNode {
public:
    explicit TMemoryNode(QString name = {}) : m_name(std::move(name)) {}

    const QString& Name() const { return m_name; }
    std::vector<TMemoryEntry>& Entries() { return m_entries; }
    const std::vector<std::unique_ptr<TMemoryNode>>& Children() const { return m_children; }

    /// Reads the node at `path` of `branch` with its values and every node below.
    void Load(IRegistryKey& branch, const QString& path);
    /// Null when there is none; the Latin letters compare without case.
    TMemoryEntry* FindEntry(QStringView name);
    /// Writes the copy at `path`: values and nodes of the same names are overwritten, others
    /// that the target has are kept. A node without values is created too.
    void Save(IRegistryKey& branch, const QString& path) const;

private:
    QString m_name;
    std::vector<std::unique_ptr<TMemoryNode>> m_children;
    std::vector<TMemoryEntry> m_entries;
};

} // namespace tessara::areaeditor
