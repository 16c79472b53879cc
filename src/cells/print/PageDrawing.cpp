#include "cells/print/PageDrawing.h"

#include "cells/model/CellDrawing.h"
#include "cells/model/CellRecords.h"

#include <QPainter>

namespace tessara::cells {

namespace {

/// A cell's edges in the pixels of the device. Neighbours share their edges, as in the document.
QRect DeviceEdges(const QRect& edges, double scaleX, double scaleY) {
    return {QPoint(qRound(edges.left() * scaleX), qRound(edges.top() * scaleY)),
            QPoint(qRound(edges.right() * scaleX), qRound(edges.bottom() * scaleY))};
}

} // namespace

void DrawPrintPage(QPainter& painter, const TPrintPage& page, const QRect& area, double scaleX,
                   double scaleY, TGlyphTarget* glyphs) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.translate(area.topLeft());
    painter.save();
    painter.scale(scaleX, scaleY);
    // Each leaf as its records show it.
    const auto forEachLeaf = [&page](const auto& draw) {
        std::vector<std::unique_ptr<TRecordPeek>> peeks;
        const auto leaveRows = [&] {
            while (!peeks.empty()) // the innermost first
                peeks.pop_back();
        };
        for (const TPrintItem& item : page.Items) {
            leaveRows();
            for (const auto& [cluster, row] : item.Rows)
                peeks.push_back(std::make_unique<TRecordPeek>(*cluster, row));
            draw(*item.Leaf, item.Edges);
        }
        leaveRows();
    };
    // Backgrounds, texts, and then borders: leaves meet only on their edges, where the borders
    // lie, so drawing in three runs shows what drawing leaf by leaf does, and the page changes
    // the painter's state only where the colour changes.
    {
        TFills fills(painter);
        forEachLeaf([&](TCell& leaf, const QRect& edges) {
            DrawCellBackground(painter, leaf, edges, leaf.Color(), &fills);
        });
    }
    TLayouts layouts(glyphs);
    forEachLeaf(
        [&](TCell& leaf, const QRect& edges) { DrawCellText(painter, leaf, edges, {}, &layouts); });
    painter.restore();
    // Borders go in whole pixels of the device, so that equal ones print equally wide.
    {
        const TBorderMetrics metrics = ScaleBorderMetrics(scaleX, scaleY);
        TFills fills(painter);
        forEachLeaf([&](TCell& leaf, const QRect& edges) {
            DrawDeviceBorders(painter, leaf, DeviceEdges(edges, scaleX, scaleY), metrics, &fills);
        });
    }
    painter.restore();
}

} // namespace tessara::cells
