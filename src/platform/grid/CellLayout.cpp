#include "platform/grid/CellLayout.h"

#include <algorithm>

namespace tessara {
namespace {

constexpr int LevelIndent = 14;
constexpr int NodeWidth = 16;
constexpr int MarkWidth = 19;
constexpr int ButtonWidth = 18;

} // namespace

TCellLayout::TCellLayout(const QRect& cell, const TCellLook& look) : m_cell(cell) {
    At(TCellPart::Text) = cell;
    if (look.showButtons)
        PlaceButtons(look.style, look.buttonWidth > 0 ? look.buttonWidth : ButtonWidth);
    PlaceMarks(look);
}

TCellPart TCellLayout::PartAt(QPoint point) const {
    const auto found =
        std::ranges::find_if(m_parts, [&](const QRect& part) { return part.contains(point); });
    return found == m_parts.end() ? TCellPart::Text
                                  : static_cast<TCellPart>(found - m_parts.begin());
}

void TCellLayout::PlaceButtons(TEditorButtonStyles style, int width) {
    if (style & ebsEllipsis)
        At(TCellPart::EllipsisButton) = TakeRight(width);
    if (style & (ebsPickList | ebsCheckList))
        At(TCellPart::ListButton) = TakeRight(width);
    if (style & ebsUpDown) {
        const QRect both = TakeRight(width);
        const int half = both.height() / 2;
        At(TCellPart::UpButton) = both.adjusted(0, 0, 0, half - both.height());
        At(TCellPart::DownButton) = both.adjusted(0, half, 0, 0);
    }
}

void TCellLayout::PlaceMarks(const TCellLook& look) {
    TakeLeft(look.level * LevelIndent);
    if (look.node != nsNone)
        At(TCellPart::Node) = TakeLeft(NodeWidth);
    const bool standsAlone = look.text.isEmpty() && look.alignment.testFlag(Qt::AlignHCenter);
    if (standsAlone && look.icon.isNull())
        TakeLeft((At(TCellPart::Text).width() - MarkWidth) / 2);
    if (look.style & ebsCheck)
        At(TCellPart::Check) = TakeLeft(MarkWidth);
    if (!look.icon.isNull() || look.style.testFlag(ebsColor))
        At(TCellPart::Picture) = TakeLeft(standsAlone ? m_cell.width() : MarkWidth);
}

QRect TCellLayout::TakeLeft(int width) {
    QRect& rest = At(TCellPart::Text);
    const QRect taken(rest.x(), rest.y(), std::min(std::max(width, 0), rest.width()),
                      rest.height());
    rest.setLeft(rest.x() + taken.width());
    return taken;
}

QRect TCellLayout::TakeRight(int width) {
    QRect& rest = At(TCellPart::Text);
    const int taken = std::min(width, rest.width());
    rest.setWidth(rest.width() - taken);
    return {rest.x() + rest.width(), rest.y(), taken, rest.height()};
}

} // namespace tessara
