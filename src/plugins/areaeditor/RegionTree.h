#pragma once

#include <QTreeWidget>

#include <functional>

class QToolButton;

namespace tessara {
class IRegistryKey;
class IRegistryNode;
} // namespace tessara

namespace tessara::areaeditor {

/// The kinds of the tree's nodes, by level.
enum TNodeKind { nkGroup = 0, nkVariant = 1, nkRegion = 2 };

/// What a node holds: its kind, its registry path and name; -1 and empty for no node.
int KindOf(const QTreeWidgetItem* item);
QString PathOf(const QTreeWidgetItem* item);
QString NameOf(const QTreeWidgetItem* item);
/// True for the default variant of a group.
bool IsDefault(const QTreeWidgetItem* item);
QString CriteriaOf(const QTreeWidgetItem* item);
QStringList ChildNames(const QTreeWidgetItem* item);

/// The tree of a complect: its groups, their variants, and the variants' regions. It checks each
/// variant's criteria against the document's names, and shows a button beside the current variant
/// that opens its criteria.
class TRegionTree : public QTreeWidget {
public:
    explicit TRegionTree(QWidget* parent = nullptr);

    /// Asked before the criteria button is shown.
    std::function<bool()> CanEdit;

    /// The document's criteria, which variants name.
    const QStringList& Criteria() const { return m_criteria; }
    void SetCriteria(QStringList names) { m_criteria = std::move(names); }

    /// Adds the groups of `complect`, the node at `complectPath`, with their variants and
    /// regions. A failure leaves what was read so far and raises.
    void Fill(const IRegistryKey& branch, const IRegistryNode& complect,
              const QString& complectPath);
    QTreeWidgetItem* AddGroup(const QString& name, const QString& path);
    /// The variant at `path` of the registry, with its regions; `position` numbers it.
    QTreeWidgetItem* AddVariant(const IRegistryKey& branch, QTreeWidgetItem* group,
                                const QString& name, const QString& path, int position);
    QTreeWidgetItem* AddRegion(QTreeWidgetItem* variant, const QString& name);
    /// Gives a region the name that its registry node took.
    void RenameRegion(QTreeWidgetItem* region, const QString& name);
    /// Gives a variant new criteria, keeping its number.
    void ChangeCriteria(QTreeWidgetItem* variant, const QString& criteria);
    /// The node of `path`, letter case ignored; null when there is none.
    QTreeWidgetItem* Find(const QString& path);
    /// Removes every node and hides the criteria button.
    void ClearNodes();

    QToolButton& CriteriaButton() const { return *btEdit; }
    /// Shows the criteria button beside the current variant's text, when that is in sight.
    void PlaceCriteriaButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetVariantText(QTreeWidgetItem* item);

    QStringList m_criteria;
    QToolButton* btEdit;
};

} // namespace tessara::areaeditor
