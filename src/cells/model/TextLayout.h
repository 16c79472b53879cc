#pragma once

#include "cells/model/CellFont.h"
#include "cells/model/CellTypes.h"

#include <QTextLayout>

namespace tessara::cells {

/// A text with its runs, broken into lines. A word longer than a line is broken too.
class TTextLayout {
public:
    /// A valid `color` replaces the colours of the fonts.
    TTextLayout(const TRichText& text, const TCellFont& font, int lineLength,
                const QColor& color = {});

    /// The longest line by the height of all lines.
    QSize Extent() const { return m_extent; }

    /// A text higher than the rectangle starts at its top, whatever the alignment.
    void Draw(QPainter& painter, const QRect& rect, THorzAlignment horz, TVertAlignment vert) const;

private:
    void BreakLines(int lineLength);

    QTextLayout m_layout;
    QColor m_color;
    QSize m_extent;
};

} // namespace tessara::cells
