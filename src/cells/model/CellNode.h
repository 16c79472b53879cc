#pragma once

#include <QStringView>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace tessara::cells {

class TCell;
class TCellDocument;
class TRoot;

/// A cell's place in its tree. A parent owns its children; it has none or at least two.
class TCellNode {
public:
    using TChildren = std::vector<std::unique_ptr<TCell>>;

    TCellNode(const TCellNode&) = delete;
    TCellNode& operator=(const TCellNode&) = delete;

    TCell* Parent() const { return m_parent; }
    int SiblingIndex() const { return m_index; }
    TCell* PrevSibling() const;
    TCell* NextSibling() const;

    const TChildren& Children() const { return m_children; }
    int CellCount() const { return static_cast<int>(m_children.size()); }
    bool IsLeaf() const { return m_children.empty(); }
    TCell* FirstChild() const { return ChildAt(0); }
    TCell* LastChild() const { return ChildAt(CellCount() - 1); }

    /// Null when out of range.
    TCell* ChildAt(int index) const;

    /// Like ChildAt, but raises when there is none.
    TCell& CellByIndex(int index) const;

    /// Follows child indexes downwards. Null for an empty path and for one that leads nowhere.
    TCell* CellAtPath(std::span<const int> path) const;

    TCell& FirstLeaf();

    /// The first leaf of the next or previous sibling, going round within the parent.
    TCell& NextLeaf(bool forward);

    /// Whether `other` is this cell or lies inside it.
    bool Contains(const TCellNode& other) const;

    /// Visits this cell, then everything inside it in document order.
    void ForEach(const std::function<void(TCell&)>& visit);
    TCell* FindFirst(const std::function<bool(TCell&)>& matches);

    /// The first cell, this one included, with that bookmark in any letter case.
    TCell* FindByTab(QStringView tab);

    /// Like FindByTab, but raises when there is none.
    TCell& CellByTab(QStringView tab);

    /// Null for a cell that has left its tree.
    TRoot* Root() const;
    TCellDocument* FindDocument() const;

    /// Raises for a cell outside every document.
    TCellDocument& Document() const;

    /// These three only relink. CellStructure.h has the edits that keep a document whole.
    TCell& InsertChild(int index, std::unique_ptr<TCell> child);
    std::unique_ptr<TCell> TakeChild(int index);
    TChildren TakeChildren();

protected:
    TCellNode();
    virtual ~TCellNode();

    virtual TRoot* AsRoot() const { return nullptr; }

private:
    TCell& Self();
    void Renumber(int from);

    TCell* m_parent = nullptr;
    int m_index = 0;
    TChildren m_children;
};

} // namespace tessara::cells
