#include "platform/grid/TableTreeView.h"

#include "platform/data/DataSet.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>

namespace tessara {
namespace {

constexpr int IdRole = Qt::UserRole;

/// Edits node names in place, refusing on Enter a name that the check raises for: the error is
/// shown and the editor stays open with the text.
class TNameDelegate : public QStyledItemDelegate {
public:
    TNameDelegate(QObject* owner, std::function<void(const QString&)> check)
        : QStyledItemDelegate(owner), m_check(std::move(check)) {}

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (m_checking && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
            return true; // the error box takes the focus; the edit goes on
        if (line && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_checking = true;
                const bool valid = Guard([&] { m_check(line->text()); });
                m_checking = false;
                if (!valid) {
                    line->setFocus();
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    std::function<void(const QString&)> m_check;
    bool m_checking = false;
};

} // namespace

TTableTreeView::TTableTreeView(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new TNameDelegate(this, [this](const QString& name) {
        if (OnCheckName)
            OnCheckName(name);
    }));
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
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { FillChildren(item); });
}

void TTableTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTreeWidget::closeEditor(editor, hint);
    // Closing comes after the commit, so an insert still pending here was cancelled.
    Post(this, [this] { EditorClosed(); });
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
    m_pending.clear();
    m_parents.clear();
    if (!m_dataSet || !m_dataSet->Active())
        return;
    if (LazyChildren) {
        BuildTopNodes();
        for (const int id : expanded)
            NodeItem(id);
        NodeItem(selected);
    } else {
        BuildAllNodes();
    }
    for (const int id : expanded)
        if (QTreeWidgetItem* item = m_items.value(id))
            item->setExpanded(true);
    if (QTreeWidgetItem* item = m_items.value(selected))
        setCurrentItem(item);
}

QTreeWidgetItem* TTableTreeView::MakeItem(int id, const QString& text) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, IdRole, id);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (!NodeIcon.isNull())
        item->setIcon(0, NodeIcon);
    return item;
}

QTreeWidgetItem* TTableTreeView::NodeItem(int id) {
    if (QTreeWidgetItem* item = m_items.value(id))
        return item;
    if (!m_parents.contains(id))
        return nullptr;
    // The chain of parents up to one that is made; a cycle ends at the node itself.
    std::vector<int> chain{id};
    for (int above = m_parents.value(id); above != 0 && !m_items.contains(above);
         above = m_parents.value(above)) {
        if (std::find(chain.begin(), chain.end(), above) != chain.end())
            return nullptr;
        chain.push_back(above);
    }
    for (auto next = chain.rbegin(); next != chain.rend(); ++next)
        FillChildren(m_items.value(m_parents.value(*next)));
    return m_items.value(id);
}

void TTableTreeView::FillChildren(QTreeWidgetItem* item) {
    if (!item)
        return;
    const auto pending = m_pending.find(NodeId(item));
    if (pending == m_pending.end())
        return;
    const std::vector<TPendingNode> nodes = std::move(*pending);
    m_pending.erase(pending);
    const bool building = std::exchange(m_building, true);
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(nodes.size()));
    for (const TPendingNode& node : nodes) {
        QTreeWidgetItem* child = MakeItem(node.id, node.text);
        if (m_pending.contains(node.id))
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        m_items.insert(node.id, child);
        children << child;
    }
    item->addChildren(children);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    m_building = building;
}

bool TTableTreeView::HasChildren(const QTreeWidgetItem* item) const {
    return item && (item->childCount() > 0 || m_pending.contains(NodeId(item)));
}

QTreeWidgetItem* TTableTreeView::AddNode(QTreeWidgetItem* parent, int id, const QString& text) {
    FillChildren(parent);
    const bool building = std::exchange(m_building, true);
    QTreeWidgetItem* item = MakeItem(id, text);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_building = building;
    m_items.insert(id, item);
    return item;
}

void TTableTreeView::SetNodeId(QTreeWidgetItem* item, int id) {
    m_items.remove(NodeId(item));
    const bool building = std::exchange(m_building, true);
    item->setData(0, IdRole, id);
    m_building = building;
    m_items.insert(id, item);
}

void TTableTreeView::RemoveNode(QTreeWidgetItem* item) {
    if (!item)
        return;
    if (item == m_inserted)
        m_inserted = m_insertParent = nullptr;
    if (item == m_renamed)
        m_renamed = nullptr;
    Forget(item);
    const bool building = std::exchange(m_building, true);
    delete item;
    m_building = building;
}

void TTableTreeView::BuildAllNodes() {
    // One pass makes the nodes, a second hangs each below its parent, found by identifier.
    std::vector<std::pair<QTreeWidgetItem*, int>> nodes;
    nodes.reserve(m_dataSet->RecordCount());
    const TField& node = m_dataSet->FieldByName(m_nodeField);
    const TField& text = m_dataSet->FieldByName(m_textField);
    const TField& parent = m_dataSet->FieldByName(m_parentField);
    m_dataSet->ForEachRecord([&] {
        QTreeWidgetItem* item = MakeItem(node.AsInteger(), text.AsString());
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
}

void TTableTreeView::BuildTopNodes() {
    // One pass reads the parents; the nodes below another wait for it to open.
    std::vector<TPendingNode> nodes;
    nodes.reserve(m_dataSet->RecordCount());
    const TField& node = m_dataSet->FieldByName(m_nodeField);
    const TField& text = m_dataSet->FieldByName(m_textField);
    const TField& parent = m_dataSet->FieldByName(m_parentField);
    m_dataSet->ForEachRecord([&] {
        nodes.push_back({node.AsInteger(), text.AsString()});
        m_parents.insert(node.AsInteger(), parent.IsNull() ? 0 : parent.AsInteger());
    });
    QList<QTreeWidgetItem*> top;
    for (TPendingNode& pending : nodes) {
        const int above = m_parents.value(pending.id);
        if (above != 0 && above != pending.id && m_parents.contains(above)) {
            m_pending[above].push_back(std::move(pending));
        } else {
            QTreeWidgetItem* item = MakeItem(pending.id, pending.text);
            m_items.insert(pending.id, item);
            top.append(item);
        }
    }
    for (QTreeWidgetItem* item : top) {
        if (m_pending.contains(NodeId(item)))
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    addTopLevelItems(top);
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
    // The children are there to compare, made or not; making them changes nothing shown.
    const_cast<TTableTreeView*>(this)->FillChildren(const_cast<QTreeWidgetItem*>(parent));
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
    FillChildren(m_insertParent);
    auto* item = new QTreeWidgetItem(QStringList{NewNodeText});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (!NodeIcon.isNull())
        item->setIcon(0, NodeIcon);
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
        FillChildren(next);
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
    std::vector<QTreeWidgetItem*> pending{item};
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        // Only a node that is made can be forgotten: those below it that are not made stay
        // unreachable until the next rebuild.
        if (m_items.value(NodeId(next)) == next)
            m_items.remove(NodeId(next));
        m_pending.remove(NodeId(next));
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
    }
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
