#pragma once

#include "cells/model/CellFont.h"
#include "cells/model/CellTypes.h"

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

/// A font's glyphs and advances, for laying out a line of plain text without QTextLayout where
/// that gives the same glyphs at the same places: characters of Latin or Cyrillic script that
/// the font has, in pairs that the font neither moves closer nor joins. QTextLayout itself
/// answers for each pair, once.
class TPlainFont {
public:
    explicit TPlainFont(const QFont& font);

    /// The glyphs of a one-line text and their places from the line's left end, on its
    /// baseline, and the line's length; false when only QTextLayout can lay it out.
    bool Place(QStringView text, QList<quint32>& glyphs, QList<QPointF>& positions, qreal& width);

    const QRawFont& Raw() const { return m_raw; }
    const QFont& Font() const { return m_font; }
    /// Of a line of this font, as QTextLayout has it.
    qreal Ascent() const { return m_ascent; }
    qreal LineHeight() const { return m_lineHeight; }

private:
    /// Notes which pairs of the text's characters QTextLayout places by their advances alone.
    void LearnPairs(QStringView text, const QList<QPointF>& advances);

    QFont m_font;
    QRawFont m_raw;
    qreal m_ascent = 0;
    qreal m_lineHeight = 0;
    bool m_usable = false;
    /// How far a line's length reaches beyond the advances when it ends in that character: a
    /// slanted letter leans out of its advance, and QTextLayout counts that in.
    qreal Overhang(char16_t last, qreal advance);

    std::unordered_map<quint32, bool> m_pairs;
    std::unordered_map<char16_t, qreal> m_overhangs;
};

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
