#include "columnedit/model/ReferenceTree.h"

#include "platform/core/Text.h"

#include <QHash>

namespace tessara::columnedit {

namespace {

class TTreeBuilder {
public:
    TTreeBuilder(const QStringList& lists, bool dependencies) : m_dependencies(dependencies) {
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

    /// Adds `name` under `parent`, which is at `depth`; null for a root.
    void Add(std::vector<TReferenceNode>& siblings, TReferenceNode* parent, int depth,
             const QString& name, int image) {
        if (parent && depth > MaxReferenceDepth) {
            parent->text = u"..."_s;
            parent->image = ReferenceImage::DepthCut;
            return;
        }
        siblings.push_back({name, image, {}});
        const QStringList items = m_lists.value(FoldCase(name));
        const int stage = items.isEmpty() ? ReferenceImage::None : items.first().toInt();
        if (!m_dependencies && parent && parent->image < stage &&
            parent->image != ReferenceImage::OrderError)
            siblings.back().image = ReferenceImage::OrderError;
        TReferenceNode& node = siblings.back();
        for (qsizetype index = 1; index < items.size(); ++index)
            if (!m_dependencies || !SameText(items[index], name))
                Add(node.children, &node, depth + 1, items[index], StageOf(items[index]));
    }

private:
    int StageOf(const QString& name) const {
        const auto found = m_lists.constFind(FoldCase(name));
        if (found == m_lists.cend() || found->isEmpty())
            return ReferenceImage::None;
        bool ok = false;
        const int stage = found->first().toInt(&ok);
        return ok ? stage : ReferenceImage::None;
    }

    QHash<QString, QStringList> m_lists;
    bool m_dependencies;
};

} // namespace

std::vector<TReferenceNode> BuildReferenceTree(const std::vector<std::pair<QString, int>>& roots,
                                               const QStringList& lists, bool dependencies) {
    TTreeBuilder builder(lists, dependencies);
    std::vector<TReferenceNode> tree;
    tree.reserve(roots.size());
    for (const auto& [name, stage] : roots)
        builder.Add(tree, nullptr, 0, name, stage);
    return tree;
}

} // namespace tessara::columnedit
