#pragma once

#include "platform/core/Errors.h"
#include "platform/grid/CellLayout.h"

#include <QPalette>

class QPainter;

namespace tessara {

/// Paints the cells of grids and inspectors, and the small marks in their titles.
class TCellPainter {
public:
    TCellPainter(QPainter& painter, const QPalette& palette)
        : m_painter(painter), m_palette(palette) {}

    void Cell(const QRect& rect, const TCellLook& look);
    /// The frame round the cell that the keyboard works on.
    void CurrentFrame(const QRect& rect, bool focused);
    /// A filled triangle in the middle of `rect`.
    void Triangle(const QRect& rect, Qt::ArrowType direction, const QColor& color);
    void Funnel(const QRect& rect, const QColor& color);
    void Pencil(const QRect& rect, const QColor& color);

private:
    void Text(const QRect& rect, const TCellLook& look);
    void Picture(const QRect& rect, const TCellLook& look);
    void CheckBox(const QRect& rect, TMultiCheckState state, const QColor& color);
    void Buttons(const TCellLayout& layout);
    void ButtonFace(const QRect& rect);
    void Dots(const QRect& rect);

    QPainter& m_painter;
    const QPalette& m_palette;
};

/// `base` with a share (0 to 1) of `tint` mixed in.
QColor Blend(const QColor& base, const QColor& tint, float share);

/// `color` (the palette's base when invalid) as it looks in the current row or in a selected one.
/// The tint is light, so that the cell's own colours stay readable.
QColor RowColor(const QColor& color, const QPalette& palette, bool current, bool selected);

/// The colour of the lines between cells.
QColor LineColor(const QPalette& palette);

/// The height of a row, with its line, below which text and marks would be cut.
int SmallestRowHeight(const QFontMetrics& metrics);

/// Runs handlers that fill `look`. Painting cannot show a message, so an error becomes the cell's
/// text.
template <typename Describe>
void DescribeSafely(TCellLook& look, Describe describe) {
    try {
        describe();
    } catch (const std::exception& error) {
        look.text = ErrorText(error);
        look.textColor = Qt::red;
    }
}

/// Whether the cell shows its text whole.
bool TextFits(const TCellLayout& layout, const TCellLook& look);

/// Shows plain text as the tool tip of `area` in `widget`; an empty text hides the tip.
void ShowCellHint(QWidget& widget, const QRect& area, QPoint globalPoint, const QString& text);

} // namespace tessara
