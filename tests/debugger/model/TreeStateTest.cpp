#include "platform/data/TreeState.h"
#include "support/Sandbox.h"

namespace tessara {
namespace {

TEST(TreeState, PartsAreReadAndWrittenInTheirBits) {
    constexpr quint32 word = 0x00A51203;
    const std::pair<quint8, quint8> parts[] = {{0, 3}, {1, 0x12}, {2, 1}, {3, 0x0A},
                                               {4, 1}, {5, 0},    {6, 0}, {129, 0x12}};
    for (const auto& [part, value] : parts)
        EXPECT_EQ(DecodeTreeState(word, part), value) << int(part);
    quint32 all = 0xFFFFFFFF;
    EncodeTreeState(all, TreePart::Level, 5);
    EXPECT_EQ(all, 0xFC5FFFFF);
    all = 0xFFFFFFFF;
    EncodeTreeState(all, TreePart::NodeMarker, 0);
    EXPECT_EQ(all, 0xFFF3FFFF);
    EncodeTreeState(all, 6, 1);
    EXPECT_EQ(all, 0xFFF3FFFF);
    EXPECT_EQ(DecodeTreeState(MakeTreeState(70), TreePart::Level), 63);
}

std::vector<quint32> Tree(std::initializer_list<int> levels) {
    std::vector<quint32> words;
    for (const int level : levels)
        words.push_back(MakeTreeState(level));
    MarkOpenNodes(words);
    return words;
}

std::vector<int> Visible(const std::vector<quint32>& words) {
    std::vector<int> rows;
    for (size_t i = 0; i < words.size(); ++i)
        if (DecodeTreeState(words[i], TreePart::Visible))
            rows.push_back(static_cast<int>(i));
    return rows;
}

TEST(TreeState, ClosingHidesTheBranchAndOpeningShowsTheSameSubBranches) {
    auto words = Tree({0, 1, 2, 2, 1, 2});
    SetNodeState(words, 4, NodeState::Closed);
    EXPECT_EQ(Visible(words), (std::vector{0, 1, 2, 3, 4}));
    SetNodeState(words, 0, NodeState::Closed);
    EXPECT_EQ(Visible(words), (std::vector{0}));
    SetNodeState(words, 0, NodeState::Open);
    EXPECT_EQ(Visible(words), (std::vector{0, 1, 2, 3, 4}));
    EXPECT_EQ(DecodeTreeState(words[4], TreePart::NodeState), NodeState::Closed);
}

TEST(TreeState, OpeningANodeWithOneClosedChildOpensTheChain) {
    auto words = Tree({0, 1, 2, 3});
    // A row without the node marker does not count as a child.
    words.insert(words.begin() + 1, 1 << 20);
    for (const int row : {3, 2, 0})
        SetNodeState(words, row, NodeState::Closed);
    SetNodeState(words, 0, NodeState::Open);
    EXPECT_EQ(Visible(words), (std::vector{0, 1, 2, 3, 4}));
    // The last node stops at the end; any other state is only written.
    SetNodeState(words, 4, NodeState::Open);
    SetNodeState(words, 2, NodeState::Leaf);
    EXPECT_EQ(DecodeTreeState(words[2], TreePart::NodeState), NodeState::Leaf);
    EXPECT_EQ(Visible(words), (std::vector{0, 1, 2, 3, 4}));
}

} // namespace
} // namespace tessara
