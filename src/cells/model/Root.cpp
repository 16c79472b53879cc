#include "cells/model/Root.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellStructure.h"
#include "cells/model/GlobalContainer.h"
#include "platform/core/Text.h"

namespace tessara::cells {

TRoot::TRoot()
    : TCell({.Orientation = coVertical, .Name = u"Root"_s}),
      m_edges(QPoint(0, 0), QPoint(300, 200)) {}

void TRoot::SetName(const QString& name) {
    const QString requested = CleanCellName(name);
    const QString unique = GlobalContainer().MakeUniqueName(requested, m_document);
    TCell::SetName(unique);
    if (unique != requested)
        m_requestedName = requested;
}

void TRoot::TakeUniqueName(const QString& requested) {
    m_requestedName = CleanCellName(requested);
    Data().Name = GlobalContainer().MakeUniqueName(m_requestedName, m_document);
}

void TRoot::SetExtent(TCellOrientation axis, int extent) {
    extent = std::min(std::max(extent, GetMinSize(*this, axis)), MaxCellExtent);
    if (extent == Extent(axis))
        return;
    if (axis == coVertical)
        m_edges.setBottom(m_edges.top() + extent);
    else
        m_edges.setRight(m_edges.left() + extent);
    Changed(TCellChange::Bounds);
}

void TRoot::SetBounds(const QRect& edges) {
    const TDocumentUpdate update(*this);
    m_edges.moveTo(std::clamp(edges.left(), 0, MaxCellExtent),
                   std::clamp(edges.top(), 0, MaxCellExtent));
    SetWidth(edges.right() - m_edges.left());
    SetHeight(edges.bottom() - m_edges.top());
    Changed(TCellChange::Bounds);
}

void TRoot::Reset() {
    const TDocumentUpdate update(*this);
    SetClusterKind(*this, ckNone);
    Clear(*this);
    Data().Text.clear();
    Data().Format.clear();
    Data().RichRuns.clear();
    Data().Formula.clear();
    Changed();
}

} // namespace tessara::cells
