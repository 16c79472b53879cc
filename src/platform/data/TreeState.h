#pragma once

#include <QtGlobal>

#include <span>

/// The packed tree state of one row of a flat table that a grid shows as a tree. A node is
/// followed by the rows below it, each at a greater level, up to the next row whose level is not
/// greater.
namespace tessara {

/// Parts of the word. Their bits: 0-7, 8-15, 16-17, 20-25, 18-19, 26-31.
namespace TreePart {
enum : quint8 { NodeState = 0, Flags = 1, Visible = 2, Level = 3, NodeMarker = 4, Spare = 5 };
}

namespace NodeState {
enum : quint8 { None = 0, Closed = 1, Open = 2, Leaf = 3 };
}

inline constexpr int MaxTreeLevel = 63;

/// Part numbers count modulo 128; one above 5 reads as 0.
quint8 DecodeTreeState(quint32 word, quint8 part);
/// Writes nothing for a part above 5. The value is not cut to the part's width.
void EncodeTreeState(quint32& word, quint8 part, quint8 value);
/// Whether any of the row flags 0-2 is set.
bool IsGroupRowState(quint32 word);

class TField;

/// The same on the integer field of a data set's current record; the data set must be in a
/// state that allows writing for SetTreeState.
quint8 GetTreeState(const TField& field, quint8 part);
void SetTreeState(TField& field, quint8 part, quint8 value);
bool IsGroupRow(const TField& field);

/// A visible leaf at `level`, taking part in the tree; deeper levels are stored as the deepest.
quint32 MakeTreeState(int level, quint8 nodeState = NodeState::Leaf);

/// Opens or closes the node at `row` and shows or hides the rows below it. Closed sub-branches
/// stay hidden when their parent opens; opening a node whose only node child is closed opens
/// that child too, and so on down the chain.
void ToggleTreeNode(std::span<quint32> words, int row, bool open);

/// What a tree column calls when the user changes a node: 1 closes, 2 opens, and any other state
/// is only written.
void SetNodeState(std::span<quint32> words, int row, quint8 state);

// The same walk over the stored values of an integer field, in the data set's index order and
// hidden records included: `position` counts in that order. Neither the cursor nor the record
// filter takes part, no event is raised, and nothing is allocated.

quint8 GetSectorTreeState(const TField& field, int position, quint8 part);
void SetSectorTreeState(TField& field, int position, quint8 part, quint8 value);
void ToggleTreeNode(TField& field, int position, bool open);
/// Opens or closes the node of the data set's current record and shows the new visibility
/// through the data set's filter; any state other than 1 and 2 is only written, with
/// SetTreeState.
void SetNodeState(TField& field, quint8 state);

/// Marks every row above a deeper one as an open node.
void MarkOpenNodes(std::span<quint32> words);

} // namespace tessara
