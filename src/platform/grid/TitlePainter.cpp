#include "platform/grid/TitlePainter.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridView.h"

#include <QPainter>

namespace tessara {
namespace {

constexpr int MarkWidth = 14;
constexpr int ImageWidth = 17;
constexpr int NarrowestFilteredTitle = 40;

int BandHeight(const TCoolGrid& grid) {
    return SmallestRowHeight(QFontMetrics(TitleFont(grid))) + 3;
}

bool HasFixedRow(const TCoolGrid& grid) {
    return !grid.PlaneView() &&
           std::ranges::any_of(grid.Columns().Shown(), [](const TGridColumn* column) {
               return !column->Title().subCaption.isEmpty();
           });
}

/// The height of the row of sub-captions under the captions; 0 when no column has one.
int FixedRowHeight(const TCoolGrid& grid) {
    return HasFixedRow(grid) ? std::max(grid.Dimensions().bottomTitleSize, BandHeight(grid)) : 0;
}

int Depth(const TGridColumn& column) {
    int depth = 0;
    for (const TGridColumn* over = &column; (over = column.Grid().Columns().ParentOf(*over));)
        ++depth;
    return depth;
}

/// The shown columns that a title stands over, its own included: the first and the last position.
std::pair<int, int> Span(const TGridColumn& column) {
    const QList<TGridColumn*>& shown = column.Grid().Columns().Shown();
    const auto first = static_cast<int>(shown.indexOf(&column));
    int last = first;
    while (first >= 0 && last + 1 < shown.size() &&
           shown[last + 1]->Title().level > column.Title().level)
        ++last;
    return {first, last};
}

bool StandsOverOthers(const TGridColumn& column) {
    const auto [first, last] = Span(column);
    return last > first && !column.Grid().PlaneView();
}

/// The band of a title that stands over its sub-columns.
QRect SpanRect(const TGridColumn& column) {
    const auto [first, last] = Span(column);
    const TGridHeader& titles = column.Grid().View().Titles();
    int left = std::numeric_limits<int>::max();
    int width = 0;
    for (int i = std::max(first, 0); i <= last; ++i) {
        if (!titles.isSectionHidden(i))
            left = std::min(left, titles.sectionViewportPosition(i));
        width += titles.sectionSize(i);
    }
    const int band = BandHeight(column.Grid());
    return width == 0 ? QRect() : QRect(left, Depth(column) * band, width, band);
}

QRect RightMark(const QRect& rect) {
    return rect.adjusted(rect.width() - MarkWidth - 1, 0, -1, 0);
}

} // namespace

QFont TitleFont(const TCoolGrid& grid) {
    return grid.Dimensions().titleFont.value_or(grid.font());
}

int SmallestTitleSize(const TCoolGrid& grid) {
    int depth = 0;
    for (const TGridColumn* column : grid.Columns().Shown())
        depth = std::max(depth, Depth(*column));
    return (depth + 1) * BandHeight(grid) + FixedRowHeight(grid);
}

QRect CaptionRect(const QRect& section, const TGridColumn& column) {
    const TCoolGrid& grid = column.Grid();
    if (grid.PlaneView())
        return section.adjusted(Depth(column) * MarkWidth, 0, 0, 0);
    if (StandsOverOthers(column))
        return SpanRect(column);
    return section.adjusted(0, Depth(column) * BandHeight(grid), 0, -FixedRowHeight(grid));
}

QRect FoldButtonRect(const QRect& section, const TGridColumn& column) {
    QRect rect = CaptionRect(section, column);
    rect.setWidth(MarkWidth);
    return column.Grid().Columns().HasSubColumns(column) ? rect : QRect();
}

QRect FilterButtonRect(const QRect& section, const TGridColumn& column) {
    const bool offered =
        column.Grid().Options().testFlag(goAutoFilter) && column.Grid().Order().CanFilter(column);
    const bool fits = section.width() >= NarrowestFilteredTitle && !StandsOverOthers(column);
    return offered && fits ? RightMark(CaptionRect(section, column)) : QRect();
}

TTitlePainter::TTitlePainter(TCoolGrid& grid, QPainter& painter)
    : m_grid(grid), m_painter(painter), m_palette(grid.palette()), m_cells(painter, m_palette) {}

void TTitlePainter::Face(const QRect& rect, const QColor& color) {
    const QColor& common = m_grid.Dimensions().titleColor;
    m_painter.fillRect(rect, Blend(m_palette.color(QPalette::Button),
                                   m_palette.color(QPalette::ButtonText), 0.2F));
    m_painter.fillRect(rect.adjusted(0, 0, -1, -1), color.isValid() ? color
                                                    : common.isValid()
                                                        ? common
                                                        : m_palette.color(QPalette::Button));
}

void TTitlePainter::Title(const QRect& section, const TGridColumn& column) {
    m_painter.setClipRect(section);
    Face(section, column.Title().color);
    const bool plane = m_grid.PlaneView();
    for (const TGridColumn* over = &column; !plane && (over = m_grid.Columns().ParentOf(*over));)
        Caption(SpanRect(*over), *over);
    Caption(CaptionRect(section, column), column);
    if (const int height = FixedRowHeight(m_grid)) {
        const QRect row = section.adjusted(0, section.height() - height, 0, 0);
        if (const QColor& color = m_grid.Dimensions().bottomTitleColor; color.isValid())
            Face(row, color);
        TCellLook look;
        look.font = TitleFont(m_grid);
        look.text = column.Title().subCaption;
        look.alignment = Qt::AlignHCenter;
        m_cells.Cell(row.adjusted(0, 0, -1, -1), look);
    }
}

void TTitlePainter::Caption(const QRect& rect, const TGridColumn& column) {
    const TColumnTitle& title = column.Title();
    Face(rect, title.color);
    TCellLook look;
    look.font = TitleFont(m_grid);
    look.font.setBold(look.font.bold() || title.marked);
    look.textColor = title.textColor;
    look.text = column.Caption();
    look.icon = title.icon;
    look.wordWrap = true;
    look.alignment =
        look.text.isEmpty() || m_grid.Dimensions().centredTitles ? Qt::AlignHCenter : Qt::AlignLeft;
    m_cells.Cell(Marks(rect, column).adjusted(0, 0, -1, -1), look);
}

/// Paints the fold, filter and sort marks, and gives what they leave of the rectangle.
QRect TTitlePainter::Marks(QRect rect, const TGridColumn& column) {
    const QColor ink = m_palette.color(QPalette::ButtonText);
    const QColor accent = m_palette.color(QPalette::Highlight);
    if (m_grid.Columns().HasSubColumns(column)) {
        m_cells.Triangle({rect.topLeft(), QSize(MarkWidth, rect.height())},
                         column.Title().collapsed ? Qt::RightArrow : Qt::DownArrow, ink);
        rect.setLeft(rect.left() + MarkWidth - TCellLayout::TextMargin);
    }
    if (!FilterButtonRect(rect, column).isEmpty()) {
        m_cells.Funnel(RightMark(rect),
                       column.Title().filter.isEmpty() ? m_palette.color(QPalette::Dark) : accent);
        rect.setWidth(rect.width() - MarkWidth);
    }
    if (const TSortDirection direction = m_grid.Order().Direction(column); direction != sdNone) {
        m_cells.Triangle(RightMark(rect), direction == sdAscending ? Qt::UpArrow : Qt::DownArrow,
                         accent);
        rect.setWidth(rect.width() - MarkWidth + TCellLayout::TextMargin);
    }
    return rect;
}

void TTitlePainter::Indicator(const QRect& rect, int row) {
    const TBookmark record = m_grid.Records().BookmarkAt(row);
    const bool selected = m_grid.Selection().Contains(record);
    Face(rect,
         selected ? RowColor(m_palette.color(QPalette::Button), m_palette, false, true) : QColor());
    if (m_grid.Bookmarks().Contains(record))
        m_painter.fillRect(rect.x(), rect.y(), 3, rect.height() - 1, m_palette.link());
    CursorMark({rect.x() + 2, rect.y(), MarkWidth, rect.height() - 1}, row);
    TCellLook look;
    QList<int> images;
    QString hint;
    DescribeSafely(look, [&] {
        m_grid.Records().Read(row, [&] { Fire(m_grid.OnGetImageIndex, images, hint); });
    });
    // Images overlap when the indicator is too narrow for them.
    const int room = rect.width() - MarkWidth - ImageWidth - 2;
    const int step = images.size() > 1
                         ? std::clamp(room / static_cast<int>(images.size() - 1), 0, ImageWidth)
                         : 0;
    QRect place(rect.x() + MarkWidth + 2 + std::min(room, 0), rect.y(), ImageWidth - 1,
                rect.height() - 1);
    for (const int image : images) {
        m_grid.Dimensions().recordImages.value(image).paint(&m_painter, place);
        place.translate(step, 0);
    }
}

void TTitlePainter::CursorMark(const QRect& rect, int row) {
    if (row != m_grid.Records().CurrentRow())
        return;
    const QColor ink = m_palette.color(QPalette::ButtonText);
    if (m_grid.Records().IsEditing())
        m_cells.Pencil(rect, ink);
    else
        m_cells.Triangle(rect, m_grid.PlaneView() ? Qt::DownArrow : Qt::RightArrow, ink);
}

} // namespace tessara
