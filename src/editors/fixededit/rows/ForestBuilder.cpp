#include "editors/fixededit/rows/ForestBuilder.h"

namespace tessara::fixededit {

void TForestBuilder::Add(std::unique_ptr<TCustomRowTree> total) {
    TCustomRowTree& node = *total;
    NoteUses(node);
    if (m_rows[node.Row].uses.empty())
        m_trees[node.Row] = std::move(total);
    else
        Hang(std::move(total), FirstUse(node.Row));
    AbsorbTrees(node);
}

void TForestBuilder::MoveInto(TCustomRowTree& root) {
    for (auto& [row, tree] : std::exchange(m_trees, {}))
        root.Add(std::move(tree));
}

void TForestBuilder::NoteUses(TCustomRowTree& total) {
    QStringList repeated;
    for (int i = 0; i < total.Count(); ++i) {
        std::vector<TPlace>& uses = m_rows[total[i]->Row].uses;
        if (!uses.empty())
            repeated.append(QString::number(total[i]->Row));
        uses.push_back({&total, i});
    }
    if (!repeated.isEmpty()) {
        total.AddError(
            u"Строки %1 используются несколько раз в выражениях"_s.arg(repeated.join(u',')));
    }
}

/// The leaf that a depth-first walk of the forest meets first.
TForestBuilder::TPlace TForestBuilder::FirstUse(int row) const {
    const std::vector<TPlace>& uses = m_rows[row].uses;
    return *std::ranges::min_element(uses, {}, [this](TPlace use) { return PathTo(use); });
}

/// The top row of the tree, then the item indexes down to the place.
std::vector<int> TForestBuilder::PathTo(TPlace place) const {
    std::vector<int> path{place.index};
    while (m_rows[place.total->Row].place.total) {
        place = m_rows[place.total->Row].place;
        path.push_back(place.index);
    }
    path.push_back(place.total->Row);
    std::ranges::reverse(path);
    return path;
}

int TForestBuilder::TopOf(int row) {
    int top = row;
    while (m_rows[top].ancestor >= 0)
        top = m_rows[top].ancestor;
    while (row != top)
        row = std::exchange(m_rows[row].ancestor, top);
    return top;
}

void TForestBuilder::Hang(std::unique_ptr<TCustomRowTree> tree, TPlace place) {
    m_rows[tree->Row].place = place;
    m_rows[tree->Row].ancestor = place.total->Row;
    tree->Negative = (*place.total)[place.index]->Negative;
    place.total->Replace(place.index, std::move(tree));
}

void TForestBuilder::AbsorbTrees(TCustomRowTree& total) {
    const int top = TopOf(total.Row);
    bool cyclic = false;
    for (int i = 0; i < total.Count(); ++i) {
        const int row = total[i]->Row;
        if (row == top)
            cyclic = true;
        else if (auto tree = m_trees.extract(row))
            Hang(std::move(tree.mapped()), {&total, i});
    }
    if (cyclic)
        total.AddError(u"Циклическая ссылка"_s);
}

} // namespace tessara::fixededit
