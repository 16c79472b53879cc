#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

/// The calculation order of the columns and who depends on whom, as two trees.
namespace tessara::columnedit {

/// The pictures of the nodes: a calculation stage, an order error and a cut-off chain.
namespace ReferenceImage {
enum : int {
    Data = 0,        ///< a data field or a query column
    PlainCalc = 1,   ///< a calculated field without a script
    BeforeGroup = 2, ///< calculated before grouping
    Standard = 3,    ///< a calculated field in the standard way
    OnForm = 4,      ///< on the form, a formula, counter or script column
    OrderError = 5,  ///< computed later than the column that needs it
    DepthCut = 6,    ///< the chain goes on deeper than is shown
    None = -1,
};
}

struct TReferenceNode {
    QString text;
    int image = ReferenceImage::None;
    QString name; ///< The column, also when the text is "...".
    int depth = 0;
    bool hasChildren = false;
    std::vector<TReferenceNode> children; ///< Filled by BuildReferenceTree only.
};

/// The deepest level that gets nodes of its own; a node there that would have children shows
/// "..." instead. The roots are level 0.
constexpr int MaxReferenceDepth = 5;

/// The nodes of one tree, made a level at a time, since the full tree of a big column set grows
/// with the fifth power of the references per column.
///
/// `lists` are "name=stage,name,name..." lines: the columns each column refers to (the
/// calculation tree) or that refer to it (`dependencies`, where a column's own name is passed
/// over).
class TReferenceTree {
public:
    TReferenceTree(const QStringList& lists, bool dependencies);

    /// `roots` are (column name, calculation stage) in the order the tree lists them.
    std::vector<TReferenceNode> Roots(const std::vector<std::pair<QString, int>>& roots) const;
    std::vector<TReferenceNode> Children(const TReferenceNode& node) const;

private:
    TReferenceNode Make(const QString& name, int image, int depth,
                        const TReferenceNode* parent) const;
    /// The names under a column's node.
    QStringList Items(const QString& name) const;
    int StageOf(const QString& name) const;

    QHash<QString, QStringList> m_lists;
    bool m_dependencies;
};

/// The whole tree at once; for small column sets.
std::vector<TReferenceNode> BuildReferenceTree(const std::vector<std::pair<QString, int>>& roots,
                                               const QStringList& lists, bool dependencies);

} // namespace tessara::columnedit
