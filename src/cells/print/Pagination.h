#pragma once

#include "cells/model/CellDocument.h"

#include <QRect>

#include <functional>

/// Lays a document's body out on pages, once for a whole print. Drawing a page afterwards costs
/// only what is on it.
namespace tessara::cells {

/// A leaf on a page. Its edges are in the document's pixels, measured from the top left corner of
/// the page's printable area; `Rows` are the rows of the cluster cells around it that it shows.
struct TPrintItem {
    TCell* Leaf = nullptr;
    QRect Edges;
    std::vector<std::pair<TCell*, int>> Rows;
};

struct TPrintPage {
    std::vector<TPrintItem> Items;
};

/// Where the body goes, in device pixels, and how many device pixels a document pixel takes.
struct TPageFrame {
    double ScaleX = 1;
    double ScaleY = 1;
    QRect FirstBody; ///< page 1 may use the header's area
    QRect Body;
    bool AutoSize = false; ///< leaves with olAutoSize first grow to their texts
};

/// Every leaf of the body cell goes on the first page where it fits whole, from the top; one
/// taller than a page is cut at its bottom. Cells with olDontPrint leave a gap, those with
/// olWholePrint move whole to the next page, a page breaker ends its page, and the cell that a
/// Title names repeats at the top of every later page of its table. A cell that never fits is
/// left out, and a page on which nothing fits ends the body. There is always one page.
/// Uses and leaves the cells' Printed marks. `laidOut` hears of each page (from 1) once it is
/// laid out.
std::vector<TPrintPage> Paginate(TCellDocument& document, const TPageFrame& frame,
                                 const std::function<void(int)>& laidOut = {});

/// The leaves of a header or footer cell, placed at the top of `area` (device pixels); those
/// that do not fit are left out.
TPrintPage PlaceBand(TCell& cell, const QRect& area, double scaleX, double scaleY);

} // namespace tessara::cells
