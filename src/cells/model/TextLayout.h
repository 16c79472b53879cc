#pragma once

#include "cells/model/CellFont.h"
#include "cells/model/CellTypes.h"
#include "platform/glyphs/PlainFont.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace tessara::cells {

/// Draws glyphs for a device that takes them whole, with the painter's pen: at `origin` in the
/// painter's coordinates, showing `text`.
using TGlyphDrawer = std::function<void(QPainter& painter, const QPointF& origin,
                                        const QGlyphRun& glyphs, QStringView text)>;

/// Lays a plain line out without QTextLayout where that looks the same.
using glyphs::TPlainFont;

/// Where texts go as glyphs, with the fonts that lay plain lines out for it. Kept for a whole
/// output, each font learns its pairs once.
class TGlyphTarget {
public:
    explicit TGlyphTarget(TGlyphDrawer draw) : Draw(std::move(draw)) {}

    TGlyphDrawer Draw;
    TPlainFont* Font(const TCellFont& font);

private:
    std::vector<std::pair<TCellFont, std::unique_ptr<TPlainFont>>> m_fonts;
};

/// A text with its runs, broken into lines. A word longer than a line is broken too.
class TTextLayout {
public:
    /// A valid `color` replaces the colours of the fonts. With `plain`, the font of a text
    /// without runs, a single line is laid out without QTextLayout where that looks the same;
    /// such a layout is drawn only through a glyph drawer.
    TTextLayout(const TRichText& text, const TCellFont& font, int lineLength,
                const QColor& color = {}, TPlainFont* plain = nullptr);

    /// The longest line by the height of all lines.
    QSize Extent() const { return m_extent; }

    /// A text higher than the rectangle starts at its top, whatever the alignment. With `glyphs`
    /// the glyphs go to it rather than to the painter.
    void Draw(QPainter& painter, const QRect& rect, THorzAlignment horz, TVertAlignment vert,
              const TGlyphDrawer& glyphs = {}) const;

private:
    void BreakLines(int lineLength);
    void DrawLine(QPainter& painter, const QTextLine& line, const QPointF& origin,
                  const TGlyphDrawer& glyphs) const;

    std::optional<QTextLayout> m_layout;
    std::optional<QGlyphRun> m_plain; ///< the one line laid out without QTextLayout
    QString m_plainText;
    qreal m_plainWidth = 0;
    QColor m_color;
    QSize m_extent;
};

} // namespace tessara::cells
