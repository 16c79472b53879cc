#include "cells/model/CellStructure.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellLinks.h"
#include "cells/model/CellRecords.h"
#include "cells/model/RenameMap.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"

namespace tessara::cells {

namespace {

bool autoNaming = false;

/// Stores what is being typed, then makes the edits of a scope one update.
[[nodiscard]] TDocumentUpdate StructureUpdate(const TCell& cell) {
    cell.Document().CommitEdit();
    return TDocumentUpdate(cell);
}

TCell& NewChild(TCell& parent, int index, int position) {
    const TCellData& from = parent.Data();
    TCell& child = parent.InsertChild(
        index, std::make_unique<TCell>(TCellData{.Position = position,
                                                 .Orientation = Across(from.Orientation),
                                                 .OutType = from.OutType,
                                                 .OutLines = from.OutLines,
                                                 .VertAlignment = from.VertAlignment,
                                                 .HorzAlignment = from.HorzAlignment,
                                                 .Font = from.Font,
                                                 .Brush = from.Brush,
                                                 .Borders = from.Borders}));
    if (autoNaming && !parent.Name().isEmpty())
        parent.Root()->Names().Rename(child, MakeDerivedName(*parent.Root(), parent.Name()));
    return child;
}

void MakeFirstChild(TCell& leaf) {
    TCellData& child = NewChild(leaf, 0, 0).Data();
    child.Text = std::exchange(leaf.Data().Text, {});
    child.Format = leaf.Data().Format;
    child.RichRuns = leaf.Data().RichRuns;
    child.Formula = leaf.Formula();
    FreeHostedControl(leaf);
}

/// Everything but the cell's place, name, value and what ties it to other cells.
void CopyFormatTo(const TCell& source, TCell& target) {
    TCellData data = source.Data();
    data.Position = target.Position();
    data.Name = target.Name();
    data.Text = data.Title = data.ControlClass = QString();
    data.PickList.clear();
    data.LinkKind = lkNone;
    data.ClusterKind = ckNone;
    data.RowSize = 0;
    target.Data() = std::move(data);
}

void CopyStructureTo(const TCell& source, TCell& target, TRenameMap& renames) {
    CopyFormatTo(source, target);
    for (const auto& child : source.Children()) {
        TCell& copy = NewChild(target, target.CellCount(), child->Position());
        renames.AddRename(child->Name(), copy.Name());
        CopyStructureTo(*child, copy, renames);
    }
}

std::unique_ptr<TCell> Detach(TCell& cell) {
    cell.Document().NotifyLeaving(cell);
    return cell.Parent()->TakeChild(cell.SiblingIndex());
}

void TakeOverValue(TCellData& heir, const TCellData& leaf) {
    if (!leaf.Text.isEmpty())
        heir.Text = leaf.Text;
    if (!leaf.Formula.isEmpty())
        heir.Formula = leaf.Formula;
    if (!leaf.Format.isEmpty()) {
        heir.Format = leaf.Format;
        heir.RichRuns = leaf.RichRuns;
        heir.OutLines.setFlag(olRichText, leaf.OutLines.testFlag(olRichText));
    }
}

void TakeOverChildren(TCell& heir, TCell& cell) {
    for (auto& child : cell.TakeChildren())
        heir.InsertChild(heir.CellCount(), std::move(child));
    heir.Data().Orientation = cell.Orientation();
    if (cell.ClusterKind() == ckNone)
        return;
    heir.Data().ClusterKind = cell.ClusterKind();
    heir.Data().RowSize = cell.Data().RowSize;
    heir.Records = std::move(cell.Records);
    BindClusters(heir);
}

void AbsorbOnlyChild(TCell& parent) {
    TCell& child = *parent.FirstChild();
    if (child.IsLeaf())
        TakeOverValue(parent.Data(), child.Data());
    else
        TakeOverChildren(parent, child);
    Detach(child);
}

std::unique_ptr<TCell> UnlinkChild(TCell& cell) {
    TCell& parent = *cell.Parent();
    if (TCell* next = cell.NextSibling())
        next->Data().Position = cell.Position();
    auto removed = Detach(cell);
    if (parent.CellCount() == 1)
        AbsorbOnlyChild(parent);
    return removed;
}

/// Lists the names of cells that came from elsewhere. One that is in use is dropped, except that a
/// member of a cluster cannot do without a name and gets another.
void RegisterNewcomers(TCell& cell, TCluster* records) {
    TNameIndex& names = cell.Root()->Names();
    if (names.Find(cell.Name())) {
        const QString newName = records ? NameByPlace(cell) : QString();
        if (records)
            records->RenameMember(cell.Name(), newName);
        cell.Data().Name = newName;
    }
    names.Add(cell);
    for (const auto& child : cell.Children())
        RegisterNewcomers(*child, records ? records : cell.Records.TopCluster.get());
}

} // namespace

bool AutoNaming() {
    return autoNaming;
}

void SetAutoNaming(bool on) {
    autoNaming = on;
}

QString MakeDerivedName(TRoot& root, const QString& base) {
    for (int number = 0;; ++number) {
        const QString name = base + u'\\' + QString::number(number);
        if (!root.Names().Find(name))
            return name;
    }
}

TCell& SplitAt(TCell& cell, int position) {
    CheckNotMember(cell);
    if (position <= 0 || position > MaxCellExtent)
        throw Exception(u"Недопустимое смещение ячейки: %1"_s.arg(position));
    const auto update = StructureUpdate(cell);
    if (cell.IsLeaf())
        MakeFirstChild(cell);
    const auto& children = cell.Children();
    const auto after = std::ranges::upper_bound(children, position, {}, &TCell::Position);
    TCell& child = NewChild(cell, static_cast<int>(after - children.begin()), position);
    if (cell.ClusterKind() != ckNone)
        BindClusters(cell);
    cell.Changed();
    return child;
}

bool DivideInto(TCell& cell, int count) {
    CheckNotClustered(cell);
    if (count == cell.CellCount())
        return false;
    const auto update = StructureUpdate(cell);
    Clear(cell);
    const int extent = cell.Extent(cell.Orientation());
    if (count <= 1 || count > extent / MinCellExtent)
        return false;
    int step = RoundToInt(static_cast<double>(extent) / count);
    if (step * (count - 1) >= extent)
        step = extent / count;
    for (int part = 1; part < count; ++part)
        SplitAt(cell, step * part);
    return true;
}

void Clear(TCell& cell) {
    CheckNotClustered(cell);
    if (cell.IsLeaf())
        return;
    const auto update = StructureUpdate(cell);
    while (TCell* child = cell.LastChild())
        Detach(*child);
    cell.Changed();
}

TCell* InsertCellAfter(TCell& cell) {
    TCell* parent = cell.Parent();
    if (!parent || cell.ClusterOwner())
        return nullptr;
    const auto update = StructureUpdate(cell);
    const TCellOrientation axis = parent->Orientation();
    const int extent = cell.Extent(axis);
    const int parentExtent = parent->Extent(axis);
    ShiftChildren(*parent, cell.SiblingIndex() + 1, extent);
    TCell& copy = NewChild(*parent, cell.SiblingIndex() + 1, cell.Position() + extent);
    TRenameMap renames;
    CopyStructureTo(cell, copy, renames);
    copy.ForEach([&](TCell& inner) { renames.ApplyRenames(inner); });
    copy.Changed();
    parent->SetExtent(axis, parentExtent + extent);
    return &copy;
}

TCell* FindRowCell(TCell& cell) {
    if (!cell.IsLeaf())
        return nullptr;
    TCell* row = &cell;
    while (row->Parent() && row->Parent()->Orientation() == coHorizontal)
        row = row->Parent();
    return row->Parent() ? row : nullptr;
}

TCell* AddRow(TCell& cell) {
    TCell* row = FindRowCell(cell);
    if (!row || cell.Records.Cluster)
        return &cell;
    return &InsertCellAfter(*row)->FirstLeaf();
}

TCell* DeleteRow(TCell& cell) {
    TCell* row = FindRowCell(cell);
    if (!row || cell.Records.Cluster || row->Parent()->CellCount() <= 2)
        return &cell;
    TCell* neighbour = row->NextSibling() ? row->NextSibling() : row->PrevSibling();
    row->Delete(true);
    return &neighbour->FirstLeaf();
}

TRemoval Remove(TCell& cell, bool adjustNeighbour) {
    CheckNotMember(cell);
    TCell* parent = cell.Parent();
    if (!parent)
        return {nullptr, &cell};
    const auto update = StructureUpdate(cell);
    const TCellOrientation axis = parent->Orientation();
    TCell* neighbour = parent->CellCount() > 2 ? cell.NextSibling() : nullptr;
    TCell& shrinking = neighbour ? *neighbour : *parent;
    const int extent =
        neighbour ? neighbour->Extent(axis) : parent->Extent(axis) - cell.Extent(axis) - 1;
    auto removed = UnlinkChild(cell);
    parent->Changed();
    if (adjustNeighbour)
        shrinking.SetExtent(axis, extent);
    return {std::move(removed), neighbour ? neighbour : &parent->FirstLeaf()};
}

TCell& ReplaceChild(TCell& old, std::unique_ptr<TCell> replacement, QSize size) {
    CheckNotMember(old);
    const auto update = StructureUpdate(old);
    TCell& parent = *old.Parent();
    const int index = old.SiblingIndex();
    replacement->Data().Position = old.Position();
    // The old cell goes first: its names are free again, and its contents limit no size.
    Detach(old);
    TCell& cell = parent.InsertChild(index, std::move(replacement));
    RegisterNewcomers(cell, nullptr);
    BindClusters(cell);
    ResolvePendingCells(cell);
    cell.Changed();
    cell.SetWidth(size.width());
    cell.SetHeight(size.height());
    cell.Select();
    return cell;
}

} // namespace tessara::cells
