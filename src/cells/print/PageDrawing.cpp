#include "cells/print/PageDrawing.h"

#include "cells/model/CellDrawing.h"
#include "cells/model/CellRecords.h"

#include <QPainter>

namespace tessara::cells {

void DrawPrintPage(QPainter& painter, const TPrintPage& page, const QRect& area, double scaleX,
                   double scaleY) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.translate(area.topLeft());
    painter.scale(scaleX, scaleY);
    std::vector<std::unique_ptr<TRecordPeek>> peeks;
    const auto leaveRows = [&] {
        while (!peeks.empty()) // the innermost first
            peeks.pop_back();
    };
    for (const TPrintItem& item : page.Items) {
        leaveRows();
        for (const auto& [cluster, row] : item.Rows)
            peeks.push_back(std::make_unique<TRecordPeek>(*cluster, row));
        TCell& leaf = *item.Leaf;
        DrawCellBackground(painter, leaf, item.Edges, leaf.Color());
        DrawCellText(painter, leaf, item.Edges);
        DrawCellBorders(painter, leaf, item.Edges);
    }
    leaveRows();
    painter.restore();
}

} // namespace tessara::cells
