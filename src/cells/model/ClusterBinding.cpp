#include "cells/model/ClusterBinding.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellPaths.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellStructure.h"
#include "platform/core/Errors.h"

namespace tessara::cells {

namespace {

[[noreturn]] void RefuseStructureChange() {
    throw Exception(u"Невозможно изменить структуру ячейки, так как она входит в кластер данных"_s);
}

void BindMember(TCell& member, TCell& owner, TCluster& table) {
    if (member.Name().isEmpty())
        member.Root()->Names().Rename(member, NameByPlace(member));
    TClusterState& records = member.Records;
    records.ClusterOwner = &owner;
    records.Cluster = records.TopCluster
                          ? &table.AddChild(member.Name(), std::move(records.TopCluster))
                          : &table.ChildCluster(member.Name());
    member.Data().OutLines &= ~OutLinesBarredInClusters;
    member.Data().RichRuns.clear();
}

void BindMembers(const TCell& parent, TCell& owner, TCluster& table) {
    for (const auto& child : parent.Children()) {
        BindMember(*child, owner, table);
        TCluster& column = *child->Records.Cluster;
        if (child->ClusterKind() != ckNone)
            BindMembers(*child, *child, column);
        else // a cell that once was a nested cluster cell still holds the values inside it
            BindMembers(*child, owner, column.Children().empty() ? table : column);
    }
}

TCell& OutermostCluster(TCell& cell) {
    return cell.ClusterOwner() ? OutermostCluster(*cell.ClusterOwner()) : cell;
}

void MakeCluster(TCell& cell, TClusterKind kind) {
    const int rowSize = cell.Extent(kind == ckDown ? coVertical : coHorizontal);
    if (rowSize <= 0)
        return;
    cell.Data().RowSize = rowSize;
    cell.Data().ClusterKind = kind;
}

void DissolveCluster(TCell& cell) {
    cell.SetExtent(RecordAxis(cell), cell.Data().RowSize);
    cell.Data().RowSize = 0;
    cell.Data().ClusterKind = ckNone;
    if (!cell.ClusterOwner())
        cell.ForEach([](TCell& inner) { inner.Records = {}; });
}

} // namespace

void SetClusterKind(TCell& cell, TClusterKind kind) {
    if (kind == cell.ClusterKind())
        return;
    cell.Document().CommitEdit();
    const TDocumentUpdate update(cell);
    cell.Records.TopRecord = 0;
    GotoRecord(cell, 0);
    if (kind == ckNone)
        DissolveCluster(cell);
    else if (cell.ClusterKind() == ckNone)
        MakeCluster(cell, kind);
    BindClusters(OutermostCluster(cell));
    cell.Changed();
}

void BindClusters(TCell& cell) {
    if (cell.ClusterKind() == ckNone) {
        for (const auto& child : cell.Children())
            BindClusters(*child);
        return;
    }
    TClusterState& records = cell.Records;
    if (!records.TopCluster)
        records.TopCluster = std::make_unique<TCluster>();
    records.Cluster = records.TopCluster.get();
    BindMembers(cell, cell, *records.Cluster);
}

QString NameByPlace(const TCell& cell) {
    TRoot& root = *cell.Root();
    const QString path = GetCellPath(cell);
    return root.Names().Find(path) ? MakeDerivedName(root, path) : path;
}

void CheckNotMember(const TCell& cell) {
    if (cell.ClusterOwner())
        RefuseStructureChange();
}

void CheckNotClustered(const TCell& cell) {
    if (cell.Records.Cluster)
        RefuseStructureChange();
}

} // namespace tessara::cells
