#pragma once

#include "platform/workbook/Sheet.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRect>
#include <QTextLayout>

#include <memory>
#include <optional>

#include <unordered_map>
#include <vector>

class QPainter;

namespace tessara::glyphs {
class TPlainFont;
}

namespace tessara::print {
class TPdfWriter;
}

/// Drawing the cells of a sheet, on screen and on paper.
namespace tessara::workbook {

QColor ToQColor(Color color, QColor automatic);
/// The font of a cell at `scale` times its size on screen.
QFont ToQFont(const TCellFont& font, double scale = 1);

/// Raised while a page goes to our own PDF file for a text that the file would show only as
/// outlines: the page must then go through QPrinter.
struct TTextNotAsGlyphs {};

/// Whether the cell holds a value or a formula, as a text may not run over it.
bool HasContents(const TSheet& sheet, TCellPos pos);

/// Draws cells with their fill, text and borders. It keeps the fonts it made, by format: call
/// Reset when the book's formats or default font change.
class TCellPainter {
public:
    /// `scale` multiplies every size: 1 on screen at 96 dots per inch.
    explicit TCellPainter(double scale = 1) : m_scale(scale) {}

    void Reset() {
        m_fonts.clear();
        m_metrics.clear();
        m_layouts.clear();
        m_embedded.clear();
        m_plainFonts.clear();
    }
    /// Draws without fills, and all text and lines black, as a black-and-white page prints.
    void SetBlackAndWhite(bool on) { m_blackAndWhite = on; }
    /// Keeps the layout of each text drawn on one line, so that a text repeated on a page is laid
    /// out once. For one page: the layouts hold the painter's fonts at its resolution.
    void SetKeepLayouts(bool on) { m_keepLayouts = on; }
    /// Sends every text to the PDF file as runs of glyphs from the kept layouts, so that the file
    /// can be searched. A text that cannot go so, being wrapped, in a font that the file does not
    /// embed as it is or not on one plain line, raises TTextNotAsGlyphs. Keeps layouts.
    void SetPdfWriter(print::TPdfWriter* writer) {
        m_pdf = writer;
        m_plainFonts.clear();
        m_keepLayouts = m_keepLayouts || writer;
    }
    /// Draws a text of one line in the painter's font as drawText with `flags` would, clipped
    /// to `area` when it does not fit. `key` names the font among the kept layouts and must not
    /// be a format's index.
    void DrawLabel(QPainter& painter, int key, const QRectF& area, Qt::Alignment flags,
                   const QString& text);

    /// Whether the cell's text may run over empty neighbours: on one line, not in a merge, not
    /// filling. `towardsRight`/`towardsLeft` say where it would go.
    struct TOverflow {
        bool right = false;
        bool left = false;
    };
    TOverflow OverflowOf(const TSheet& sheet, TCellPos pos) const;

    /// Draws the cell in `cell` (a merge's whole rectangle for a merge); its text may reach over
    /// `textArea`, which holds `cell`.
    void DrawCell(QPainter& painter, const TSheet& sheet, TCellPos pos, const QRect& cell,
                  const QRect& textArea);
    /// The fill and the borders alone, for the cells under a merge.
    void DrawBorders(QPainter& painter, const TCellFormat& format, const QRect& cell) const;

    /// The height in twips that the cell's text needs in a column `widthPixels` wide.
    int TextHeight(const TSheet& sheet, TCellPos pos, int widthPixels);

private:
    const QFont& FontOf(int formatIndex, const TCellFont& font);
    /// Whether the text, on one line, stays inside `area` whatever its alignment.
    bool FitsOneLine(int formatIndex, const QFont& font, const QString& text, const QRect& area);
    /// The line of a plain text laid out once for the page; none when layouts are not kept or
    /// drawText would lay the text out otherwise.
    std::optional<QTextLine> KeptLine(QPainter& painter, int formatIndex, Qt::Alignment flags,
                                      const QString& text);
    /// A plain line for the PDF file placed by the font's advances, where the kept layout would
    /// put the same glyphs at the same places; none where only the layout can place it.
    struct TPlainLine {
        QGlyphRun run;
        qreal advance = 0;
        qreal height = 0;
    };
    std::optional<TPlainLine> PlainLine(QPainter& painter, int formatIndex, Qt::Alignment flags,
                                        const QString& text);
    /// The advance and the height of the text on one line in the painter's font, placed plainly
    /// or laid out; none when it cannot be drawn on one line here.
    std::optional<QSizeF> LineExtent(QPainter& painter, int formatIndex, Qt::Alignment flags,
                                     const QString& text);
    /// Whether the text, laid out in the painter's font, stays inside `area` on one line.
    bool FitsLaidOut(QPainter& painter, int formatIndex, const QRect& area, Qt::Alignment flags,
                     const QString& text);
    /// Draws a text that fits `area` on one line, unclipped, where drawText would put it.
    void DrawOneLine(QPainter& painter, int formatIndex, const QRectF& area, Qt::Alignment flags,
                     const QString& text);
    /// A text turned or stacked as `rotation` says (as TCellFormat keeps it), inside the cell.
    void DrawTurned(QPainter& painter, quint8 rotation, const QFont& font, const QColor& pen,
                    const QRect& cell, Qt::Alignment flags, const QString& text) const;
    /// Whether the PDF file embeds the font as it is, asked once for each format.
    bool Embedded(int formatIndex, const QFont& font);

    double m_scale;
    bool m_blackAndWhite = false;
    bool m_keepLayouts = false;
    print::TPdfWriter* m_pdf = nullptr;
    std::unordered_map<int, bool> m_embedded;
    std::unordered_map<int, glyphs::TPlainFont*> m_plainFonts;
    std::unordered_map<int, QFont> m_fonts;
    struct TTextMetrics {
        /// Latin, Cyrillic and what lies between: the advances of these are kept.
        static constexpr char16_t Cached = 0x500;
        QFontMetricsF font;
        std::vector<float> advances;
    };
    std::unordered_map<int, TTextMetrics> m_metrics;
    std::unordered_map<int, std::unordered_map<QString, std::unique_ptr<QTextLayout>>> m_layouts;
};

} // namespace tessara::workbook
