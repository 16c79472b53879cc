#include "plugins/areaeditor/RegionCommands.h"

#include "platform/api/Registry.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/data/RegistryNames.h"
#include "platform/ui/Dialogs.h"
#include "plugins/areaeditor/InterfaceFrame.h"
#include "plugins/areaeditor/model/MemoryNode.h"
#include "plugins/areaeditor/model/Names.h"

namespace tessara::areaeditor {
namespace {

QString ParentPath(const QString& path) {
    return path.left(path.lastIndexOf(u'\\'));
}

} // namespace

std::optional<QString> TRegionCommands::AskName(const QString& caption, const QString& prompt,
                                                const QString& initial, const QStringList& taken,
                                                const QString& duplicate, const QString& ownName) {
    QString name = initial;
    for (;;) {
        const std::optional<QString> answer = InputQuery(caption, prompt, name);
        if (!answer)
            return std::nullopt;
        name = *answer;
        if (const QString fault = NodeNameFault(name); !fault.isEmpty()) {
            MessageView(fault, u"Предупреждение"_s, MsgType::Warning);
            continue;
        }
        const bool exists = std::any_of(taken.begin(), taken.end(), [&](const QString& t) {
            return SameText(t, name) && t != ownName;
        });
        if (exists) {
            MessageView(duplicate, u"Предупреждение"_s, MsgType::Warning);
            continue;
        }
        return name;
    }
}

void TRegionCommands::Change(const std::function<void()>& change) {
    InTransaction(*m_frame.Registry(), change);
}

void TRegionCommands::AddGroup() {
    const QStringList taken = m_frame.Branch().OpenNode(m_frame.ComplectPath())->ChildNames();
    const std::optional<QString> name =
        AskName(u"Новая группа"_s, u"Имя новой группы"_s, FreeName(u"НоваяГруппа"_s, taken, 0),
                taken, u"Имена групп должны быть различны"_s);
    if (!name)
        return;
    const QString groupPath = m_frame.ComplectPath() + u'\\' + *name;
    Change([&] {
        m_frame.Branch().OpenNode(groupPath)->Id();
        m_frame.Branch()
            .OpenNode(groupPath + u'\\' + DefaultVariant.toString())
            ->Entry(u"Критерии"_s)
            ->SetAsString({});
    });
    QTreeWidgetItem* groupItem = m_frame.Tree().AddGroup(*name, groupPath);
    m_frame.Tree().AddVariant(m_frame.Branch(), groupItem, DefaultVariant.toString(),
                              groupPath + u'\\' + DefaultVariant.toString(), 0);
    groupItem->setExpanded(true);
    m_frame.Tree().setCurrentItem(groupItem);
}

void TRegionCommands::AddVariant() {
    QTreeWidgetItem* group = m_frame.Tree().currentItem();
    if (KindOf(group) != nkGroup)
        RaiseFrameError(u"Нельзя добавить потомка - внутренняя ошибка"_s);
    const QString name = FreeVariantName(m_frame.Branch().OpenNode(PathOf(group))->ChildNames());
    if (!m_frame.PickCriteria)
        return;
    const std::optional<QString> criteria = m_frame.PickCriteria(m_frame.Tree().Criteria(), {});
    if (!criteria)
        return;
    const QString path = PathOf(group) + u'\\' + name;
    m_frame.Branch().OpenNode(path)->Entry(u"Критерии"_s)->SetAsString(*criteria);
    m_frame.Reload(path);
}

void TRegionCommands::AddRegion() {
    QTreeWidgetItem* variant = m_frame.Tree().currentItem();
    if (KindOf(variant) != nkVariant)
        RaiseFrameError(u"Нельзя добавить потомка - внктренняя ошибка"_s);
    const QStringList taken = ChildNames(variant);
    const std::optional<QString> name =
        AskName(u"Новая область"_s, u"Имя новой области"_s, FreeName(u"НоваяОбласть"_s, taken, 1),
                taken, u"Имена областей должны быть различны"_s);
    if (!name)
        return;
    QTreeWidgetItem* group = variant->parent();
    std::vector<QTreeWidgetItem*> targets;
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* other = group->child(i);
        if (KindOf(other) != nkVariant)
            RaiseFrameError(u"Нарушение структуры дерева"_s);
        if (!ChildNames(other).contains(*name, Qt::CaseInsensitive))
            targets.push_back(other);
    }
    Change([&] {
        for (QTreeWidgetItem* target : targets)
            m_frame.Branch().OpenNode(PathOf(target) + u'\\' + *name)->Id();
    });
    for (QTreeWidgetItem* target : targets) {
        m_frame.Tree().AddRegion(target, *name);
        target->setExpanded(true);
    }
}

void TRegionCommands::DeleteNode() {
    QTreeWidgetItem* item = m_frame.Tree().currentItem();
    const int kind = KindOf(item);
    if (kind < 0)
        RaiseFrameError(u"У узла не хватает данных для удаления"_s);
    const auto confirm = [&](const QString& text) {
        return MessageView(text, u"Вы уверены?"_s, MsgType::Confirmation, Button::Yes | Button::No,
                           Button::No) == Button::Yes;
    };
    const QString quoted = u'"' + item->text(0) + u'"';
    if (kind == nkGroup) {
        if (!m_frame.HasAppFlag() || !confirm(u"Вы уверены, что хотите удалить группу "_s + quoted +
                                              u"\rи все вложенные узлы?"_s))
            return;
        m_frame.Branch().OpenNode(PathOf(item))->Delete();
        delete item;
    } else if (kind == nkVariant) {
        if (IsDefault(item)) {
            MessageView(u"Вариант насроек по умолчанию удалить нельзя"_s, u"Предупреждение"_s,
                        MsgType::Warning);
            return;
        }
        if (!confirm(u"Вы уверены, что хотите удалить вариант "_s + quoted +
                     u"\rи все вложенные узлы?"_s))
            return;
        const int number = VariantNumber(NameOf(item));
        QTreeWidgetItem* group = item->parent();
        QString next;
        QString previous;
        int nextNumber = INT_MAX;
        int previousNumber = -1;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* other = group->child(i);
            if (other == item || IsDefault(other))
                continue;
            const int n = VariantNumber(NameOf(other));
            if (n > number && n < nextNumber) {
                nextNumber = n;
                next = PathOf(other);
            } else if (n < number && n > previousNumber) {
                previousNumber = n;
                previous = PathOf(other);
            }
        }
        m_frame.Branch().OpenNode(PathOf(item))->Delete();
        QString select = !next.isEmpty() ? next : previous;
        if (select.isEmpty() && m_frame.Tree().topLevelItemCount() > 0 &&
            m_frame.Tree().topLevelItem(0)->childCount() > 0)
            select = PathOf(m_frame.Tree().topLevelItem(0)->child(0));
        m_frame.Reload(select);
    } else {
        if (!m_frame.HasAppFlag() ||
            !confirm(u"Вы уверены, что хотите удалить область "_s + quoted))
            return;
        const QString name = NameOf(item);
        QTreeWidgetItem* group = item->parent()->parent();
        std::vector<QTreeWidgetItem*> regions;
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem* variant = group->child(i);
            for (int j = 0; j < variant->childCount(); ++j) {
                if (SameLatinText(NameOf(variant->child(j)), name))
                    regions.push_back(variant->child(j));
            }
        }
        Change([&] {
            for (QTreeWidgetItem* region : regions)
                m_frame.Branch().OpenNode(PathOf(region))->Delete();
        });
        for (QTreeWidgetItem* region : regions)
            delete region;
        m_frame.Params().Clear();
    }
}

void TRegionCommands::CopyVariant() {
    QTreeWidgetItem* variant = m_frame.Tree().currentItem();
    if (KindOf(variant) != nkVariant)
        RaiseFrameError(u"Нельзя добавить копию - внутренняя ошибка"_s);
    const QString groupPath = PathOf(variant->parent());
    const QString name = FreeVariantName(m_frame.Branch().OpenNode(groupPath)->ChildNames());
    TMemoryNode copy(name);
    copy.Load(m_frame.Branch(), PathOf(variant));
    const QString path = groupPath + u'\\' + name;
    Change([&] { copy.Save(m_frame.Branch(), path); });
    m_frame.Reload(path);
}

void TRegionCommands::RenameNode() {
    QTreeWidgetItem* item = m_frame.Tree().currentItem();
    const int kind = KindOf(item);
    if (kind != nkGroup && kind != nkRegion)
        RaiseFrameError(u"Ошибка - узел не содержит необходимой дополнительной информации"_s);
    const QString word = kind == nkGroup ? u"группы"_s : u"области"_s;
    const QString oldName = NameOf(item);
    const QStringList taken = m_frame.Branch().OpenNode(ParentPath(PathOf(item)))->ChildNames();
    const std::optional<QString> name =
        AskName(u"Переименование "_s + word, u"Новое имя "_s + word, oldName, taken,
                u"Имена узлов должны быть различны"_s, oldName);
    if (!name || *name == oldName)
        return;
    m_frame.Branch().OpenNode(PathOf(item))->SetName(*name);
    if (kind == nkGroup) {
        m_frame.Reload(ParentPath(PathOf(item)) + u'\\' + *name);
        return;
    }
    m_frame.Tree().RenameRegion(item, *name);
    m_frame.Params().ShowRegion(item);
}

void TRegionCommands::MoveVariant(bool up) {
    QTreeWidgetItem* item = m_frame.Tree().currentItem();
    if (KindOf(item) != nkVariant)
        RaiseFrameError(up ? u"ModeNodeUp() - узел не содержит дополнительной информации"_s
                           : u"ModeNodeDown() - узел не содержит дополнительной информации"_s);
    if (IsDefault(item))
        return;
    const int number = VariantNumber(NameOf(item));
    QTreeWidgetItem* group = item->parent();
    QTreeWidgetItem* neighbour = nullptr;
    int best = up ? -1 : INT_MAX;
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* other = group->child(i);
        if (other == item || IsDefault(other))
            continue;
        const int n = VariantNumber(NameOf(other));
        if (up ? (n < number && n > best) : (n > number && n < best)) {
            best = n;
            neighbour = other;
        }
    }
    if (!neighbour)
        return;
    const QString mine = NameOf(item);
    const QString theirs = NameOf(neighbour);
    const QString groupPath = PathOf(group);
    Change([&] {
        m_frame.Branch().OpenNode(groupPath + u'\\' + mine)->SetName(u"NOT_DEFINE"_s);
        m_frame.Branch().OpenNode(groupPath + u'\\' + theirs)->SetName(mine);
        m_frame.Branch().OpenNode(groupPath + u"\\NOT_DEFINE"_s)->SetName(theirs);
    });
    m_frame.Reload(groupPath + u'\\' + theirs);
}

void TRegionCommands::EditCriteria() {
    QTreeWidgetItem* item = m_frame.Tree().currentItem();
    if (KindOf(item) != nkVariant)
        RaiseFrameError(u"У варианта отсутствует дополнительная информация"_s);
    if (!m_frame.PickCriteria)
        return;
    const std::optional<QString> criteria =
        m_frame.PickCriteria(m_frame.Tree().Criteria(), CriteriaOf(item));
    if (!criteria)
        return;
    m_frame.Branch().OpenNode(PathOf(item))->Entry(u"Критерии"_s)->SetAsString(*criteria);
    m_frame.Tree().ChangeCriteria(item, *criteria);
}

} // namespace tessara::areaeditor
