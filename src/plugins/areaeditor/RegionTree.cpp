#include "plugins/areaeditor/RegionTree.h"

#include "platform/api/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/Widgets.h"
#include "plugins/areaeditor/model/Criteria.h"
#include "plugins/areaeditor/model/Names.h"

#include <QEvent>
#include <QScrollBar>
#include <QToolButton>

namespace tessara::areaeditor {
namespace {

enum TRole : int {
    rlKind = Qt::UserRole,
    rlPath,
    rlName,
    rlCriteria,
    rlDefault,
    rlValid,
    rlPosition = Qt::UserRole + 10,
};

/// The tree's images.
enum TNodeImage { niGroup, niVariant, niBadVariant, niRegion, niDefault };

QIcon NodeIcon(int image) {
    static const QStringView names[] = {u"folder", u"view-filter", u"dialog-warning", u"text-field",
                                        u"go-home"};
    return Icon(names[image]);
}

void SetNode(QTreeWidgetItem* item, int kind, const QString& path, const QString& name) {
    item->setData(0, rlKind, kind);
    item->setData(0, rlPath, path);
    item->setData(0, rlName, name);
}

} // namespace

int KindOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, rlKind).toInt() : -1;
}

QString PathOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, rlPath).toString() : QString();
}

QString NameOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, rlName).toString() : QString();
}

bool IsDefault(const QTreeWidgetItem* item) {
    return item && item->data(0, rlDefault).toBool();
}

QString CriteriaOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, rlCriteria).toString() : QString();
}

QStringList ChildNames(const QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i)
        names << NameOf(item->child(i));
    return names;
}

TRegionTree::TRegionTree(QWidget* parent)
    : QTreeWidget(parent), btEdit(Make<QToolButton>(u"btEdit")) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    viewport()->installEventFilter(this);
    btEdit->setParent(viewport());
    btEdit->setText(u"..."_s);
    btEdit->setToolTip(u"Критерии варианта"_s);
    btEdit->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceCriteriaButton(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceCriteriaButton(); });
    connect(this, &QTreeWidget::itemExpanded, this, [this] { PlaceCriteriaButton(); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this] { PlaceCriteriaButton(); });
}

void TRegionTree::Fill(const IRegistryKey& branch, const IRegistryNode& complect,
                       const QString& complectPath) {
    for (const QString& group : complect.ChildNames()) {
        const QString groupPath = complectPath + u'\\' + group;
        QTreeWidgetItem* groupItem = AddGroup(group, groupPath);
        QStringList variants = branch.OpenNode(groupPath)->ChildNames();
        variants.sort();
        for (int i = 0; i < variants.size(); ++i)
            AddVariant(branch, groupItem, variants[i], groupPath + u'\\' + variants[i], i);
    }
}

QTreeWidgetItem* TRegionTree::AddGroup(const QString& name, const QString& path) {
    auto* item = new QTreeWidgetItem(this, {name});
    item->setIcon(0, NodeIcon(niGroup));
    SetNode(item, nkGroup, path, name);
    return item;
}

QTreeWidgetItem* TRegionTree::AddVariant(const IRegistryKey& branch, QTreeWidgetItem* group,
                                         const QString& name, const QString& path, int position) {
    const Ref<IRegistryNode> node = branch.OpenNode(path);
    auto* item = new QTreeWidgetItem(group);
    SetNode(item, nkVariant, path, name);
    item->setData(0, rlCriteria, node->Entry(u"Критерии"_s)->AsString());
    item->setData(0, rlDefault, SameLatinText(name, DefaultVariant));
    item->setData(0, rlPosition, position);
    SetVariantText(item);
    for (const QString& region : node->ChildNames())
        AddRegion(item, region);
    return item;
}

QTreeWidgetItem* TRegionTree::AddRegion(QTreeWidgetItem* variant, const QString& name) {
    auto* item = new QTreeWidgetItem(variant, {name});
    item->setIcon(0, NodeIcon(niRegion));
    SetNode(item, nkRegion, PathOf(variant) + u'\\' + name, name);
    return item;
}

void TRegionTree::RenameRegion(QTreeWidgetItem* region, const QString& name) {
    region->setText(0, name);
    SetNode(region, nkRegion, PathOf(region->parent()) + u'\\' + name, name);
}

void TRegionTree::SetVariantText(QTreeWidgetItem* item) {
    const QString criteria = CriteriaOf(item);
    const bool valid = CriteriaValid(criteria, m_criteria);
    item->setData(0, rlValid, valid);
    if (IsDefault(item)) {
        item->setText(0, u"--- По умолчанию ---"_s);
        item->setIcon(0, NodeIcon(niDefault));
    } else if (valid) {
        item->setText(0, QString::number(item->data(0, rlPosition).toInt()) + u". "_s + criteria);
        item->setIcon(0, NodeIcon(niVariant));
    } else {
        item->setText(0, criteria);
        item->setIcon(0, NodeIcon(niBadVariant));
    }
}

void TRegionTree::ChangeCriteria(QTreeWidgetItem* variant, const QString& criteria) {
    variant->setData(0, rlCriteria, criteria);
    const QString before = variant->text(0);
    const bool valid = CriteriaValid(criteria, m_criteria);
    variant->setData(0, rlValid, valid);
    variant->setIcon(0, NodeIcon(valid ? niVariant : niBadVariant));
    const qsizetype dot = before.indexOf(u'.');
    variant->setText(0, (dot >= 0 ? before.left(dot + 1) : QString()) + u' ' + criteria);
    PlaceCriteriaButton();
}

QTreeWidgetItem* TRegionTree::Find(const QString& path) {
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        if (SameText(PathOf(*it), path))
            return *it;
    }
    return nullptr;
}

void TRegionTree::ClearNodes() {
    btEdit->hide();
    clear();
}

void TRegionTree::PlaceCriteriaButton() {
    QTreeWidgetItem* item = currentItem();
    const bool variant = KindOf(item) == nkVariant && !IsDefault(item);
    if (!variant || !CanEdit || !CanEdit()) {
        btEdit->hide();
        return;
    }
    const QRect row = visualItemRect(item);
    const QFontMetrics metrics(font());
    const int iconWidth = iconSize().isValid() ? iconSize().width() : 16;
    const int textLeft = row.left() + iconWidth + 8;
    const int textRight = textLeft + metrics.horizontalAdvance(item->text(0));
    const QRect client = viewport()->rect();
    const QRect text(QPoint(textLeft, row.top()), QPoint(textRight, row.bottom()));
    if (row.isEmpty() || !client.contains(text)) {
        btEdit->hide();
        return;
    }
    const QRect place(textRight + 4, row.top(), row.height(), row.height());
    if (btEdit->geometry() != place)
        btEdit->setGeometry(place);
    btEdit->show();
}

bool TRegionTree::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() &&
        (event->type() == QEvent::Paint || event->type() == QEvent::Resize))
        PlaceCriteriaButton();
    return QTreeWidget::eventFilter(watched, event);
}

} // namespace tessara::areaeditor
