#include "cells/model/CellLayout.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellLinks.h"
#include "cells/model/CellMemory.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellValues.h"
#include "cells/model/TextLayout.h"

namespace tessara::cells {

namespace {

/// The text starts this far inside the content rectangle.
constexpr int TextIndent = 2;

/// What a cell has above and below its text, without thick borders.
constexpr int TextPadding = 3;

int Leading(const QRect& rect, TCellOrientation axis) {
    return axis == coVertical ? rect.top() : rect.left();
}

int Trailing(const QRect& rect, TCellOrientation axis) {
    return axis == coVertical ? rect.bottom() : rect.right();
}

/// The rectangle with other edges across an axis.
QRect Spanning(QRect rect, TCellOrientation axis, int leading, int trailing) {
    if (axis == coVertical)
        rect.setCoords(rect.left(), leading, rect.right(), trailing);
    else
        rect.setCoords(leading, rect.top(), trailing, rect.bottom());
    return rect;
}

bool RepeatsRows(const TCell& cell) {
    return cell.ClusterKind() != ckNone && cell.Data().RowSize > 0;
}

int Inset(const TCell& cell, TBorderSide side) {
    return cell.HasOutLine(OutLineOf(side)) ? std::max(0, cell.Borders()[side].Width - 1) : 0;
}

QSize TextExtent(TCell& cell, int lineLength) {
    TMeasurement& last = Made(cell.Memory().Measurement);
    TRichText text = GetDisplayText(cell);
    if (!last.Extent.isValid() || last.LineLength != lineLength || last.Text != text ||
        last.Font != cell.Font()) {
        const QSize extent = TTextLayout(text, cell.Font(), lineLength).Extent();
        last = {std::move(text), cell.Font(), lineLength, extent};
    }
    return last.Extent;
}

int AutoHeight(TCell& cell, const QRect& edges) {
    const int textHeight = cell.HasOutLine(olVerticalText)
                               ? TextExtent(cell, MaxCellExtent).width() + 1
                               : TextExtent(cell, TextRect(cell, edges).width()).height();
    return textHeight + TextPadding + Inset(cell, bsTop) + Inset(cell, bsBottom);
}

int Grow(TCell& cell, const QRect& edges, const QRect& area);

int GrowSideBySide(const TCell& cell, const QRect& row, const QRect& area) {
    int growth = 0;
    for (const auto& child : ChildrenWithin(cell, row, area))
        growth += Grow(*child, ChildEdges(*child, row.adjusted(0, 0, 0, growth)), area);
    return growth;
}

int GrowStacked(TCell& cell, const QRect& row, const QRect& area) {
    int growth = 0;
    int next = cell.CellCount();
    for (const auto& child : ChildrenWithin(cell, row, area)) {
        const int ownGrowth = Grow(*child, ChildEdges(*child, row), area);
        child->Data().Position += growth;
        growth += ownGrowth;
        next = child->SiblingIndex() + 1;
    }
    ShiftChildren(cell, next, growth);
    return growth;
}

/// Makes room inside the cell, and returns by how much the caller has to make it higher.
int Grow(TCell& cell, const QRect& edges, const QRect& area) {
    if (cell.IsLeaf()) {
        const bool automatic = cell.HasOutLine(olAutoSize);
        return automatic ? std::max(0, AutoHeight(cell, edges) - ExtentOf(edges, coVertical)) : 0;
    }
    KeepCurrentRowVisible(cell);
    int growth = 0;
    if (cell.ClusterKind() == ckDown)
        return growth;
    ForEachRow(cell, edges, area, [&](const QRect& rowEdges) {
        const QRect row = rowEdges.adjusted(0, 0, 0, growth);
        growth += cell.Orientation() == coVertical ? GrowStacked(cell, row, area)
                                                   : GrowSideBySide(cell, row, area);
    });
    return growth;
}

/// The position of the cell's trailing edge within its parent.
int EndPosition(const TCell& cell) {
    return cell.Position() + cell.Extent(cell.StackingAxis());
}

using THitTest = std::function<bool(const TCell&, const QRect& edges)>;

/// The first cell near `area` that passes the test. Cluster cells on the way note the row.
TCell* FindHit(TCell& cell, const QRect& edges, const QRect& area, const THitTest& hits,
               int TClusterState::*hitRow) {
    if (hits(cell, edges))
        return &cell;
    TCell* hit = nullptr;
    ForEachRow(cell, edges, area, [&](const QRect& row) {
        for (const auto& child : ChildrenWithin(cell, row, area)) {
            if (!hit && (hit = FindHit(*child, ChildEdges(*child, row), area, hits, hitRow)))
                cell.Records.*hitRow = cell.Records.LayoutRow;
        }
    });
    return hit;
}

} // namespace

int ExtentOf(const QRect& edges, TCellOrientation axis) {
    return Trailing(edges, axis) - Leading(edges, axis);
}

void ShiftChildren(TCell& cell, int from, int distance) {
    if (distance == 0)
        return;
    for (const auto& child : std::span(cell.Children()).subspan(from))
        child->Data().Position += distance;
}

QRect RowEdges(const TCell& cell, const QRect& edges) {
    if (!RepeatsRows(cell))
        return edges;
    const TCellOrientation axis = RecordAxis(cell);
    const int rowSize = cell.Data().RowSize;
    // Totals look at records far outside the cell.
    const auto offset =
        std::clamp<qint64>(qint64{cell.Records.LayoutRow} * rowSize, -MaxCellExtent, MaxCellExtent);
    const int leading = Leading(edges, axis) + static_cast<int>(offset);
    return Spanning(edges, axis, leading, leading + rowSize);
}

QRect ChildEdges(const TCell& child, const QRect& rowEdges) {
    const TCellOrientation axis = child.StackingAxis();
    const int origin = Leading(rowEdges, axis);
    const TCell* next = child.NextSibling();
    return Spanning(rowEdges, axis, origin + child.Position(),
                    next ? origin + next->Position() : Trailing(rowEdges, axis));
}

std::span<const std::unique_ptr<TCell>> ChildrenWithin(const TCell& cell, const QRect& rowEdges,
                                                       const QRect& area) {
    const TCellOrientation axis = cell.Orientation();
    const qint64 origin = Leading(rowEdges, axis);
    const auto position = [&](const auto& child) { return origin + child->Position(); };
    const auto& children = cell.Children();
    auto first = std::ranges::lower_bound(children, Leading(area, axis), {}, position);
    if (first != children.begin())
        --first;
    return {first,
            std::ranges::upper_bound(first, children.end(), Trailing(area, axis), {}, position)};
}

void ForEachRow(TCell& cell, const QRect& edges, const QRect& area,
                const std::function<void(const QRect& rowEdges)>& visit) {
    if (!RepeatsRows(cell))
        return visit(edges);
    const TCellOrientation axis = RecordAxis(cell);
    const int rowSize = cell.Data().RowSize;
    const auto rowAt = [&](qint64 coordinate) {
        const int lastRow = std::max(0, ExtentOf(edges, axis) / rowSize - 1);
        return std::clamp<qint64>((coordinate - Leading(edges, axis)) / rowSize, 0, lastRow);
    };
    const qint64 last = rowAt(Trailing(area, axis));
    for (qint64 row = rowAt(qint64{Leading(area, axis)} - 1); row <= last; ++row) {
        const TRecordPeek peek(cell, static_cast<int>(row));
        visit(RowEdges(cell, edges));
    }
}

QRect InnerRect(const QRect& edges) {
    return edges.adjusted(1, 1, -1, -1);
}

QRect ContentRect(const TCell& cell, const QRect& edges) {
    return InnerRect(edges).adjusted(Inset(cell, bsLeft), Inset(cell, bsTop), -Inset(cell, bsRight),
                                     -Inset(cell, bsBottom));
}

QRect TextRect(const TCell& cell, const QRect& edges) {
    return ContentRect(cell, edges).adjusted(TextIndent, TextIndent, -1, -1);
}

int GetMinSize(TCell& cell, TCellOrientation axis) {
    int size = cell.Root() == &cell ? MinRootExtent : 0;
    if (cell.IsLeaf()) {
        if (cell.HasOutLine(olAutoSize))
            size = std::max({size, MinCellExtent, axis == coVertical ? GetAutoHeight(cell) : 0});
    } else if (cell.Orientation() == axis) {
        size = std::max(size, cell.LastChild()->Position() + GetMinSize(*cell.LastChild(), axis));
    } else {
        for (const auto& child : cell.Children())
            size = std::max(size, GetMinSize(*child, axis));
    }
    return size;
}

int GetAutoHeight(TCell& cell) {
    return AutoHeight(cell, cell.Edges());
}

void AdjustAutoHeight(TCell& cell, bool exact) {
    if (!cell.HasOutLine(olAutoSize) || !cell.IsLeaf() || !cell.Root())
        return;
    const int height = GetAutoHeight(cell);
    if (exact || height > cell.Height())
        cell.SetHeight(height);
}

bool FitAutoHeights(TRoot& root, const QRect& area) {
    const int growth = Grow(root, root.Edges(), area);
    root.StoreEdges(root.Edges().adjusted(0, 0, 0, growth));
    return growth > 0;
}

bool MoveBoundary(TCell& cell, QPoint point) {
    TCell* previous = cell.PrevSibling();
    if (!previous)
        return false;
    const TCellOrientation axis = cell.StackingAxis();
    const int position =
        cell.Position() + Leading({point, point}, axis) - Leading(cell.Edges(), axis);
    if (position == cell.Position() ||
        position < previous->Position() + GetMinSize(*previous, axis) ||
        position > EndPosition(cell) - GetMinSize(cell, axis))
        return false;
    cell.Data().Position = position;
    if (TCell* follower = cell.LinkKind() == lkPosition ? LinkedCell(cell) : nullptr)
        SetPosition(*follower, position);
    cell.Changed(TCellChange::Bounds);
    return true;
}

void SetPosition(TCell& cell, int position) {
    TCell* previous = cell.PrevSibling();
    if (!previous)
        return;
    const auto needed = [&](TCell& of) {
        return of.IsLeaf() ? 0 : GetMinSize(of, cell.StackingAxis());
    };
    const int lowest = previous->Position() + needed(*previous);
    const int highest = EndPosition(cell) - needed(cell);
    if (lowest > highest)
        return;
    cell.Data().Position = std::clamp(position, lowest, highest);
    cell.Changed(TCellChange::Bounds);
}

TCell* CellAt(TCell& cell, QPoint point) {
    const auto holdsPoint = [point](const TCell& candidate, const QRect& edges) {
        const QRect inner = InnerRect(edges);
        return candidate.IsLeaf() && inner.isValid() && inner.contains(point);
    };
    return FindHit(cell, cell.Edges(), {point, point}, holdsPoint, &TClusterState::FocusRow);
}

TCell* BoundaryAt(TCell& cell, QPoint point) {
    const auto isGripped = [point](const TCell& candidate, const QRect& edges) {
        const TCellOrientation axis = candidate.StackingAxis();
        const int edge = Leading(edges, axis);
        return candidate.PrevSibling() &&
               Spanning(edges, axis, edge - GripDistance, edge + GripDistance).contains(point);
    };
    const QPoint reach(GripDistance, GripDistance);
    return FindHit(cell, cell.Edges(), {point - reach, point + reach}, isGripped,
                   &TClusterState::HitRow);
}

} // namespace tessara::cells
