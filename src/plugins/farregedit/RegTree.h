#pragma once

#include "platform/data/StaticSet.h"

#include <QString>

class QKeyEvent;
class QMenu;
class QTreeWidgetItem;

namespace tessara {
class TTableTreeView;
}

namespace tessara::farregedit {

class TaxRegEdit;

/// The node tree of the registry editor over `ssNodes`, the node table of the section's key.
/// A node's children are made when it first opens. The node commands (new, rename, delete)
/// change the registry and the table together.
class TRegNodeTree {
public:
    explicit TRegNodeTree(TaxRegEdit& section);

    TTableTreeView& View() const { return *tvNodes; }
    TStaticSet& Nodes() { return ssNodes; }
    QMenu& Menu() const { return *pmNodes; }

    /// Reads the key's node table anew: nothing open, nothing selected.
    void LoadNodes();
    /// The same, keeping the open nodes, the selected one and its current value, by path.
    void ReloadTree();
    /// Selects the node of that path, opening its parents; false when there is none.
    bool SelectPath(const QString& path);
    /// The node after `item` in a walk of the whole tree, children first; null after the last.
    QTreeWidgetItem* NextItem(QTreeWidgetItem* item);

    void InsertNode();
    void RenameNode();
    void DeleteNode();

private:
    void Build();
    bool TreeKey(QKeyEvent& key);
    int ItemId(const QTreeWidgetItem* item) const;
    QString ItemPath(const QTreeWidgetItem* item) const;
    void ItemEdited(QTreeWidgetItem* item);
    bool SiblingNamed(const QTreeWidgetItem* item, const QString& name) const;

    TaxRegEdit& m_section;
    TStaticSet ssNodes;
    TTableTreeView* tvNodes;
    QMenu* pmNodes;
    int m_renamedId = 0;
    QString m_renamedFrom;
};

} // namespace tessara::farregedit
