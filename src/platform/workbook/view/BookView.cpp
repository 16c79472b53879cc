#include "platform/workbook/view/BookView.h"

#include "platform/ui/Guard.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>

namespace tessara::workbook {

namespace {

const QColor GridColor(0xD0, 0xD7, 0xE5);
const QColor HeaderColor(0xF0, 0xF0, 0xF0);
const QColor HeaderLit(0xD8, 0xE2, 0xF0);
const QColor SelectionTint(0x33, 0x66, 0xCC, 0x30);
const QColor FrameColor(0x1F, 0x4E, 0xA0);
const QColor BreakColor(0x30, 0x30, 0xA0);

/// How far a text may run over empty neighbours, in columns.
constexpr int OverflowReach = 16;

} // namespace

TBookView::TBookView(TF1Book& book, QWidget* parent) : QAbstractScrollArea(parent), m_book(book) {
    setObjectName(u"BookView"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(u"SheetTabs"_s);
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    Connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && CommitEdit())
            m_book.SetActiveSheet(index + 1);
    });
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    m_book.OnViewChange = [this](unsigned kinds) { BookChanged(kinds); };
    m_book.OnEndEdit = [this] { CommitEdit(); };
    m_book.MeasureRow = [this](const TSheet& sheet, int row) {
        int height = sheet.Rows().DefaultSize();
        const int last = std::max(sheet.Cells().LastCol(row), 1);
        sheet.Cells().ForEach({row, 1, row, last}, [&](TCellPos pos, const TCell&) {
            if (HasContents(sheet, pos))
                height = std::max(height, m_painter.TextHeight(sheet, pos,
                                                               ColPixels(sheet.Cols().Size(pos.col),
                                                                         m_book.DigitWidth())));
        });
        return height;
    };
    Rebuild();
}

TBookView::~TBookView() {
    m_book.OnViewChange = nullptr;
    m_book.OnEndEdit = nullptr;
    m_book.MeasureRow = nullptr;
}

void TBookView::BookChanged(unsigned kinds) {
    if (kinds & (FormatsChanged | LayoutChanged)) {
        m_painter.Reset();
        m_dirty = true;
    }
    if (m_editor && (kinds & LayoutChanged))
        PlaceEditor();
    if (m_book.RepaintEnabled())
        viewport()->update();
    if (kinds & LayoutChanged)
        UpdateTabs();
}

void TBookView::Rebuild() {
    m_dirty = false;
    const TSheet& sheet = m_book.Sheet();
    // A sheet saved without headings shows none.
    const QFontMetrics metrics(font());
    const bool headings = sheet.View().headings;
    m_headerWidth = headings ? metrics.horizontalAdvance(u"65536"_s) + 12 : 0;
    m_headerHeight = headings ? metrics.height() + 6 : 0;
    m_rows.Build(sheet.Rows(), MaxRows, &RowPixels, 0);
    m_cols.Build(sheet.Cols(), MaxCols, &ColPixels, m_book.DigitWidth());
    UpdateScrollBars();
    UpdateTabs();
}

void TBookView::UpdateScrollBars() {
    const QSize area = viewport()->size() - QSize(m_headerWidth, m_headerHeight);
    horizontalScrollBar()->setRange(0, std::max(0, m_cols.Total() - area.width()));
    horizontalScrollBar()->setPageStep(std::max(1, area.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_rows.Total() - area.height()));
    verticalScrollBar()->setPageStep(std::max(1, area.height()));
}

void TBookView::UpdateTabs() {
    const int count = m_book.SheetCount();
    while (m_tabs->count() > count)
        m_tabs->removeTab(m_tabs->count() - 1);
    for (int sheet = 1; sheet <= count; ++sheet) {
        if (sheet > m_tabs->count())
            m_tabs->addTab(m_book.SheetName(sheet));
        else if (m_tabs->tabText(sheet - 1) != m_book.SheetName(sheet))
            m_tabs->setTabText(sheet - 1, m_book.SheetName(sheet));
    }
    m_tabs->setCurrentIndex(m_book.ActiveSheet() - 1);
    m_tabs->setVisible(count > 1);
    PlaceTabs();
}

void TBookView::PlaceTabs() {
    // The tabs lie between the cells and the horizontal scroll bar.
    const int height = m_tabs->isVisibleTo(this) ? m_tabs->sizeHint().height() : 0;
    setViewportMargins(0, 0, 0, height);
    const QRect cells = viewport()->geometry();
    m_tabs->setGeometry(cells.left(), cells.bottom() + 1, cells.width(), height);
}

void TBookView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    PlaceTabs();
    UpdateScrollBars();
}

void TBookView::scrollContentsBy(int, int) {
    if (m_editor)
        PlaceEditor();
    viewport()->update();
}

int TBookView::ContentX(int viewportX) const {
    return viewportX - m_headerWidth + horizontalScrollBar()->value();
}

int TBookView::ContentY(int viewportY) const {
    return viewportY - m_headerHeight + verticalScrollBar()->value();
}

QRect TBookView::ContentRect(const TCellRange& range) const {
    const int left = m_cols.Start(range.left);
    const int top = m_rows.Start(range.top);
    return {left, top, m_cols.Start(range.right + 1) - left, m_rows.Start(range.bottom + 1) - top};
}

QRect TBookView::CellRect(TCellPos pos) const {
    const TCellRange range = m_book.Sheet().Merges().At(pos).value_or(TCellRange::Cell(pos));
    const QRect rect = ContentRect(range);
    if (rect.isEmpty())
        return {};
    return rect.translated(m_headerWidth - horizontalScrollBar()->value(),
                           m_headerHeight - verticalScrollBar()->value());
}

std::optional<TCellPos> TBookView::CellAt(QPoint point) const {
    if (point.x() < m_headerWidth || point.y() < m_headerHeight)
        return std::nullopt;
    return TCellPos{m_rows.LineAt(ContentY(point.y())), m_cols.LineAt(ContentX(point.x()))};
}

TCellRange TBookView::VisibleRange() const {
    const QSize area = viewport()->size() - QSize(m_headerWidth, m_headerHeight);
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    return {m_rows.LineAt(top), m_cols.LineAt(left), m_rows.LineAt(top + area.height()),
            m_cols.LineAt(left + area.width())};
}

void TBookView::ShowCell(TCellPos pos) {
    if (m_dirty)
        Rebuild();
    const QRect cell = ContentRect(TCellRange::Cell(pos));
    const QSize area = viewport()->size() - QSize(m_headerWidth, m_headerHeight);
    QScrollBar* vertical = verticalScrollBar();
    if (cell.top() < vertical->value())
        vertical->setValue(cell.top());
    else if (cell.bottom() >= vertical->value() + area.height())
        vertical->setValue(std::min(cell.top(), cell.bottom() + 1 - area.height()));
    QScrollBar* horizontal = horizontalScrollBar();
    if (cell.left() < horizontal->value())
        horizontal->setValue(cell.left());
    else if (cell.right() >= horizontal->value() + area.width())
        horizontal->setValue(std::min(cell.left(), cell.right() + 1 - area.width()));
}

void TBookView::paintEvent(QPaintEvent*) {
    if (m_dirty)
        Rebuild();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    const TCellRange visible = VisibleRange();
    painter.save();
    painter.setClipRect(
        QRect(m_headerWidth, m_headerHeight, viewport()->width(), viewport()->height()));
    painter.translate(m_headerWidth - horizontalScrollBar()->value(),
                      m_headerHeight - verticalScrollBar()->value());
    PaintCells(painter, visible);
    PaintPageBreaks(painter, visible);
    PaintSelection(painter, visible);
    painter.restore();
    PaintHeaders(painter, visible);
}

void TBookView::PaintCells(QPainter& painter, const TCellRange& visible) {
    const TSheet& sheet = m_book.Sheet();
    const int right = m_cols.Start(visible.right + 1);
    const int bottom = m_rows.Start(visible.bottom + 1);
    if (sheet.View().gridLines) {
        painter.setPen(GridColor);
        for (int row = visible.top; row <= visible.bottom + 1; ++row) {
            const int y = m_rows.Start(row) - 1;
            painter.drawLine(m_cols.Start(visible.left), y, right, y);
        }
        for (int col = visible.left; col <= visible.right + 1; ++col) {
            const int x = m_cols.Start(col) - 1;
            painter.drawLine(x, m_rows.Start(visible.top), x, bottom);
        }
    }
    const std::vector<TCellRange> merges = sheet.Merges().In(visible);
    for (int row = visible.top; row <= visible.bottom; ++row) {
        if (m_rows.Size(row) > 0)
            PaintRowOfCells(painter, row, visible, merges);
    }
    for (const TCellRange& merge : merges) {
        const QRect rect = ContentRect(merge);
        if (rect.isEmpty())
            continue;
        painter.fillRect(rect.adjusted(0, 0, -1, -1), Qt::white);
        // The cells under the merge keep their own borders on its edges.
        for (int row = merge.top; row <= merge.bottom; ++row) {
            for (int col = merge.left; col <= merge.right; ++col) {
                if (TCellPos{row, col} != merge.TopLeft())
                    m_painter.DrawBorders(painter, sheet.Format({row, col}),
                                          ContentRect(TCellRange::Cell({row, col})));
            }
        }
        m_painter.DrawCell(painter, sheet, merge.TopLeft(), rect, rect);
    }
}

void TBookView::PaintRowOfCells(QPainter& painter, int row, const TCellRange& visible,
                                const std::vector<TCellRange>& merges) {
    const TSheet& sheet = m_book.Sheet();
    const auto inMerge = [&](int col) {
        return std::any_of(merges.begin(), merges.end(), [&](const TCellRange& merge) {
            return merge.top <= row && row <= merge.bottom && merge.left <= col &&
                   col <= merge.right;
        });
    };
    const auto isFree = [&](int col) { return !HasContents(sheet, {row, col}) && !inMerge(col); };
    // A text left or right of the view may run into it.
    const int first = std::max(1, visible.left - OverflowReach);
    const int last = std::min(MaxCols, visible.right + OverflowReach);
    // Right to left, so that a text running over its neighbours is drawn after their fills.
    for (int col = last; col >= first; --col) {
        const bool outside = col < visible.left || col > visible.right;
        if (m_cols.Size(col) == 0 || inMerge(col) || (outside && !HasContents(sheet, {row, col})))
            continue;
        const TCellPos pos{row, col};
        const QRect cell = ContentRect(TCellRange::Cell(pos));
        QRect area = cell;
        if (HasContents(sheet, pos)) {
            const TCellPainter::TOverflow overflow = m_painter.OverflowOf(sheet, pos);
            for (int next = col + 1; overflow.right && next <= last && isFree(next); ++next)
                area.setRight(ContentRect(TCellRange::Cell({row, next})).right());
            for (int next = col - 1; overflow.left && next >= first && isFree(next); --next)
                area.setLeft(ContentRect(TCellRange::Cell({row, next})).left());
        }
        if (outside && area == cell)
            continue;
        if (outside) {
            // Only its text, over the free cells: its own rectangle lies off the view.
            painter.save();
            painter.setClipRect(area.united(cell).intersected(ContentRect(visible)),
                                Qt::IntersectClip);
            m_painter.DrawCell(painter, sheet, pos, cell, area);
            painter.restore();
        } else {
            m_painter.DrawCell(painter, sheet, pos, cell, area);
        }
    }
}

void TBookView::PaintPageBreaks(QPainter& painter, const TCellRange& visible) {
    const TSheet& sheet = m_book.Sheet();
    QPen pen(BreakColor, 1, Qt::DashLine);
    painter.setPen(pen);
    const QRect area = ContentRect(visible);
    const auto& rowBreaks = sheet.Rows().PageBreaks();
    for (auto it = rowBreaks.lower_bound(visible.top);
         it != rowBreaks.end() && *it <= visible.bottom + 1; ++it) {
        const int y = m_rows.Start(*it) - 1;
        painter.drawLine(area.left(), y, area.right(), y);
    }
    const auto& colBreaks = sheet.Cols().PageBreaks();
    for (auto it = colBreaks.lower_bound(visible.left);
         it != colBreaks.end() && *it <= visible.right + 1; ++it) {
        const int x = m_cols.Start(*it) - 1;
        painter.drawLine(x, area.top(), x, area.bottom());
    }
}

void TBookView::PaintSelection(QPainter& painter, const TCellRange& visible) {
    const TSelection& selection = m_book.Selection();
    const QRect active = ContentRect(
        m_book.Sheet().Merges().At(selection.active).value_or(TCellRange::Cell(selection.active)));
    for (const TCellRange& range : selection.ranges) {
        if (!range.Intersects(visible))
            continue;
        const TCellRange shown{std::max(range.top, visible.top), std::max(range.left, visible.left),
                               std::min(range.bottom, visible.bottom),
                               std::min(range.right, visible.right)};
        const QRegion tinted = QRegion(ContentRect(shown)).subtracted(active);
        for (const QRect& rect : tinted)
            painter.fillRect(rect, SelectionTint);
    }
    const TCellRange& last = selection.ranges.back();
    if (last.Intersects(visible) && !last.IsCell()) {
        painter.setPen(QPen(FrameColor, 1));
        painter.drawRect(ContentRect(last).adjusted(-1, -1, -1, -1));
    }
    painter.setPen(QPen(FrameColor, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(active.adjusted(0, 0, -1, -1));
}

void TBookView::PaintHeaders(QPainter& painter, const TCellRange& visible) {
    const TSelection& selection = m_book.Selection();
    const auto lit = [&](bool cols, int line) {
        return std::any_of(selection.ranges.begin(), selection.ranges.end(),
                           [&](const TCellRange& range) {
                               return cols ? range.left <= line && line <= range.right
                                           : range.top <= line && line <= range.bottom;
                           });
    };
    const int dx = m_headerWidth - horizontalScrollBar()->value();
    const int dy = m_headerHeight - verticalScrollBar()->value();
    painter.setFont(font());
    painter.fillRect(0, 0, viewport()->width(), m_headerHeight, HeaderColor);
    painter.fillRect(0, 0, m_headerWidth, viewport()->height(), HeaderColor);
    painter.save();
    painter.setClipRect(m_headerWidth, 0, viewport()->width(), m_headerHeight);
    for (int col = visible.left; col <= visible.right; ++col) {
        const QRect rect(m_cols.Start(col) + dx, 0, m_cols.Size(col), m_headerHeight);
        if (rect.width() == 0)
            continue;
        if (lit(true, col))
            painter.fillRect(rect, HeaderLit);
        painter.setPen(Qt::gray);
        painter.drawLine(rect.right(), 0, rect.right(), m_headerHeight);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, ColumnName(col));
    }
    painter.restore();
    painter.save();
    painter.setClipRect(0, m_headerHeight, m_headerWidth, viewport()->height());
    for (int row = visible.top; row <= visible.bottom; ++row) {
        const QRect rect(0, m_rows.Start(row) + dy, m_headerWidth, m_rows.Size(row));
        if (rect.height() == 0)
            continue;
        if (lit(false, row))
            painter.fillRect(rect, HeaderLit);
        painter.setPen(Qt::gray);
        painter.drawLine(0, rect.bottom(), m_headerWidth, rect.bottom());
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, QString::number(row));
    }
    painter.restore();
    painter.setPen(Qt::gray);
    painter.drawLine(0, m_headerHeight - 1, viewport()->width(), m_headerHeight - 1);
    painter.drawLine(m_headerWidth - 1, 0, m_headerWidth - 1, viewport()->height());
    if (m_drag == Drag::ColSize || m_drag == Drag::RowSize) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        if (m_drag == Drag::ColSize)
            painter.drawLine(m_sizeNow, 0, m_sizeNow, viewport()->height());
        else
            painter.drawLine(0, m_sizeNow, viewport()->width(), m_sizeNow);
    }
}

} // namespace tessara::workbook
