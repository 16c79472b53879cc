#include "platform/grid/TableTreeView.h"

#include "platform/data/DataSet.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>

#include <set>

namespace tessara {
namespace {

constexpr int IdRole = Qt::UserRole;

} // namespace

TTableTreeView::TTableTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(NoEditTriggers);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_building)
            Guard([this] { Fire(OnChange); });
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_building)
            TextEdited(item);
    });
    // Closing comes after the commit, so an insert still pending here was cancelled.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { Post(this, [this] { EditorClosed(); }); });
}

void TTableTreeView::SetDataSet(TDataSet* dataSet, const QString& nodeField,
                                const QString& textField, const QString& parentField) {
    m_dataSet = dataSet;
    m_nodeField = nodeField;
    m_textField = textField;
    m_parentField = parentField;
    Rebuild();
}

void TTableTreeView::Rebuild() {
    const int selected = NodeId(currentItem());
    std::set<int> expanded;
    for (auto item = m_items.cbegin(); item != m_items.cend(); ++item)
        if (item.value()->isExpanded())
            expanded.insert(item.key());
    m_building = true;
    const auto done = qScopeGuard([this] { m_building = false; });
    m_inserted = m_insertParent = m_renamed = nullptr;
    clear();
    m_items.clear();
    if (!m_dataSet || !m_dataSet->Active())
        return;
    // One pass makes the nodes, a second hangs each below its parent, found by identifier.
    std::vector<std::pair<QTreeWidgetItem*, int>> nodes;
    nodes.reserve(m_dataSet->RecordCount());
    const TField& node = m_dataSet->FieldByName(m_nodeField);
    const TField& text = m_dataSet->FieldByName(m_textField);
    const TField& parent = m_dataSet->FieldByName(m_parentField);
    m_dataSet->ForEachRecord([&] {
        auto* item = new QTreeWidgetItem(QStringList{text.AsString()});
        item->setData(0, IdRole, node.AsInteger());
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_items.insert(node.AsInteger(), item);
        nodes.emplace_back(item, parent.IsNull() ? 0 : parent.AsInteger());
    });
    QList<QTreeWidgetItem*> top;
    for (const auto& [item, parentId] : nodes) {
        QTreeWidgetItem* above = parentId != 0 ? m_items.value(parentId) : nullptr;
        if (above && above != item)
            above->addChild(item);
        else
            top.append(item);
    }
    addTopLevelItems(top);
    for (const int id : expanded)
        if (QTreeWidgetItem* item = m_items.value(id))
            item->setExpanded(true);
    if (QTreeWidgetItem* item = m_items.value(selected))
        setCurrentItem(item);
}

int TTableTreeView::NodeId(const QTreeWidgetItem* item) const {
    return item ? item->data(0, IdRole).toInt() : 0;
}

QString TTableTreeView::GetNodePath(const QTreeWidgetItem* item) const {
    QStringList names;
    for (; item; item = item->parent())
        names.prepend(item->text(0));
    return names.join(u'\\');
}

QTreeWidgetItem* TTableTreeView::ChildNamed(const QTreeWidgetItem* parent, const QString& text,
                                            const QTreeWidgetItem* except) const {
    const int count = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = parent ? parent->child(i) : topLevelItem(i);
        if (child != except && SameText(child->text(0), text))
            return child;
    }
    return nullptr;
}

QTreeWidgetItem* TTableTreeView::ActionItem() const {
    if (m_inserted)
        return m_inserted;
    if (m_renamed)
        return m_renamed;
    return currentItem();
}

void TTableTreeView::SelectNode(QTreeWidgetItem* item) {
    if (item)
        scrollToItem(item);
    if (item == currentItem())
        return;
    setCurrentItem(item);
}

void TTableTreeView::InsertNode() {
    if (!m_dataSet || m_inserted || m_renamed)
        return;
    m_insertParent = currentItem();
    auto* item = new QTreeWidgetItem(QStringList{NewNodeText});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_building = true;
    if (m_insertParent) {
        m_insertParent->addChild(item);
        m_insertParent->setExpanded(true);
    } else {
        addTopLevelItem(item);
    }
    m_building = false;
    m_inserted = item;
    scrollToItem(item);
    editItem(item);
}

void TTableTreeView::RenameNode() {
    QTreeWidgetItem* item = currentItem();
    if (!m_dataSet || !item || m_inserted || m_renamed)
        return;
    m_renamed = item;
    m_oldText = item->text(0);
    editItem(item);
}

void TTableTreeView::DeleteNode() {
    QTreeWidgetItem* item = currentItem();
    if (!m_dataSet || !item || m_inserted || m_renamed)
        return;
    if (OnDeleteQuery && !OnDeleteQuery(item))
        return;
    std::vector<int> descendants;
    std::vector<QTreeWidgetItem*> pending{item};
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        for (int i = 0; i < next->childCount(); ++i) {
            descendants.push_back(NodeId(next->child(i)));
            pending.push_back(next->child(i));
        }
    }
    if (!GoToRecord(NodeId(item)))
        return;
    m_dataSet->Delete();
    // The owner's deletion took what the node held; the records below only follow it.
    m_dataSet->DisableEvents({TOperation::Delete});
    const auto enable = qScopeGuard([this] { m_dataSet->EnableEvents({TOperation::Delete}); });
    for (const int id : descendants)
        if (GoToRecord(id))
            m_dataSet->Delete();
    Forget(item);
    m_building = true;
    delete item;
    m_building = false;
    Fire(OnChange);
}

void TTableTreeView::Forget(QTreeWidgetItem* item) {
    m_items.remove(NodeId(item));
    for (int i = 0; i < item->childCount(); ++i)
        Forget(item->child(i));
}

bool TTableTreeView::GoToRecord(int id) {
    return m_dataSet->Locate(m_nodeField, id);
}

void TTableTreeView::TextEdited(QTreeWidgetItem* item) {
    if (item == m_inserted) {
        // A refused node goes once its editor has closed.
        if (Guard([&] { PostInsert(item); }))
            m_inserted = m_insertParent = nullptr;
    } else if (item == m_renamed) {
        if (!Guard([&] { PostRename(item); })) {
            m_building = true;
            item->setText(0, m_oldText);
            m_building = false;
        }
        m_renamed = nullptr;
    }
}

void TTableTreeView::PostInsert(QTreeWidgetItem* item) {
    m_dataSet->Append();
    try {
        m_dataSet->FieldByName(m_textField).SetAsString(item->text(0));
        m_dataSet->FieldByName(m_parentField).SetAsInteger(NodeId(m_insertParent));
        m_dataSet->Post();
    } catch (...) {
        m_dataSet->Cancel();
        throw;
    }
    const int id = m_dataSet->FieldByName(m_nodeField).AsInteger();
    m_building = true;
    item->setData(0, IdRole, id);
    m_building = false;
    m_items.insert(id, item);
    m_inserted = m_insertParent = nullptr;
    setCurrentItem(item);
}

void TTableTreeView::PostRename(QTreeWidgetItem* item) {
    if (!GoToRecord(NodeId(item)))
        return;
    m_dataSet->Edit();
    try {
        m_dataSet->FieldByName(m_textField).SetAsString(item->text(0));
        m_dataSet->Post();
    } catch (...) {
        m_dataSet->Cancel();
        throw;
    }
}

void TTableTreeView::EditorClosed() {
    if (m_inserted) {
        m_building = true;
        delete m_inserted;
        m_building = false;
        m_inserted = m_insertParent = nullptr;
    }
    m_renamed = nullptr;
}

void TTableTreeView::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Insert:
            return InsertNode();
        case Qt::Key_F2:
            return RenameNode();
        case Qt::Key_Delete:
            Guard([this] { DeleteNode(); });
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}

void TTableTreeView::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_dataSet)
        return;
    QMenu menu(this);
    menu.addAction(Icon(u"list-add"), u"Добавить\tIns"_s, this, [this] { InsertNode(); });
    QAction* rename = menu.addAction(Icon(u"edit-rename"), u"Переименовать\tF2"_s, this,
                                     [this] { RenameNode(); });
    QAction* remove = menu.addAction(Icon(u"list-remove"), u"Удалить\tDel"_s, this,
                                     [this] { Guard([this] { DeleteNode(); }); });
    rename->setEnabled(currentItem() != nullptr);
    remove->setEnabled(currentItem() != nullptr);
    menu.exec(event->globalPos());
}

} // namespace tessara
