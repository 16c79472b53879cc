#include "cells/model/CellDrawing.h"

#include "cells/model/CellLayout.h"
#include "cells/model/CellValues.h"
#include "cells/model/TextLayout.h"

#include <QPainter>

namespace tessara::cells {

namespace {

/// A text that leaves less room than this gets no double line.
constexpr int MinDoubleLineLength = 6;

/// By TBorderStyle.
constexpr std::array PenStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine};

/// Strikes out the rest of the line after a text, as on a cheque.
void DrawDoubleLine(QPainter& painter, const QRect& rect, QSize extent) {
    extent += QSize(3, 3);
    if (rect.width() - extent.width() < MinDoubleLineLength)
        return;
    const int gap = extent.height() / 8;
    const int middle = rect.top() - 2 + extent.height() / 2;
    const int left = rect.left() + extent.width();
    for (const int y : {middle - gap, middle + gap})
        painter.fillRect(QRect(QPoint(left, y), QPoint(rect.right() - gap, y)), Qt::black);
}

void DrawText(QPainter& painter, const TCell& cell, const TTextLayout& layout, const QRect& rect,
              const TGlyphDrawer& glyphs) {
    THorzAlignment along = cell.HorzAlignment();
    TVertAlignment across = cell.VertAlignment();
    if (cell.HasOutLine(olVerticalText)) {
        // The alignments speak of the cell, and the text runs from its bottom upwards.
        along = std::array{haRight, haLeft, haCenter}[cell.VertAlignment()];
        across = std::array{vaTop, vaBottom, vaCenter}[cell.HorzAlignment()];
    }
    layout.Draw(painter, rect, along, across, glyphs);
    if (cell.OutType() == otDoubleLine)
        DrawDoubleLine(painter, rect, layout.Extent());
}

/// The pixels of a border: those of the edge, and inwards from it.
QRect BandOf(QRect edges, TBorderSide side, int width) {
    if (side == bsLeft)
        edges.setWidth(width);
    else if (side == bsRight)
        edges.setLeft(edges.right() - width + 1);
    else if (side == bsTop)
        edges.setHeight(width);
    else
        edges.setTop(edges.bottom() - width + 1);
    return edges;
}

void DrawBorder(QPainter& painter, const QRect& edges, TBorderSide side, const TCellBorder& border,
                TFills* fills) {
    if (border.Style == lsSolid && fills)
        return fills->Fill(BandOf(edges, side, border.Width), border.Color);
    const QRectF band = BandOf(edges, side, border.Width);
    if (border.Style == lsSolid)
        return painter.fillRect(band, border.Color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing); // so that a line covers whole pixels exactly
    painter.setPen(QPen(border.Color, border.Width, PenStyles[border.Style], Qt::FlatCap));
    const QPointF center = band.center();
    if (side == bsLeft || side == bsRight)
        painter.drawLine(QLineF(center.x(), band.top(), center.x(), band.bottom()));
    else
        painter.drawLine(QLineF(band.left(), center.y(), band.right(), center.y()));
    painter.restore();
}

/// A border in whole pixels of the device that `edges` is mapped to.
void DrawDeviceBorder(QPainter& painter, const QRect& edges, TBorderSide side,
                      const TCellBorder& border, const TBorderMetric& metric, TFills* fills) {
    const QRect band = BandOf(edges, side, std::max(1, metric.DeviceWidth));
    if (border.Style == lsSolid) {
        if (fills)
            return fills->Fill(band, border.Color);
        return painter.fillRect(band, border.Color);
    }
    // Along the band's middle, its ends moved by whole pixels where the sides meet.
    const bool upright = side == bsLeft || side == bsRight;
    const int start = metric.DeviceOffsets[0], end = metric.DeviceOffsets[1];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing); // so that a line covers whole pixels exactly
    painter.setPen(QPen(border.Color, upright ? band.width() : band.height(),
                        PenStyles[border.Style], Qt::FlatCap));
    const QRectF line = band;
    const QPointF center = line.center();
    if (upright)
        painter.drawLine(QLineF(center.x(), line.top() + end, center.x(), line.bottom() + start));
    else
        painter.drawLine(QLineF(line.left() + start, center.y(), line.right() + end, center.y()));
    painter.restore();
}

} // namespace

TFills::TFills(QPainter& painter)
    : m_painter(painter), m_pen(painter.pen()), m_brush(painter.brush()) {
    m_painter.setPen(Qt::NoPen);
}

TFills::~TFills() {
    m_painter.setPen(m_pen);
    m_painter.setBrush(m_brush);
}

void TFills::Fill(const QRect& rect, const QColor& color) {
    // QPainter fills a rectangle without a pen this way too, setting the brush for each one.
    if (m_painter.brush().style() != Qt::SolidPattern || m_painter.brush().color() != color)
        m_painter.setBrush(color);
    m_painter.drawRect(rect);
}

void DrawCellBackground(QPainter& painter, const TCell& cell, const QRect& edges,
                        const QColor& color, TFills* fills) {
    const QRect inner = InnerRect(edges);
    if (!inner.isValid())
        return;
    if (fills)
        fills->Fill(inner, color);
    else
        painter.fillRect(inner, color);
    const QImage& picture = cell.Picture();
    if (picture.isNull())
        return;
    if (cell.HasOutLine(olStretch))
        painter.drawImage(inner, picture);
    else
        painter.drawImage(inner.topLeft(), picture, QRect({}, inner.size()) & picture.rect());
}

TLayouts::TLayouts(TGlyphTarget* glyphs) : m_glyphs(glyphs) {}
TLayouts::~TLayouts() = default;

size_t TLayouts::THash::operator()(const TKey& key) const {
    return qHashMulti(0, key.Text, key.Font.Name, key.Font.Size, key.LineLength, key.Color.rgba());
}

const TTextLayout& TLayouts::Get(const TRichText& text, const TCellFont& font, int lineLength,
                                 const QColor& color) {
    if (!text.Runs.empty()) {
        m_rich.emplace(text, font, lineLength, color);
        return *m_rich;
    }
    /// Enough for the texts of a page; a document of ever other texts starts afresh now and then.
    constexpr size_t Capacity = 4096;
    TKey key{text.Text, font, lineLength, color};
    auto found = m_plain.find(key);
    if (found == m_plain.end()) {
        if (m_plain.size() >= Capacity)
            m_plain.clear();
        auto layout = std::make_unique<TTextLayout>(text, font, lineLength, color,
                                                    m_glyphs ? m_glyphs->Font(font) : nullptr);
        found = m_plain.emplace(std::move(key), std::move(layout)).first;
    }
    return *found->second;
}

void DrawCellText(QPainter& painter, TCell& cell, const QRect& edges, const QColor& color,
                  TLayouts* layouts) {
    QRect rect = TextRect(cell, edges);
    if (cell.HasOutLine(olHideText) || !rect.isValid())
        return;
    const TRichText text = GetDisplayText(cell);
    if (text.Text.isEmpty())
        return;
    const bool vertical = cell.HasOutLine(olVerticalText);
    if (vertical)
        rect = QRect(rect.topLeft(), rect.size().transposed());
    static const TGlyphDrawer none;
    const TGlyphDrawer& glyphs = layouts && layouts->Glyphs() ? layouts->Glyphs()->Draw : none;
    std::optional<TTextLayout> own;
    const TTextLayout& layout = layouts ? layouts->Get(text, cell.Font(), rect.width(), color)
                                        : own.emplace(text, cell.Font(), rect.width(), color);
    // Text that stays inside its room is drawn as it is: a clip costs a saved painter state for
    // every cell, which a printed page of thousands of cells carries in its file.
    const QSize extent = layout.Extent();
    if (!vertical && extent.width() <= rect.width() && extent.height() <= rect.height())
        return DrawText(painter, cell, layout, rect, glyphs);
    painter.save();
    painter.setClipRect(ContentRect(cell, edges), Qt::IntersectClip);
    if (vertical) {
        painter.translate(rect.left(), rect.top() + rect.width());
        painter.rotate(-90);
        rect = QRect({}, rect.size());
    }
    DrawText(painter, cell, layout, rect, glyphs);
    painter.restore();
}

void DrawCellBorders(QPainter& painter, const TCell& cell, const QRect& edges, TFills* fills) {
    for (const TBorderSide side : BorderSides) {
        const TCellBorder& border = cell.Borders()[side];
        if (cell.HasOutLine(OutLineOf(side)) && border.Width > 0)
            DrawBorder(painter, edges, side, border, fills);
    }
}

void DrawDeviceBorders(QPainter& painter, const TCell& cell, const QRect& edges,
                       const TBorderMetrics& metrics, TFills* fills) {
    for (const TBorderSide side : BorderSides) {
        const TCellBorder& border = cell.Borders()[side];
        if (!cell.HasOutLine(OutLineOf(side)) || border.Width < 1)
            continue;
        const int width = std::min(border.Width, MaxBorderWidth);
        DrawDeviceBorder(painter, edges, side, border, metrics[side][width - 1], fills);
    }
}

} // namespace tessara::cells
