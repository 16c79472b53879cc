#pragma once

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
    std::vector<TReferenceNode> children;
};

/// The deepest level that gets nodes of its own; a node there that would have children shows
/// "..." instead. The roots are level 0.
constexpr int MaxReferenceDepth = 5;

/// `roots` are (column name, calculation stage) in the order the tree lists them. `lists` are
/// "name=stage,name,name..." lines: the columns each column refers to (the calculation tree) or
/// that refer to it (`dependencies`, where a column's own name is passed over).
std::vector<TReferenceNode> BuildReferenceTree(const std::vector<std::pair<QString, int>>& roots,
                                               const QStringList& lists, bool dependencies);

} // namespace tessara::columnedit
