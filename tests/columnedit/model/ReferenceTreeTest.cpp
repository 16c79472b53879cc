#include "columnedit/model/ReferenceTree.h"
#include "support/Sandbox.h"

namespace tessara::columnedit {
namespace {

/// The tree as "text:image" lines, indented by level.
QStringList Outline(const std::vector<TReferenceNode>& nodes, int level = 0) {
    QStringList lines;
    for (const TReferenceNode& node : nodes) {
        lines << QString(level * 2, u' ') + node.text + u':' + QString::number(node.image);
        lines << Outline(node.children, level + 1);
    }
    return lines;
}

TEST(ReferenceTreeTest, CalculationTreeMarksColumnsComputedTooLate) {
    // Total (stage 3) needs Price (stage 0) and Rate, which is computed on the form (stage 4),
    // so after Total: an order error.
    const QStringList references{u"Total=3,Price,Rate"_s, u"Price=0,"_s, u"Rate=4,Price"_s};
    const auto tree =
        BuildReferenceTree({{u"Total"_s, 3}, {u"Rate"_s, 4}, {u"Price"_s, 0}}, references, false);
    EXPECT_EQ(Outline(tree),
              (QStringList{u"Total:3"_s, u"  Price:0"_s, u"  Rate:5"_s, u"    Price:0"_s,
                           u"Rate:4"_s, u"  Price:0"_s, u"Price:0"_s}));
}

TEST(ReferenceTreeTest, DependencyTreeSkipsTheColumnItself) {
    const QStringList inverse{u"A=0,A,B"_s, u"B=3,"_s};
    const auto tree = BuildReferenceTree({{u"A"_s, 0}, {u"B"_s, 3}}, inverse, true);
    EXPECT_EQ(Outline(tree), (QStringList{u"A:0"_s, u"  B:3"_s, u"B:3"_s}));
}

TEST(ReferenceTreeTest, ChainsAreCutAtTheFifthLevel) {
    // A cycle would go on for ever; a long chain shows "..." where it is cut.
    const QStringList references{u"A=3,B"_s, u"B=3,A"_s};
    const auto tree = BuildReferenceTree({{u"A"_s, 3}}, references, false);
    EXPECT_EQ(Outline(tree), (QStringList{u"A:3"_s, u"  B:3"_s, u"    A:3"_s, u"      B:3"_s,
                                          u"        A:3"_s, u"          ...:6"_s}));
    // A column that no list knows has no stage.
    EXPECT_EQ(Outline(BuildReferenceTree({{u"X"_s, 1}}, {u"X=1,Y"_s}, false)),
              (QStringList{u"X:1"_s, u"  Y:-1"_s}));
}

} // namespace
} // namespace tessara::columnedit
