#include "platform/data/TreeState.h"
#include "platform/data/StaticSet.h"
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

namespace tessara {
namespace {

/// The same walk on the stored words of a field, in the data set's index order and across the
/// records that its filter hides.
TEST(TreeState, AFieldsNodeOpensOverHiddenRecordsInIndexOrder) {
    TStaticSet set;
    set.AddField(u"ORDER"_s, TFieldType::Integer);
    TField& state = set.AddField(u"STATE"_s, TFieldType::Integer);
    set.Open();
    // Stored backwards: the index puts the node first.
    const std::pair<int, quint32> rows[] = {
        {3, MakeTreeState(1)}, {2, MakeTreeState(1)}, {1, MakeTreeState(0, NodeState::Closed)}};
    for (auto [order, word] : rows) {
        if (order != 1)
            EncodeTreeState(word, TreePart::Visible, 0);
        set.AppendRecord({order, static_cast<int>(word)});
    }
    set.SetIndexFieldNames(u"ORDER"_s);
    set.OnFilterRecord = [&](bool& accept) {
        accept = GetTreeState(state, TreePart::Visible) == 1;
    };
    set.SetFiltered(true);
    ASSERT_EQ(set.RecordCount(), 1);
    EXPECT_EQ(GetSectorTreeState(state, 2, TreePart::Visible), 0);
    SetNodeState(state, NodeState::Open);
    EXPECT_EQ(set.RecordCount(), 3);
    EXPECT_EQ(set[u"ORDER"_s].AsInteger(), 1);
    SetNodeState(state, NodeState::Closed);
    EXPECT_EQ(set.RecordCount(), 1);
    set.Edit();
    SetNodeState(state, NodeState::Leaf);
    set.Post();
    EXPECT_EQ(GetTreeState(state, TreePart::NodeState), NodeState::Leaf);
    EXPECT_EQ(set.RecordCount(), 1);
}

} // namespace
} // namespace tessara
