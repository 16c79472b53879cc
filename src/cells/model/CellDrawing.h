#pragma once

#include "cells/model/Cell.h"
#include "cells/model/TextLayout.h"

#include <QBrush>
#include <QPen>

#include <memory>
#include <optional>
#include <unordered_map>

class QPainter;

/// The face of a leaf, for the screen and for paper. Everything is in the document's pixels: on
/// another device, scale the painter, and the lines break as they do on screen.
namespace tessara::cells {

/// Fills rectangles with the painter's pen off and its brush changed only when the colour does:
/// on a PDF page each change of the painter's state costs a restored graphics state, and a run
/// of fills of one colour then holds none. The painter gets its pen and brush back at the end.
class TFills {
public:
    explicit TFills(QPainter& painter);
    ~TFills();
    Q_DISABLE_COPY_MOVE(TFills)

    void Fill(const QRect& rect, const QColor& color);

private:
    QPainter& m_painter;
    QPen m_pen;
    QBrush m_brush;
};

/// Fills the inner rectangle with `color`, and draws the cell's picture over it. The fill goes
/// through `fills` when given.
void DrawCellBackground(QPainter& painter, const TCell& cell, const QRect& edges,
                        const QColor& color, TFills* fills = nullptr);

/// Texts laid out for a run of drawing, kept by what their layout depends on: a page repeats a
/// few texts in many cells, and laying a text out costs more than drawing it. Texts of several
/// runs are laid out each time.
class TLayouts {
public:
    /// With a glyph target, texts go to it as glyphs, and a plain line is laid out without
    /// QTextLayout where that looks the same.
    explicit TLayouts(TGlyphTarget* glyphs = nullptr);
    ~TLayouts();
    Q_DISABLE_COPY_MOVE(TLayouts)

    TGlyphTarget* Glyphs() const { return m_glyphs; }

    /// Valid until the next call.
    const TTextLayout& Get(const TRichText& text, const TCellFont& font, int lineLength,
                           const QColor& color);

private:
    struct TKey {
        QString Text;
        TCellFont Font;
        int LineLength;
        QColor Color;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& key) const;
    };
    TGlyphTarget* m_glyphs;
    std::unordered_map<TKey, std::unique_ptr<TTextLayout>, THash> m_plain;
    std::optional<TTextLayout> m_rich;
};

/// Draws the display text, unless it is hidden, and the double line of otDoubleLine. A valid
/// `color` replaces the colours of the fonts. The text is laid out through `layouts` when given.
void DrawCellText(QPainter& painter, TCell& cell, const QRect& edges, const QColor& color = {},
                  TLayouts* layouts = nullptr);

/// Solid borders are filled through `fills` when given.
void DrawCellBorders(QPainter& painter, const TCell& cell, const QRect& edges,
                     TFills* fills = nullptr);
/// The borders on a device in its own pixels: `edges` are the cell's edges mapped to it, and
/// `metrics` (ScaleBorderMetrics) give the widths and offsets there.
void DrawDeviceBorders(QPainter& painter, const TCell& cell, const QRect& edges,
                       const TBorderMetrics& metrics, TFills* fills = nullptr);

} // namespace tessara::cells
