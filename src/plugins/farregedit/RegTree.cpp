#include "plugins/farregedit/RegTree.h"

#include "platform/core/Text.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RegistryNames.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/TableTreeView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"
#include "plugins/farregedit/RegEdit.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace tessara::farregedit {

namespace {

/// A node of the tree that is not posted yet.
constexpr int NewNodeId = -100;
const QString NewNodeText = u"Новый раздел"_s;

/// Hands the key presses of a widget to a handler, which answers whether it took them.
class TKeyFilter : public QObject {
public:
    TKeyFilter(QObject* owner, std::function<bool(QKeyEvent&)> handler)
        : QObject(owner), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && m_handler(*static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QKeyEvent&)> m_handler;
};

} // namespace

TRegNodeTree::TRegNodeTree(TaxRegEdit& section)
    : m_section(section), tvNodes(Make<TTableTreeView>(u"tvNodes")),
      pmNodes(new QMenu(&section.Form())) {
    ssNodes.AddField(u"ID"_s, TFieldType::Integer);
    ssNodes.AddField(u"Name"_s, TFieldType::String, 80);
    ssNodes.AddField(u"ParentID"_s, TFieldType::Integer);
    Build();
}

void TRegNodeTree::Build() {
    // The node table is large: a node's children are made when it first opens.
    tvNodes->LazyChildren = true;
    tvNodes->NodeIcon = Icon(u"folder");
    tvNodes->NewNodeText = NewNodeText;
    tvNodes->SetDataSet(&ssNodes, u"ID"_s, u"Name"_s, u"ParentID"_s);
    tvNodes->setContextMenuPolicy(Qt::CustomContextMenu);
    tvNodes->OnCheckName = [this](const QString& name) {
        CheckNodeName(name);
        QTreeWidgetItem* item = tvNodes->currentItem();
        if (item && ItemId(item) == NewNodeId && SiblingNamed(item, name))
            throw Exception(u"Узел \"%1\" уже существует"_s.arg(
                item->parent() ? ItemPath(item->parent()) + u'\\' + name : name));
    };
    tvNodes->installEventFilter(
        new TKeyFilter(tvNodes, [this](QKeyEvent& key) { return TreeKey(key); }));
    Connect(tvNodes, &QTreeWidget::currentItemChanged, &m_section.Form(), [this] {
        if (!m_section.Loading())
            m_section.NodeSelected();
    });
    Connect(tvNodes, &QTreeWidget::itemChanged, &m_section.Form(),
            [this](QTreeWidgetItem* item, int) { ItemEdited(item); });
    Connect(tvNodes->itemDelegate(), &QAbstractItemDelegate::closeEditor, &m_section.Form(),
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                QTreeWidgetItem* item = tvNodes->currentItem();
                if (!item || ItemId(item) != NewNodeId)
                    return;
                if (hint == QAbstractItemDelegate::RevertModelCache) {
                    tvNodes->RemoveNode(item);
                    return;
                }
                // An unchanged text gives no change signal; the name is posted all the same.
                if (item->text(0) == NewNodeText)
                    ItemEdited(item);
            });
    const std::tuple<QStringView, QStringView, QKeySequence, void (TRegNodeTree::*)()> items[] = {
        {u"miNewNode", u"Создать раздел", QKeySequence(Qt::Key_Insert), &TRegNodeTree::InsertNode},
        {u"miRenameNode", u"Переименовать", QKeySequence(Qt::Key_F2), &TRegNodeTree::RenameNode},
        {u"miDeleteNode", u"Удалить", QKeySequence(Qt::Key_Delete), &TRegNodeTree::DeleteNode},
    };
    for (const auto& [name, caption, key, command] : items) {
        QAction* action = pmNodes->addAction(caption.toString());
        action->setObjectName(name.toString());
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        Connect(action, &QAction::triggered, &m_section.Form(),
                [this, command] { (this->*command)(); });
    }
    pmNodes->addSeparator();
    QAction* properties = pmNodes->addAction(u"Свойства..."_s);
    properties->setObjectName(u"miNodeProperties"_s);
    Connect(properties, &QAction::triggered, &m_section.Form(),
            [this] { m_section.ShowProperties(false); });
    Connect(tvNodes, &QWidget::customContextMenuRequested, &m_section.Form(),
            [this](const QPoint& at) {
                m_section.UpdateActions();
                pmNodes->exec(tvNodes->viewport()->mapToGlobal(at));
            });
}

void TRegNodeTree::LoadNodes() {
    m_section.SetNode(nullptr);
    m_section.Loading() = true;
    const auto done = qScopeGuard([this] { m_section.Loading() = false; });
    m_section.Values().Entries().Close();
    ssNodes.Close();
    ssNodes.Open();
    if (m_section.Key()) {
        const std::vector<TRegistryNodeRow> rows = m_section.Key()->NodeRows();
        TField& id = ssNodes[u"ID"_s];
        TField& name = ssNodes[u"Name"_s];
        TField& parent = ssNodes[u"ParentID"_s];
        auto row = rows.begin();
        ssNodes.LoadRecords([&] {
            if (row == rows.end())
                return false;
            id.SetAsInteger(row->Id);
            name.SetAsString(row->Name);
            parent.SetAsInteger(row->ParentId);
            ++row;
            return true;
        });
    }
    // A fresh tree: nothing open, nothing selected.
    tvNodes->setCurrentItem(nullptr);
    tvNodes->collapseAll();
    tvNodes->Rebuild();
    m_section.SetStatus({});
}

int TRegNodeTree::ItemId(const QTreeWidgetItem* item) const {
    return tvNodes->NodeId(item);
}

QString TRegNodeTree::ItemPath(const QTreeWidgetItem* item) const {
    return tvNodes->GetNodePath(item);
}

void TRegNodeTree::ReloadTree() {
    QStringList expanded;
    for (QTreeWidgetItemIterator it(tvNodes); *it; ++it) {
        if ((*it)->isExpanded())
            expanded << ItemPath(*it);
    }
    const QString selected = ItemPath(tvNodes->currentItem());
    const int value =
        m_section.Values().Entries().Active() && !m_section.Values().Entries().IsEmpty()
            ? m_section.Values().Entries()[u"ID"_s].AsInteger()
            : 0;
    LoadNodes();
    for (const QString& path : expanded) {
        if (SelectPath(path))
            tvNodes->currentItem()->setExpanded(true);
    }
    tvNodes->setCurrentItem(nullptr);
    if (!selected.isEmpty() && SelectPath(selected))
        m_section.Values().LoadEntries(value);
}

bool TRegNodeTree::SelectPath(const QString& path) {
    QTreeWidgetItem* item = nullptr;
    for (const QString& name : path.split(u'\\')) {
        QTreeWidgetItem* found = tvNodes->ChildNamed(item, name);
        if (!found)
            return false;
        if (item)
            item->setExpanded(true);
        item = found;
    }
    tvNodes->setCurrentItem(item);
    return item != nullptr;
}

bool TRegNodeTree::SiblingNamed(const QTreeWidgetItem* item, const QString& name) const {
    return tvNodes->ChildNamed(item->parent(), name, item) != nullptr;
}

void TRegNodeTree::InsertNode() {
    if (!m_section.Key())
        return;
    QTreeWidgetItem* parent = tvNodes->currentItem();
    if (parent && ItemId(parent) <= 0)
        return;
    if (parent)
        parent->setExpanded(true);
    m_section.Loading() = true;
    QTreeWidgetItem* item = tvNodes->AddNode(parent, NewNodeId, NewNodeText);
    m_section.Loading() = false;
    tvNodes->setCurrentItem(item);
    tvNodes->editItem(item);
}

void TRegNodeTree::RenameNode() {
    QTreeWidgetItem* item = tvNodes->currentItem();
    if (!m_section.Key() || !item || ItemId(item) <= 0)
        return;
    m_renamedId = ItemId(item);
    m_renamedFrom = item->text(0);
    tvNodes->editItem(item);
}

void TRegNodeTree::ItemEdited(QTreeWidgetItem* item) {
    if (m_section.Loading())
        return;
    const int id = ItemId(item);
    if (id != NewNodeId && id != m_renamedId)
        return;
    const QString name = item->text(0);
    const auto reopen = [this, item] {
        Post(tvNodes, [this, item] {
            tvNodes->setCurrentItem(item);
            tvNodes->editItem(item);
        });
    };
    const auto sibling = [&] { return SiblingNamed(item, name); };
    try {
        CheckNodeName(name);
        const QString path = ItemPath(item);
        if (id == NewNodeId) {
            if (sibling())
                throw Exception(u"Узел \"%1\" уже существует"_s.arg(path));
            const int created = m_section.Key()->OpenNode(path)->Id();
            const bool loading = std::exchange(m_section.Loading(), true);
            tvNodes->SetNodeId(item, created);
            m_section.Loading() = loading;
            ssNodes.AppendRecord({created, name, ItemId(item->parent())});
            m_section.NodeSelected();
            return;
        }
        const Ref<IRegistryNode> node = m_section.Key()->NodeById(id);
        if (!node)
            throw Exception(u"Узел \"%1\" не найден"_s.arg(m_renamedFrom));
        m_renamedId = 0;
        if (node->Name().compare(name, Qt::CaseInsensitive) != 0 && sibling()) {
            const bool loading = std::exchange(m_section.Loading(), true);
            item->setText(0, m_renamedFrom);
            m_section.Loading() = loading;
            throw Exception(u"Узел \"%1\" уже существует"_s.arg(path));
        }
        node->SetName(name);
        if (ssNodes.Locate(u"ID"_s, id)) {
            ssNodes.Edit();
            ssNodes[u"Name"_s].SetAsString(name);
            ssNodes.Post();
        }
        m_section.NodeSelected();
    } catch (const std::exception& error) {
        ShowException(error);
        // A name that cannot be a path part keeps the edit open; a taken one was cancelled.
        if (ItemId(item) == NewNodeId || (id == m_renamedId && item->text(0) == name))
            reopen();
    }
}

void TRegNodeTree::DeleteNode() {
    QTreeWidgetItem* item = tvNodes->currentItem();
    if (!m_section.Key() || !item || ItemId(item) <= 0)
        return;
    const Ref<IRegistryNode> node = m_section.Key()->OpenNode(ItemPath(item));
    if (!node->ChildNames().isEmpty()) {
        // The second question confirms the first, so Enter goes on with it.
        if (!AskYesNo(u"Раздел содержит подразделы, удалить?"_s))
            return;
        if (MessageView(
                u"Раздел \"%1\" будет удален вместе со всеми подразделами. Продолжить?"_s.arg(
                    node->Path()),
                u"Подтверждение"_s, MsgType::Confirmation,
                Button::Yes | Button::No | Button::Cancel, Button::Yes) != Button::Yes)
            return;
    }
    if (!node->EntryNames().isEmpty() && !AskYesNo(u"Раздел содержит значения, удалить?"_s))
        return;
    const int id = ItemId(item);
    node->Delete();
    m_section.SetNode(nullptr);
    m_section.Loading() = true;
    tvNodes->RemoveNode(item);
    m_section.Loading() = false;
    if (ssNodes.Locate(u"ID"_s, id))
        ssNodes.Delete();
    m_section.NodeSelected();
}

bool TRegNodeTree::TreeKey(QKeyEvent& event) {
    const QKeyEvent* key = &event;
    const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    if (!plain || tvNodes->isPersistentEditorOpen(tvNodes->currentItem()) ||
        qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        return false;
    bool handled = true;
    Guard([&] {
        switch (key->key()) {
        case Qt::Key_F5:
            m_section.RefreshRegistry();
            break;
        case Qt::Key_F3:
            m_section.Search(true);
            break;
        case Qt::Key_Insert:
            InsertNode();
            break;
        case Qt::Key_F2:
            RenameNode();
            break;
        case Qt::Key_Delete:
            DeleteNode();
            break;
        case Qt::Key_Right: {
            QTreeWidgetItem* item = tvNodes->currentItem();
            if (item && !tvNodes->HasChildren(item))
                m_section.Values().Grid().setFocus();
            else
                handled = false;
            break;
        }
        default:
            handled = false;
        }
    });
    return handled;
}

QTreeWidgetItem* TRegNodeTree::NextItem(QTreeWidgetItem* item) {
    tvNodes->FillChildren(item);
    if (item->childCount() > 0)
        return item->child(0);
    for (; item; item = item->parent()) {
        QTreeWidgetItem* parent = item->parent();
        const int index = parent ? parent->indexOfChild(item) : tvNodes->indexOfTopLevelItem(item);
        const int count = parent ? parent->childCount() : tvNodes->topLevelItemCount();
        if (index + 1 < count)
            return parent ? parent->child(index + 1) : tvNodes->topLevelItem(index + 1);
    }
    return nullptr;
}

} // namespace tessara::farregedit
