#pragma once

#include "editors/fixededit/rows/CustomRowTree.h"

#include <map>

namespace tessara::fixededit {

/// Joins totals, given in row order, into trees. Rows are indexed, so no tree is searched.
class TForestBuilder {
public:
    explicit TForestBuilder(int rowCount) : m_rows(rowCount) {}

    void Add(std::unique_ptr<TCustomRowTree> total);
    void MoveInto(TCustomRowTree& root);

private:
    /// An item of a total.
    struct TPlace {
        TCustomRowTree* total = nullptr;
        int index = 0;
    };

    struct TRowState {
        /// The leaves that name the row.
        std::vector<TPlace> uses;
        /// Where the row's own total hangs; nowhere for a top-level tree.
        TPlace place;
        /// A row further up the same tree, or -1 at its top.
        int ancestor = -1;
    };

    void NoteUses(TCustomRowTree& total);
    TPlace FirstUse(int row) const;
    std::vector<int> PathTo(TPlace place) const;
    int TopOf(int row);
    void Hang(std::unique_ptr<TCustomRowTree> tree, TPlace place);
    void AbsorbTrees(TCustomRowTree& total);

    std::vector<TRowState> m_rows;
    std::map<int, std::unique_ptr<TCustomRowTree>> m_trees;
};

} // namespace tessara::fixededit
