#include "platform/data/TreeState.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

namespace tessara {
namespace {

struct TPartBits {
    int shift;
    quint32 mask;
};

constexpr TPartBits PartBits[] = {
    {0, 0xFF}, {8, 0xFF}, {16, 0x3}, {20, 0x3F}, {18, 0x3}, {26, 0x3F},
};

quint8 LevelOf(quint32 word) {
    return DecodeTreeState(word, TreePart::Level);
}

/// Spreads the open or closed state below a node at `level`, starting at `row`; answers the row
/// after the node's subtree. `firstChild` and `children` count the direct node children.
template <class Words>
int Spread(Words& words, int row, int level, bool open, int& firstChild, int& children) {
    const int count = words.Count();
    while (row < count) {
        quint32 word = words.Get(row);
        const int own = LevelOf(word);
        if (own <= level && DecodeTreeState(word, TreePart::NodeMarker) != 0)
            return row;
        if (own == level + 1) {
            if (DecodeTreeState(word, TreePart::NodeMarker) == 1 && children++ == 0)
                firstChild = row;
            EncodeTreeState(word, TreePart::Visible, open ? 1 : 0);
            words.Set(row, word);
            if (DecodeTreeState(word, TreePart::NodeState) == NodeState::Open) {
                int innerFirst = -1;
                int innerCount = 0;
                row = Spread(words, row + 1, own, open, innerFirst, innerCount);
                continue;
            }
        }
        ++row;
    }
    return row;
}

template <class Words>
void Toggle(Words& words, int row, bool open) {
    // A chain of single children is opened by a loop rather than by recursion.
    while (row >= 0 && row < words.Count()) {
        quint32 word = words.Get(row);
        EncodeTreeState(word, TreePart::NodeState, open ? NodeState::Open : NodeState::Closed);
        words.Set(row, word);
        int firstChild = -1;
        int children = 0;
        Spread(words, row + 1, LevelOf(word), open, firstChild, children);
        if (!open || children != 1 ||
            DecodeTreeState(words.Get(firstChild), TreePart::NodeState) != NodeState::Closed)
            return;
        row = firstChild;
    }
}

struct TSpanWords {
    std::span<quint32> words;
    int Count() const { return static_cast<int>(words.size()); }
    quint32 Get(int row) const { return words[row]; }
    void Set(int row, quint32 word) { words[row] = word; }
};

/// The stored words of an integer field, in the data set's index order, hidden records included.
struct TFieldWords {
    TStoreColumn& column;
    const TRowList& rows;
    int Count() const { return rows.Count(); }
    quint32 Get(int row) const {
        const TCell cell = column.Get(rows.At(row));
        const auto* value = std::get_if<qint64>(&cell);
        return value ? static_cast<quint32>(*value) : 0;
    }
    void Set(int row, quint32 word) { column.Set(rows.At(row), qint64(qint32(word))); }
};

} // namespace

quint8 DecodeTreeState(quint32 word, quint8 part) {
    part %= 128;
    if (part > TreePart::Spare)
        return 0;
    return static_cast<quint8>((word >> PartBits[part].shift) & PartBits[part].mask);
}

void EncodeTreeState(quint32& word, quint8 part, quint8 value) {
    part %= 128;
    if (part > TreePart::Spare)
        return;
    const TPartBits bits = PartBits[part];
    word = (word & ~(bits.mask << bits.shift)) | (quint32(value) << bits.shift);
}

bool IsGroupRowState(quint32 word) {
    return (DecodeTreeState(word, TreePart::Flags) & 7) != 0;
}

quint8 GetTreeState(const TField& field, quint8 part) {
    return DecodeTreeState(static_cast<quint32>(field.AsInteger()), part);
}

void SetTreeState(TField& field, quint8 part, quint8 value) {
    auto word = static_cast<quint32>(field.AsInteger());
    EncodeTreeState(word, part, value);
    field.SetAsInteger(static_cast<int>(word));
}

bool IsGroupRow(const TField& field) {
    return IsGroupRowState(static_cast<quint32>(field.AsInteger()));
}

quint32 MakeTreeState(int level, quint8 nodeState) {
    quint32 word = 0;
    EncodeTreeState(word, TreePart::NodeState, nodeState);
    EncodeTreeState(word, TreePart::Level, static_cast<quint8>(std::clamp(level, 0, MaxTreeLevel)));
    EncodeTreeState(word, TreePart::Visible, 1);
    EncodeTreeState(word, TreePart::NodeMarker, 1);
    return word;
}

void ToggleTreeNode(std::span<quint32> words, int row, bool open) {
    TSpanWords sequence{words};
    Toggle(sequence, row, open);
}

void SetNodeState(std::span<quint32> words, int row, quint8 state) {
    if (state == NodeState::Closed || state == NodeState::Open)
        ToggleTreeNode(words, row, state == NodeState::Open);
    else if (row >= 0 && row < static_cast<int>(words.size()))
        EncodeTreeState(words[row], TreePart::NodeState, state);
}

quint8 GetSectorTreeState(const TField& field, int position, quint8 part) {
    const TDataSet& dataSet = *field.DataSet();
    TFieldWords words{*field.Storage(), dataSet.IndexedRows()};
    return DecodeTreeState(words.Get(position), part);
}

void SetSectorTreeState(TField& field, int position, quint8 part, quint8 value) {
    TFieldWords words{*field.Storage(), field.DataSet()->IndexedRows()};
    quint32 word = words.Get(position);
    EncodeTreeState(word, part, value);
    words.Set(position, word);
}

void ToggleTreeNode(TField& field, int position, bool open) {
    TFieldWords words{*field.Storage(), field.DataSet()->IndexedRows()};
    Toggle(words, position, open);
}

void SetNodeState(TField& field, quint8 state) {
    if (state != NodeState::Closed && state != NodeState::Open) {
        SetTreeState(field, TreePart::NodeState, state);
        return;
    }
    TDataSet& dataSet = *field.DataSet();
    dataSet.CheckBrowseMode();
    const TBookmark current = dataSet.Bookmark();
    const int position = dataSet.IndexedPosition(current);
    if (position < 0)
        return;
    const auto reapply = qScopeGuard([&] {
        // The filter sees the new visibility; the record that was current stays so while shown.
        dataSet.Refresh();
        dataSet.TryGotoBookmark(current);
    });
    ToggleTreeNode(field, position, state == NodeState::Open);
}

void MarkOpenNodes(std::span<quint32> words) {
    for (size_t i = words.size(); i-- > 1;)
        if (LevelOf(words[i - 1]) < LevelOf(words[i]))
            EncodeTreeState(words[i - 1], TreePart::NodeState, NodeState::Open);
}

} // namespace tessara
