#pragma once

#include "platform/grid/CellLook.h"

#include <QRect>

#include <array>

namespace tessara {

enum class TCellPart {
    Node,
    Check,
    Picture,
    UpButton,
    DownButton,
    ListButton,
    EllipsisButton,
    Text
};

/// Where the parts of a cell lie. Painting, clicks and hints all go by it.
class TCellLayout {
public:
    /// The gap between the text and the edges of its part.
    static constexpr int TextMargin = 4;

    TCellLayout() = default;
    TCellLayout(const QRect& cell, const TCellLook& look);

    QRect Cell() const { return m_cell; }
    /// Empty when the cell has no such part.
    QRect Rect(TCellPart part) const { return m_parts[static_cast<size_t>(part)]; }
    TCellPart PartAt(QPoint point) const;

private:
    QRect& At(TCellPart part) { return m_parts[static_cast<size_t>(part)]; }
    void PlaceButtons(TEditorButtonStyles style, int width);
    void PlaceMarks(const TCellLook& look);
    QRect TakeLeft(int width);
    QRect TakeRight(int width);

    QRect m_cell;
    std::array<QRect, static_cast<size_t>(TCellPart::Text) + 1> m_parts;
};

} // namespace tessara
