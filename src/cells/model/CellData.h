#pragma once

#include "cells/model/CellBorder.h"
#include "cells/model/CellFont.h"
#include "cells/model/CellTypes.h"

#include <QImage>

namespace tessara::cells {

struct TCellBrush {
    QColor Color = Qt::white;
    int Style = 0; ///< kept for the file; backgrounds are painted solid, which is style 0
    QImage Picture;

    bool operator==(const TCellBrush&) const = default;
};

/// What a file keeps of one cell, apart from its children and its records.
struct TCellData {
    /// The offset of the leading edge from the parent's, along the parent's orientation.
    int Position = 0;
    TCellOrientation Orientation = coHorizontal;

    QString Name;
    QString Text; ///< the stored value
    QString Formula;
    QString Format;     ///< a pattern with <names>; with RichRuns, the text that they cover
    TRichRuns RichRuns; ///< only with olRichText
    TCellOutType OutType = otNone;
    TCellAggregate Aggregate = agNone;
    QString Mask;
    QString EditMask;
    QStringList PickList;

    TCellOutLines OutLines = olLeft | olRight | olTop | olBottom | olStretch;
    TVertAlignment VertAlignment = vaTop;
    THorzAlignment HorzAlignment = haLeft;
    TCellFont Font;
    TCellBrush Brush;
    TCellBorders Borders;

    int Tag = 0;
    QString Tab;   ///< a bookmark; unlike a name it need not be unique
    QString Title; ///< the Tab of the cell inside that is repeated on every printed page
    QString ControlClass;
    QString Link;
    TLinkKind LinkKind = lkNone;

    TClusterKind ClusterKind = ckNone;
    int RowSize = 0; ///< the extent of one record of a cluster cell

    bool operator==(const TCellData&) const = default;
};

} // namespace tessara::cells
