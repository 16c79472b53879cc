#pragma once

#include "cells/model/CellData.h"
#include "cells/model/CellNode.h"
#include "cells/model/Cluster.h"

#include <QRect>

namespace tessara::cells {

struct TCellMemory;

/// How a cell takes part in a data cluster; see CellRecords.h.
struct TClusterState {
    TCell* ClusterOwner = nullptr;        ///< for a member: the nearest cluster cell around it
    TCluster* Cluster = nullptr;          ///< the records of a cluster cell, the column of a member
    std::unique_ptr<TCluster> TopCluster; ///< Cluster, for a cluster cell that is no member

    int TopRecord = 0;  ///< the record in the first row
    int CurrentRow = 0; ///< the row of the current record
    int LayoutRow = 0;  ///< the row that the members' coordinates are given for
    int FocusRow = 0;   ///< the row that the last CellAt hit
    int HitRow = 0;     ///< the row that the last BoundaryAt hit
    bool AtBof = false;
    bool AtEof = false;
};

/// A rectangle that shows a value or is divided into children. Every setter tells the document.
///
/// What can be done with cells is grouped by subject: CellValues.h, CellPaths.h, CellStructure.h,
/// CellLayout.h, CellRecords.h, CellLinks.h, CellDrawing.h, CellStream.h. The virtual setters are
/// those that TMarkedCell passes on to every marked cell.
class TCell : public TCellNode {
public:
    explicit TCell(TCellData data = {});
    ~TCell() override;

    const QString& Name() const { return m_data.Name; }
    const QString& Formula() const { return m_data.Formula; }
    /// Empty for a rich-text cell.
    QString Format() const;
    TCellOutType OutType() const { return m_data.OutType; }
    TCellAggregate Aggregate() const { return m_data.Aggregate; }
    const QString& Mask() const { return m_data.Mask; }
    const QString& EditMask() const { return m_data.EditMask; }
    const QStringList& PickList() const { return m_data.PickList; }
    TCellOrientation Orientation() const { return m_data.Orientation; }
    TCellOutLines OutLines() const { return m_data.OutLines; }
    bool HasOutLine(TCellOutLine item) const { return m_data.OutLines.testFlag(item); }
    TVertAlignment VertAlignment() const { return m_data.VertAlignment; }
    THorzAlignment HorzAlignment() const { return m_data.HorzAlignment; }
    const TCellFont& Font() const { return m_data.Font; }
    QColor Color() const { return m_data.Brush.Color; }
    const QImage& Picture() const { return m_data.Brush.Picture; }
    const TCellBorders& Borders() const { return m_data.Borders; }
    int Tag() const { return m_data.Tag; }
    const QString& Tab() const { return m_data.Tab; }
    const QString& Title() const { return m_data.Title; }
    const QString& Link() const { return m_data.Link; }
    TLinkKind LinkKind() const { return m_data.LinkKind; }
    TClusterKind ClusterKind() const { return m_data.ClusterKind; }
    TCell* ClusterOwner() const { return Records.ClusterOwner; }

    /// Replaces the characters that formulas use with "_". Raises for a name in use and for a
    /// member of a cluster.
    virtual void SetName(const QString& name);
    virtual void SetFormula(const QString& formula);
    /// Ignored while the cell holds rich text.
    virtual void SetFormat(const QString& format);
    virtual void SetOutType(TCellOutType type);
    void SetAggregate(TCellAggregate aggregate);
    void SetMask(const QString& mask);
    void SetEditMask(const QString& mask);
    void SetPickList(const QStringList& items);
    virtual void SetOrientation(TCellOrientation orientation);
    /// Drops the attributes that exclude each other or that a member of a cluster cannot have.
    virtual void SetOutLines(TCellOutLines outLines);
    virtual void IncludeOutLines(TCellOutLines outLines);
    virtual void ExcludeOutLines(TCellOutLines outLines);
    virtual void SetVertAlignment(TVertAlignment alignment);
    virtual void SetHorzAlignment(THorzAlignment alignment);
    void SetFont(const TCellFont& font);
    /// Changes some attributes of the font; of marked cells, each keeps its others.
    virtual void EditFont(const std::function<void(TCellFont&)>& edit);
    virtual void SetColor(const QColor& color);
    /// A null image removes the picture.
    void SetPicture(const QImage& picture);
    /// Ignores a missing file; raises for one that is no picture.
    void LoadPicture(const QString& fileName);
    void SetBorders(const TCellBorders& borders);
    void SetBorder(TBorderSide side, const TCellBorder& border);
    virtual void SetTag(int tag);
    void SetTab(const QString& tab);
    void SetTitle(const QString& title);
    virtual void SetLink(const QString& link);
    virtual void SetLinkKind(TLinkKind kind);

    /// Replaces the children with equal parts; see DivideInto. Raises in and for a cluster.
    virtual void SetCellCount(int count);
    /// Removes and frees the cell, and returns the one to select; see Remove.
    virtual TCell* Delete(bool adjustNeighbour);

    /// The four edges in the document's pixels, whatever a view has scrolled to. Neighbours share
    /// an edge, so Width and Height are one less than the rectangle's.
    virtual QRect Edges() const;
    int Position() const { return m_data.Position; }
    int Width() const { return Extent(coHorizontal); }
    int Height() const { return Extent(coVertical); }
    int Extent(TCellOrientation axis) const;
    void SetWidth(int width) { SetExtent(coHorizontal, width); }
    void SetHeight(int height) { SetExtent(coVertical, height); }
    /// Later siblings move and the parents follow. Never goes below GetMinSize.
    virtual void SetExtent(TCellOrientation axis, int extent);

    /// The axis along which the cell and its siblings follow each other.
    TCellOrientation StackingAxis() const;
    bool StackedVertically() const { return StackingAxis() == coVertical; }

    /// A cell without a state of its own takes it from the cells around it.
    TSelectionState SelectionState() const;
    void SetSelectionState(TSelectionState state) { m_selectionState = state; }
    void Select();

    /// The stored fields. Whoever writes them directly calls Changed afterwards.
    const TCellData& Data() const { return m_data; }
    TCellData& Data() { return m_data; }
    void Changed(TCellChange change = TCellChange::Content);

    /// What has been computed for the cell; private to this library.
    TCellMemory& Memory() const;

    TClusterState Records;
    bool HostsLinkedScrollBar = false; ///< see CellLinks.h
    bool TreeExpanded = false;         ///< its node in the inspector's structure tree
    bool Printed = false;              ///< in the current print pass

private:
    template <typename T>
    void Store(T& field, const T& value);

    TCellData m_data;
    TSelectionState m_selectionState = ssNone;
    mutable std::unique_ptr<TCellMemory> m_memory;
};

} // namespace tessara::cells
