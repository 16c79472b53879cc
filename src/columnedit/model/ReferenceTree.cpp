#include "columnedit/model/ReferenceTree.h"

#include "platform/core/Text.h"

namespace tessara::columnedit {

TReferenceTree::TReferenceTree(const QStringList& lists, bool dependencies)
    : m_dependencies(dependencies) {
    for (const QString& line : lists) {
        const qsizetype sign = line.indexOf(u'=');
        const QString name = sign < 0 ? line : line.left(sign);
        QStringList items;
        if (sign >= 0)
            for (const QString& item : FromCommaText(QStringView(line).mid(sign + 1)))
                if (!item.isEmpty())
                    items << item;
        m_lists.insert(FoldCase(name), items);
    }
}

QStringList TReferenceTree::Items(const QString& name) const {
    QStringList items = m_lists.value(FoldCase(name));
    if (!items.isEmpty())
        items.removeFirst();
    if (m_dependencies)
        items.removeIf([&name](const QString& item) { return SameText(item, name); });
    return items;
}

int TReferenceTree::StageOf(const QString& name) const {
    const auto found = m_lists.constFind(FoldCase(name));
    if (found == m_lists.cend() || found->isEmpty())
        return ReferenceImage::None;
    bool ok = false;
    const int stage = found->first().toInt(&ok);
    return ok ? stage : ReferenceImage::None;
}

TReferenceNode TReferenceTree::Make(const QString& name, int image, int depth,
                                    const TReferenceNode* parent) const {
    TReferenceNode node{name, image, name, depth};
    // A column computed later than the one that needs it is an error of the order.
    if (!m_dependencies && parent && parent->image < StageOf(name) &&
        parent->image != ReferenceImage::OrderError)
        node.image = ReferenceImage::OrderError;
    node.hasChildren = !Items(name).isEmpty();
    if (node.hasChildren && depth >= MaxReferenceDepth) {
        node.text = u"..."_s;
        node.image = ReferenceImage::DepthCut;
        node.hasChildren = false;
    }
    return node;
}

std::vector<TReferenceNode>
TReferenceTree::Roots(const std::vector<std::pair<QString, int>>& roots) const {
    std::vector<TReferenceNode> nodes;
    nodes.reserve(roots.size());
    for (const auto& [name, stage] : roots)
        nodes.push_back(Make(name, stage, 0, nullptr));
    return nodes;
}

std::vector<TReferenceNode> TReferenceTree::Children(const TReferenceNode& node) const {
    std::vector<TReferenceNode> children;
    if (!node.hasChildren)
        return children;
    for (const QString& item : Items(node.name))
        children.push_back(Make(item, StageOf(item), node.depth + 1, &node));
    return children;
}

namespace {

void Expand(const TReferenceTree& tree, TReferenceNode& node) {
    node.children = tree.Children(node);
    for (TReferenceNode& child : node.children)
        Expand(tree, child);
}

} // namespace

std::vector<TReferenceNode> BuildReferenceTree(const std::vector<std::pair<QString, int>>& roots,
                                               const QStringList& lists, bool dependencies) {
    const TReferenceTree tree(lists, dependencies);
    std::vector<TReferenceNode> nodes = tree.Roots(roots);
    for (TReferenceNode& node : nodes)
        Expand(tree, node);
    return nodes;
}

} // namespace tessara::columnedit
