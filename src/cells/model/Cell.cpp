#include "cells/model/Cell.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellLinks.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellStructure.h"
#include "cells/model/PictureFile.h"
#include "cells/model/Recall.h"
#include "platform/core/Errors.h"

#include <QPainter>

namespace tessara::cells {

namespace {

TCellOutLines ConsistentOutLines(TCellOutLines wanted, const TCell& cell) {
    const TCellOutLines added = wanted & ~cell.OutLines();
    if (added.testFlag(olAutoInc))
        wanted &= ~olDefault;
    else if (added.testFlag(olDefault))
        wanted &= ~olAutoInc;
    if (cell.ClusterOwner())
        wanted &= ~OutLinesBarredInClusters;
    if (wanted.testFlag(olRichText))
        wanted &= ~(olSingleLine | olPickList | olEllipsis);
    return wanted;
}

/// Pictures are stored without transparency.
QImage Opaque(const QImage& picture, const QColor& background) {
    if (!picture.hasAlphaChannel())
        return picture;
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(background);
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

/// Resizes the room that the children of `parent` share.
void SetRowExtent(TCell& parent, TCellOrientation axis, int extent) {
    if (parent.ClusterKind() != ckNone && RecordAxis(parent) == axis)
        parent.Data().RowSize = std::max(extent, GetMinSize(*parent.FirstChild(), axis));
    else
        parent.SetExtent(axis, extent);
}

} // namespace

TCell::TCell(TCellData data) : m_data(std::move(data)) {}

TCell::~TCell() = default;

template <typename T>
void TCell::Store(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    Changed();
}

void TCell::Changed(TCellChange change) {
    if (change == TCellChange::Content)
        ForgetValues();
    if (TCellDocument* document = FindDocument())
        document->NotifyCell(change);
}

TCellMemory& TCell::Memory() const {
    return Made(m_memory);
}

QString TCell::Format() const {
    return HasOutLine(olRichText) ? QString() : m_data.Format;
}

void TCell::SetName(const QString& name) {
    const QString cleaned = CleanCellName(name);
    if (cleaned == Name())
        return;
    CheckNotMember(*this);
    const TDocumentUpdate update(*this);
    if (TRoot* root = Root())
        root->Names().Rename(*this, cleaned);
    else
        m_data.Name = cleaned;
    Changed();
}

void TCell::SetFormula(const QString& formula) {
    Store(m_data.Formula, formula);
}

void TCell::SetFormat(const QString& format) {
    if (m_data.RichRuns.empty())
        Store(m_data.Format, format);
}

void TCell::SetOutType(TCellOutType type) {
    Store(m_data.OutType, type);
}

void TCell::SetAggregate(TCellAggregate aggregate) {
    Store(m_data.Aggregate, aggregate);
}

void TCell::SetMask(const QString& mask) {
    Store(m_data.Mask, mask);
}

void TCell::SetEditMask(const QString& mask) {
    Store(m_data.EditMask, mask);
}

void TCell::SetPickList(const QStringList& items) {
    Store(m_data.PickList, items);
}

void TCell::SetOrientation(TCellOrientation orientation) {
    Store(m_data.Orientation, orientation);
}

void TCell::SetOutLines(TCellOutLines outLines) {
    outLines = ConsistentOutLines(outLines, *this);
    if (!outLines.testFlag(olRichText))
        m_data.RichRuns.clear();
    Store(m_data.OutLines, outLines);
}

void TCell::IncludeOutLines(TCellOutLines outLines) {
    TCell::SetOutLines(OutLines() | outLines);
}

void TCell::ExcludeOutLines(TCellOutLines outLines) {
    TCell::SetOutLines(OutLines() & ~outLines);
}

void TCell::SetVertAlignment(TVertAlignment alignment) {
    Store(m_data.VertAlignment, alignment);
}

void TCell::SetHorzAlignment(THorzAlignment alignment) {
    Store(m_data.HorzAlignment, alignment);
}

void TCell::SetFont(const TCellFont& font) {
    EditFont([font](TCellFont& target) { target = font; });
}

void TCell::EditFont(const std::function<void(TCellFont&)>& edit) {
    TCellFont font = Font();
    edit(font);
    if (font == Font())
        return;
    // Rich text that has no font of its own follows the cell's.
    for (TRichRun& run : m_data.RichRuns) {
        if (run.Font == Font())
            run.Font = font;
    }
    Store(m_data.Font, font);
    AdjustAutoHeight(*this, true);
}

void TCell::SetColor(const QColor& color) {
    Store(m_data.Brush.Color, QColor(color.rgb()));
}

void TCell::SetPicture(const QImage& picture) {
    Store(m_data.Brush.Picture, Opaque(picture, Color()));
}

void TCell::LoadPicture(const QString& fileName) {
    if (!FileExists(fileName))
        return;
    SetPicture(ReadPictureFile(fileName));
}

void TCell::SetBorders(const TCellBorders& borders) {
    Store(m_data.Borders, borders);
}

void TCell::SetBorder(TBorderSide side, const TCellBorder& border) {
    Store(m_data.Borders[side], border);
}

void TCell::SetTag(int tag) {
    Store(m_data.Tag, tag);
}

void TCell::SetTab(const QString& tab) {
    Store(m_data.Tab, tab);
}

void TCell::SetTitle(const QString& title) {
    Store(m_data.Title, title);
}

void TCell::SetLink(const QString& link) {
    m_data.Link = link;
    ApplyLink(*this);
}

void TCell::SetLinkKind(TLinkKind kind) {
    m_data.LinkKind = kind;
    ApplyLink(*this);
}

void TCell::SetCellCount(int count) {
    DivideInto(*this, count);
}

TCell* TCell::Delete(bool adjustNeighbour) {
    return Remove(*this, adjustNeighbour).Next;
}

QRect TCell::Edges() const {
    const TCell* parent = Parent();
    return parent ? ChildEdges(*this, RowEdges(*parent, parent->Edges())) : QRect(0, 0, 1, 1);
}

int TCell::Extent(TCellOrientation axis) const {
    return ExtentOf(Edges(), axis);
}

void TCell::SetExtent(TCellOrientation axis, int extent) {
    const TCell* owner = ClusterOwner();
    if (!Parent() || !Root() || (owner && RecordAxis(*owner) == axis))
        return;
    const int rowExtent = ExtentOf(RowEdges(*Parent(), Parent()->Edges()), axis);
    const int growth = std::min(std::max(extent, GetMinSize(*this, axis)) - Extent(axis),
                                MaxCellExtent - Root()->Extent(axis));
    if (growth == 0)
        return;
    const TDocumentUpdate update(*this);
    if (StackingAxis() == axis)
        ShiftChildren(*Parent(), SiblingIndex() + 1, growth);
    SetRowExtent(*Parent(), axis, rowExtent + growth);
    Changed(TCellChange::Bounds);
}

TCellOrientation TCell::StackingAxis() const {
    return Parent() ? Parent()->Orientation() : Across(Orientation());
}

TSelectionState TCell::SelectionState() const {
    if (m_selectionState != ssNone || !Parent())
        return m_selectionState;
    const TSelectionState outer = Parent()->SelectionState();
    return outer == ssHighlighted || outer == ssFocused ? ssMarked : outer;
}

void TCell::Select() {
    Document().Selection().Select(this);
}

} // namespace tessara::cells
