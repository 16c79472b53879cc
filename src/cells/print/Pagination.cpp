#include "cells/print/Pagination.h"

#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace tessara::cells {

namespace {

/// Stands for "no cell is waiting" and for the bottom of an unbounded page.
constexpr int Unbounded = MaxCellExtent;

int Nearest(double value) {
    return static_cast<int>(std::lrint(value)); // halves go to the even neighbour
}

bool RepeatsDown(const TCell& cell) {
    return cell.ClusterKind() == ckDown && cell.Data().RowSize > 0;
}

/// The row of a cluster cell whose edges ForEachRow passed on.
int RowIndex(const TCell& cell, const QRect& edges, const QRect& rowEdges) {
    if (cell.ClusterKind() == ckNone || cell.Data().RowSize <= 0)
        return 0;
    const bool down = RecordAxis(cell) == coVertical;
    const int distance = down ? rowEdges.top() - edges.top() : rowEdges.left() - edges.left();
    return distance / cell.Data().RowSize;
}

/// The walk of one page at a time. A container is printed when all its children are; the count
/// of those that are not makes that question cheap.
class TPaginator {
public:
    TPaginator(TCellDocument& document, const TPageFrame& frame)
        : m_document(document), m_frame(frame), m_body(document.CellByName(document.BodyCell())) {}

    std::vector<TPrintPage> Run(const std::function<void(int)>& laidOut);

private:
    bool PrintBodyPage(const QRect& clip);
    void PrintCell(TCell& cell, const QRect& edges, const QRect& clip);
    void PrintContainer(TCell& cell, const QRect& edges, const QRect& clip);
    void PrintLeaf(TCell& cell, const QRect& edges, const QRect& clip);
    void PrintTitle(TCell& container, const QRect& clip);
    void Defer(TCell& cell, const QRect& edges, const QRect& mapped, const QRect& clip);
    /// Whether the first child beyond the page, or the next row of a cluster, waits.
    bool WaitsBeyond(TCell& cell, const QRect& row, const QRect& band, const QRect& clip);

    QRect Map(const QRect& edges, const QRect& clip, bool clamp) const;
    QRect Band(const QRect& clip) const;
    bool CountsAsPrinted(const TCell& cell) const;
    void SetPrinted(TCell& cell, bool printed);
    void MarkSubtree(TCell& cell, bool printed);
    void NoteStarted(TCell& leaf);

    TCellDocument& m_document;
    const TPageFrame& m_frame;
    TCell& m_body;

    int m_pageTop = 0;
    int m_nextTop = 0;
    int m_shift = 0; ///< how far the title rows have moved the body down so far
    bool m_breakPending = false;
    int m_printedCount = 0;
    bool m_inTitle = false;
    int m_titleTop = 0;
    TPrintPage* m_page = nullptr;
    std::vector<std::pair<TCell*, int>> m_rows;
    std::unordered_map<const TCell*, int> m_unprinted;
    std::unordered_set<const TCell*> m_started; ///< containers with a printed leaf
};

std::vector<TPrintPage> TPaginator::Run(const std::function<void(int)>& laidOut) {
    TRoot& root = m_document.Root();
    if (m_frame.AutoSize)
        FitAutoHeights(root, root.Edges());
    root.ForEach([](TCell& cell) { cell.Printed = true; });
    MarkSubtree(m_body, false);
    m_nextTop = m_body.Edges().top();

    std::vector<TPrintPage> pages;
    for (;;) { // ends: every page but the last prints a leaf that no other page prints
        TPrintPage page;
        m_page = &page;
        const bool done = PrintBodyPage(pages.empty() ? m_frame.FirstBody : m_frame.Body);
        if (m_printedCount > 0 || pages.empty()) {
            pages.push_back(std::move(page));
            if (laidOut)
                laidOut(static_cast<int>(pages.size()));
        }
        if (done)
            break;
    }
    m_page = nullptr;
    return pages;
}

bool TPaginator::PrintBodyPage(const QRect& clip) {
    m_breakPending = false;
    m_pageTop = m_nextTop;
    m_nextTop = Unbounded;
    m_printedCount = 0;
    PrintCell(m_body, m_body.Edges(), clip);
    return m_printedCount == 0 || m_body.Printed;
}

void TPaginator::PrintCell(TCell& cell, const QRect& edges, const QRect& clip) {
    if (m_breakPending || CountsAsPrinted(cell))
        return;
    if (cell.HasOutLine(olDontPrint))
        return MarkSubtree(cell, true);
    if (cell.IsLeaf())
        PrintLeaf(cell, edges, clip);
    else
        PrintContainer(cell, edges, clip);
    if (cell.HasOutLine(olPageBreaker) && cell.Printed) {
        m_breakPending = true;
        m_nextTop = edges.bottom() + m_shift;
    }
}

void TPaginator::PrintContainer(TCell& cell, const QRect& edges, const QRect& clip) {
    if (!cell.Title().isEmpty())
        PrintTitle(cell, clip);
    if (cell.HasOutLine(olWholePrint)) {
        const QRect mapped = Map(edges, clip, false);
        if (!clip.contains(mapped.topLeft()) || !clip.contains(mapped.bottomRight()))
            return Defer(cell, edges, mapped, clip);
    }
    const QRect band = Band(clip);
    bool waiting = false;
    ForEachRow(cell, edges, band, [&](const QRect& row) {
        if (m_breakPending)
            return;
        if (cell.ClusterKind() != ckNone)
            m_rows.emplace_back(&cell, RowIndex(cell, edges, row));
        for (const auto& child : ChildrenWithin(cell, row, band)) {
            if (m_breakPending)
                break;
            PrintCell(*child, ChildEdges(*child, row), clip);
        }
        waiting = WaitsBeyond(cell, row, band, clip) || waiting;
        if (cell.ClusterKind() != ckNone)
            m_rows.pop_back();
    });
    if (RepeatsDown(cell) && !m_breakPending) {
        const int rowSize = cell.Data().RowSize;
        const int lastRow = std::max(0, cell.Extent(coVertical) / rowSize - 1);
        const int nextRow = (band.bottom() - edges.top()) / rowSize + 1;
        if (nextRow <= lastRow) {
            waiting = true;
            m_nextTop = std::min(m_nextTop, edges.top() + nextRow * rowSize + m_shift);
        }
    }
    SetPrinted(cell, !waiting && m_unprinted[&cell] == 0);
}

bool TPaginator::WaitsBeyond(TCell& cell, const QRect& row, const QRect& band, const QRect& clip) {
    if (cell.Orientation() != coVertical || m_breakPending)
        return false;
    const auto within = ChildrenWithin(cell, row, band);
    if (within.empty() || within.back()->NextSibling() == nullptr)
        return false;
    // Cells that are not printed leave their gap without holding the page open.
    TCell* next = within.back()->NextSibling();
    while (next && next->HasOutLine(olDontPrint)) {
        if (!CountsAsPrinted(*next))
            PrintCell(*next, ChildEdges(*next, row), clip);
        next = next->NextSibling();
    }
    if (!next || CountsAsPrinted(*next))
        return false;
    const QRect nextEdges = ChildEdges(*next, row);
    m_nextTop = std::min(m_nextTop, nextEdges.top() + m_shift);
    return true;
}

void TPaginator::PrintLeaf(TCell& cell, const QRect& edges, const QRect& clip) {
    const QRect mapped = Map(edges, clip, true);
    if (!clip.contains(mapped.topLeft()) || !clip.contains(mapped.bottomRight()))
        return Defer(cell, edges, mapped, clip);
    const int offset = m_inTitle ? -m_titleTop : m_shift - m_pageTop;
    m_page->Items.push_back({&cell, edges.translated(0, offset), m_rows});
    SetPrinted(cell, true);
    ++m_printedCount;
    NoteStarted(cell);
}

void TPaginator::Defer(TCell& cell, const QRect& edges, const QRect& mapped, const QRect& clip) {
    const int top = edges.top() + m_shift;
    if (top < m_nextTop && mapped.bottom() > clip.bottom())
        m_nextTop = top;
    SetPrinted(cell, false);
}

void TPaginator::PrintTitle(TCell& container, const QRect& clip) {
    TCell* title = container.FindByTab(container.Title());
    if (!title || title == &container || m_inTitle || !m_started.contains(&container))
        return;
    const int pageTop = m_pageTop;
    const int nextTop = m_nextTop;
    const int printedCount = m_printedCount;
    const int shift = m_shift;
    const QRect titleEdges = title->Edges();
    m_pageTop = titleEdges.top() - Nearest(clip.top() / m_frame.ScaleY);
    m_shift = 0;
    m_inTitle = true;
    m_titleTop = titleEdges.top();
    MarkSubtree(*title, false);
    PrintCell(*title, titleEdges, QRect(QPoint(clip.left(), 0), QPoint(clip.right(), Unbounded)));
    MarkSubtree(*title, true);
    m_inTitle = false;
    m_pageTop = pageTop;
    m_nextTop = nextTop;
    m_printedCount = printedCount;
    m_shift = shift + title->Height();
}

QRect TPaginator::Map(const QRect& edges, const QRect& clip, bool clamp) const {
    const double top = edges.top() + m_shift - m_pageTop;
    const double bottom = edges.bottom() + m_shift - m_pageTop;
    const int l = Nearest(edges.left() * m_frame.ScaleX) + clip.left();
    const int r = Nearest(edges.right() * m_frame.ScaleX) + clip.left();
    const int t = Nearest(top * m_frame.ScaleY) + clip.top();
    int b = Nearest(bottom * m_frame.ScaleY) + clip.top();
    if (clamp && b - t > clip.bottom() - clip.top() && t >= clip.top() && t <= clip.bottom())
        b = clip.bottom(); // taller than a page: cut where the page ends
    return QRect(QPoint(l, t), QPoint(r, b));
}

/// The part of the document, before the title rows' shift, that the page can hold.
QRect TPaginator::Band(const QRect& clip) const {
    const qint64 height = std::min<qint64>(Unbounded, std::lrint(clip.height() / m_frame.ScaleY));
    const qint64 top = qint64{m_pageTop} - m_shift;
    const auto bottom = std::clamp<qint64>(top + height + 1, -Unbounded, Unbounded);
    return QRect(QPoint(-Unbounded, static_cast<int>(std::max<qint64>(top, -Unbounded))),
                 QPoint(Unbounded, static_cast<int>(bottom)));
}

/// The members of a cluster are laid out once for each row, so only the cluster cell around
/// them says whether they are done.
bool TPaginator::CountsAsPrinted(const TCell& cell) const {
    const TCell* outermost = nullptr;
    for (const TCell* owner = cell.ClusterOwner(); owner; owner = owner->ClusterOwner())
        outermost = owner;
    return outermost ? outermost->Printed : cell.Printed;
}

void TPaginator::SetPrinted(TCell& cell, bool printed) {
    if (cell.Printed == printed)
        return;
    cell.Printed = printed;
    if (const auto count = m_unprinted.find(cell.Parent()); count != m_unprinted.end())
        count->second += printed ? -1 : 1;
}

void TPaginator::MarkSubtree(TCell& cell, bool printed) {
    for (const auto& child : cell.Children()) {
        child->ForEach([&](TCell& inner) {
            inner.Printed = printed;
            if (!inner.IsLeaf())
                m_unprinted[&inner] = printed ? 0 : inner.CellCount();
        });
    }
    if (!cell.IsLeaf())
        m_unprinted[&cell] = printed ? 0 : cell.CellCount();
    SetPrinted(cell, printed);
}

void TPaginator::NoteStarted(TCell& leaf) {
    for (TCell* parent = leaf.Parent(); parent && m_started.insert(parent).second;
         parent = parent->Parent()) {
    }
}

void PlaceLeaves(TCell& cell, const QRect& edges, const QRect& area, double scaleX, double scaleY,
                 int top, std::vector<std::pair<TCell*, int>>& rows, TPrintPage& page) {
    if (cell.HasOutLine(olDontPrint))
        return;
    if (cell.IsLeaf()) {
        const QRect placed = edges.translated(0, -top);
        const QPoint bottomRight(Nearest(placed.right() * scaleX) + area.left(),
                                 Nearest(placed.top() * scaleY) + area.top());
        if (area.contains(bottomRight)) // a cell below the band's end is cut, one beside it not
            page.Items.push_back({&cell, placed, rows});
        return;
    }
    ForEachRow(cell, edges, QRect(QPoint(-Unbounded, -Unbounded), QPoint(Unbounded, Unbounded)),
               [&](const QRect& row) {
                   if (cell.ClusterKind() != ckNone)
                       rows.emplace_back(&cell, RowIndex(cell, edges, row));
                   for (const auto& child : cell.Children())
                       PlaceLeaves(*child, ChildEdges(*child, row), area, scaleX, scaleY, top, rows,
                                   page);
                   if (cell.ClusterKind() != ckNone)
                       rows.pop_back();
               });
}

} // namespace

std::vector<TPrintPage> Paginate(TCellDocument& document, const TPageFrame& frame,
                                 const std::function<void(int)>& laidOut) {
    return TPaginator(document, frame).Run(laidOut);
}

TPrintPage PlaceBand(TCell& cell, const QRect& area, double scaleX, double scaleY) {
    TPrintPage page;
    std::vector<std::pair<TCell*, int>> rows;
    const QRect edges = cell.Edges();
    PlaceLeaves(cell, edges, area, scaleX, scaleY, edges.top(), rows, page);
    return page;
}

} // namespace tessara::cells
