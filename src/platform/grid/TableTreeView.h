#pragma once

#include "platform/core/Event.h"
#include "platform/core/Text.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

#include <functional>

namespace tessara {

class TDataSet;

/// A tree over the records of a data set: each record is a node, named by its node field, shown
/// by its text field and placed below the record whose node field equals its parent field (at the
/// top when there is none). Rebuild reads the records in one pass.
///
/// The user's node actions go through the data set, whose Before events may refuse them by
/// raising: Insert (key Insert) appends a record below the selected node once its in-place edit
/// is done, F2 renames by editing and posting the record, Delete (key Delete) deletes the record
/// after OnDeleteQuery agreed, and the descendants' records with it, without their events. The
/// context menu offers the same three. A refused action shows its error and leaves the tree and
/// the records as they were.
///
/// With LazyChildren a node's children are made when it first opens (or when a path, a name
/// lookup or a delete needs them), so that a table of many nodes opens at once.
class TTableTreeView : public QTreeWidget {
public:
    explicit TTableTreeView(QWidget* parent = nullptr);

    /// The node field is an integer; a parent of 0, or null, is the top level.
    void SetDataSet(TDataSet* dataSet, const QString& nodeField, const QString& textField,
                    const QString& parentField);
    TDataSet* DataSet() const { return m_dataSet; }

    /// Builds the tree anew from every shown record, in their order. The selection stays on the
    /// node of the same identifier when it is still there; the expanded nodes stay expanded.
    void Rebuild();

    /// Null also for a node whose children are made lazily and whose parent has not opened yet.
    QTreeWidgetItem* ItemById(int id) const { return m_items.value(id); }
    /// 0 for null.
    int NodeId(const QTreeWidgetItem* item) const;
    /// The texts from the top down to the node, joined by backslashes.
    QString GetNodePath(const QTreeWidgetItem* item) const;
    /// The child of `parent` (a top-level node for null) whose text equals `text`, letter case
    /// aside, other than `except`.
    QTreeWidgetItem* ChildNamed(const QTreeWidgetItem* parent, const QString& text,
                                const QTreeWidgetItem* except = nullptr) const;
    /// The node that an insert or rename in progress is about, whose text is already the new
    /// one; otherwise the selected node.
    QTreeWidgetItem* ActionItem() const;
    /// The parent node of an insert in progress.
    QTreeWidgetItem* InsertParent() const { return m_insertParent; }
    bool Inserting() const { return m_inserted != nullptr; }

    void SelectNode(QTreeWidgetItem* item);

    /// Makes the children of `item` that are still to be made; nothing for null.
    void FillChildren(QTreeWidgetItem* item);
    /// Whether the node has children, made or still to be made.
    bool HasChildren(const QTreeWidgetItem* item) const;
    /// A node of `id` appended below `parent` (at the top for null) by its owner, not through
    /// the data set; `id` may be a temporary one until SetNodeId gives the posted one.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, int id, const QString& text);
    void SetNodeId(QTreeWidgetItem* item, int id);
    /// Deletes the node and those below it from the tree only.
    void RemoveNode(QTreeWidgetItem* item);

    /// A child of the selected node, or a top-level node when none is selected, edited in place.
    void InsertNode();
    void RenameNode();
    void DeleteNode();

    /// Set before the first Rebuild.
    bool LazyChildren = false;
    /// The icon of every node.
    QIcon NodeIcon;
    /// The text that a new node starts with.
    QString NewNodeText = u"Новый раздел"_s;
    /// Checks the name typed for a node when Enter ends its in-place edit; raising refuses it:
    /// the error is shown and the edit stays open with the text.
    std::function<void(const QString& name)> OnCheckName;
    /// Asked before a node is deleted; false keeps it.
    std::function<bool(QTreeWidgetItem* item)> OnDeleteQuery;
    /// Another node is selected, or none is.
    Event<> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Whatever delegate edits the names.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void TextEdited(QTreeWidgetItem* item);
    void EditorClosed();
    void PostInsert(QTreeWidgetItem* item);
    void PostRename(QTreeWidgetItem* item);
    bool GoToRecord(int id);
    void Forget(QTreeWidgetItem* item);
    QTreeWidgetItem* MakeItem(int id, const QString& text);
    void BuildAllNodes();
    void BuildTopNodes();
    /// Makes the nodes down to that of `id`, when it is in the table.
    QTreeWidgetItem* NodeItem(int id);

    TDataSet* m_dataSet = nullptr;
    QString m_nodeField;
    QString m_textField;
    QString m_parentField;
    QHash<int, QTreeWidgetItem*> m_items;
    struct TPendingNode {
        int id;
        QString text;
    };
    /// The children still to be made, by the identifier of their parent.
    QHash<int, std::vector<TPendingNode>> m_pending;
    /// Parents of the nodes of a lazy tree, by identifier.
    QHash<int, int> m_parents;
    QTreeWidgetItem* m_inserted = nullptr;
    QTreeWidgetItem* m_insertParent = nullptr;
    QTreeWidgetItem* m_renamed = nullptr;
    QString m_oldText;
    bool m_building = false;
};

} // namespace tessara
