#pragma once

#include "platform/core/Event.h"
#include "platform/core/Text.h"

#include <QHash>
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

    /// A child of the selected node, or a top-level node when none is selected, edited in place.
    void InsertNode();
    void RenameNode();
    void DeleteNode();

    /// The text that a new node starts with.
    QString NewNodeText = u"Новый раздел"_s;
    /// Asked before a node is deleted; false keeps it.
    std::function<bool(QTreeWidgetItem* item)> OnDeleteQuery;
    /// Another node is selected, or none is.
    Event<> OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void TextEdited(QTreeWidgetItem* item);
    void EditorClosed();
    void PostInsert(QTreeWidgetItem* item);
    void PostRename(QTreeWidgetItem* item);
    bool GoToRecord(int id);
    void Forget(QTreeWidgetItem* item);

    TDataSet* m_dataSet = nullptr;
    QString m_nodeField;
    QString m_textField;
    QString m_parentField;
    QHash<int, QTreeWidgetItem*> m_items;
    QTreeWidgetItem* m_inserted = nullptr;
    QTreeWidgetItem* m_insertParent = nullptr;
    QTreeWidgetItem* m_renamed = nullptr;
    QString m_oldText;
    bool m_building = false;
};

} // namespace tessara
