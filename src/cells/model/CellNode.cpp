#include "cells/model/CellNode.h"

#include "cells/model/Root.h"
#include "platform/core/Errors.h"

namespace tessara::cells {

TCellNode::TCellNode() = default;
TCellNode::~TCellNode() = default;

TCell& TCellNode::Self() {
    return static_cast<TCell&>(*this);
}

TCell* TCellNode::PrevSibling() const {
    return m_parent ? m_parent->ChildAt(m_index - 1) : nullptr;
}

TCell* TCellNode::NextSibling() const {
    return m_parent ? m_parent->ChildAt(m_index + 1) : nullptr;
}

TCell* TCellNode::ChildAt(int index) const {
    return index >= 0 && index < CellCount() ? m_children[index].get() : nullptr;
}

TCell& TCellNode::CellByIndex(int index) const {
    if (TCell* child = ChildAt(index))
        return *child;
    throw Exception(u"Ячейка с индексом \"%1\" не найдена"_s.arg(index));
}

TCell* TCellNode::CellAtPath(std::span<const int> path) const {
    const TCellNode* parent = this;
    TCell* cell = nullptr;
    for (const int index : path) {
        parent = cell = parent->ChildAt(index);
        if (!cell)
            break;
    }
    return cell;
}

TCell& TCellNode::FirstLeaf() {
    return IsLeaf() ? Self() : FirstChild()->FirstLeaf();
}

TCell& TCellNode::NextLeaf(bool forward) {
    if (!m_parent)
        return Self();
    const int count = m_parent->CellCount();
    return m_parent->ChildAt((m_index + (forward ? 1 : count - 1)) % count)->FirstLeaf();
}

bool TCellNode::Contains(const TCellNode& other) const {
    const TCellNode* cell = &other;
    while (cell && cell != this)
        cell = cell->m_parent;
    return cell != nullptr;
}

void TCellNode::ForEach(const std::function<void(TCell&)>& visit) {
    visit(Self());
    for (const auto& child : m_children)
        child->ForEach(visit);
}

TCell* TCellNode::FindFirst(const std::function<bool(TCell&)>& matches) {
    if (matches(Self()))
        return &Self();
    for (const auto& child : m_children) {
        if (TCell* found = child->FindFirst(matches))
            return found;
    }
    return nullptr;
}

TCell* TCellNode::FindByTab(QStringView tab) {
    return FindFirst([tab](const TCell& cell) { return SameText(cell.Tab(), tab); });
}

TCell& TCellNode::CellByTab(QStringView tab) {
    if (TCell* cell = FindByTab(tab))
        return *cell;
    throw Exception(u"Ячейка с закладкой \"%1\" не найдена"_s.arg(tab));
}

TRoot* TCellNode::Root() const {
    const TCellNode* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top->AsRoot();
}

TCellDocument* TCellNode::FindDocument() const {
    const TRoot* root = Root();
    return root ? root->m_document : nullptr;
}

TCellDocument& TCellNode::Document() const {
    if (TCellDocument* document = FindDocument())
        return *document;
    throw Exception(u"Owner not Found"_s);
}

TCell& TCellNode::InsertChild(int index, std::unique_ptr<TCell> child) {
    child->m_parent = &Self();
    m_children.insert(m_children.begin() + index, std::move(child));
    Renumber(index);
    return *m_children[index];
}

std::unique_ptr<TCell> TCellNode::TakeChild(int index) {
    auto child = std::move(m_children[index]);
    m_children.erase(m_children.begin() + index);
    Renumber(index);
    child->m_parent = nullptr;
    child->m_index = 0;
    return child;
}

TCellNode::TChildren TCellNode::TakeChildren() {
    for (const auto& child : m_children)
        child->m_parent = nullptr;
    return std::exchange(m_children, {});
}

void TCellNode::Renumber(int from) {
    for (int index = from; index < CellCount(); ++index)
        m_children[index]->m_index = index;
}

} // namespace tessara::cells
