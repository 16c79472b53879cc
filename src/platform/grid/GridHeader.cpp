#include "platform/grid/GridHeader.h"

#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridCommands.h"
#include "platform/grid/GridView.h"
#include "platform/grid/PickListPopup.h"
#include "platform/grid/RecordPainter.h"
#include "platform/grid/TitlePainter.h"
#include "platform/ui/Guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace tessara {
namespace {

constexpr int NarrowestSection = 8;
constexpr int PlaneRecordWidth = 220;
constexpr int WidestFit = 600;
constexpr int WidestPlaneTitle = 300;
constexpr int MarksRoom = 36;
constexpr int EdgeGrip = 3;

int RowHeight(const TCoolGrid& grid) {
    return std::max(grid.Dimensions().rowHeight, SmallestRowHeight(grid.fontMetrics()));
}

int PlaneTitleWidth(const TCoolGrid& grid) {
    const QFontMetrics metrics(TitleFont(grid));
    int width = 0;
    for (const TGridColumn* column : grid.Columns().Shown())
        width = std::max(width, metrics.horizontalAdvance(column->Caption()));
    return std::min(width + MarksRoom, WidestPlaneTitle);
}

} // namespace

TGridHeader::TGridHeader(Qt::Orientation orientation, TCoolGrid& grid, QWidget* parent)
    : QHeaderView(orientation, parent), m_grid(grid) {
    setMinimumSectionSize(NarrowestSection);
    setSectionsClickable(true);
    setAutoScroll(false);
    viewport()->setMouseTracking(true);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int section) { Guard([&] { SectionClicked(section); }); });
    connect(this, &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { Guard([&] { SectionResized(section, size); }); });
    connect(this, &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { Guard([&] { SectionMoved(from, to); }); });
}

void TGridHeader::ArrangeAsTitles() {
    const QScopedValueRollback arranging(m_arranging, true);
    const TCoolGridOptions options = m_grid.Options();
    const bool plane = m_grid.PlaneView();
    m_thickness = plane ? PlaneTitleWidth(m_grid)
                        : std::max(m_grid.Dimensions().titleSize, SmallestTitleSize(m_grid));
    setVisible(options.testFlag(goTitles));
    setSectionsMovable(!plane && options.testFlag(goColumnMove));
    setStretchLastSection(false);
    if (plane)
        setDefaultSectionSize(RowHeight(m_grid));
    for (int i = 0; i < count(); ++i) {
        const bool sizable =
            !plane && options.testFlag(goColumnResize) && ColumnAt(i)->Options().testFlag(coSizing);
        setSectionResizeMode(i, sizable ? Interactive : Fixed);
        resizeSection(i, plane ? defaultSectionSize() : ColumnAt(i)->Width());
    }
    setStretchLastSection(!plane && options.testFlag(goStretchLast));
}

void TGridHeader::ArrangeAsIndicator() {
    const bool plane = m_grid.PlaneView();
    m_thickness = plane ? RowHeight(m_grid) : m_grid.Dimensions().indicatorSize;
    setVisible(m_grid.Options().testFlag(goIndicator));
    setSectionsMovable(false);
    setStretchLastSection(plane && count() == 1);
    if (const int size = plane ? PlaneRecordWidth : RowHeight(m_grid); size != defaultSectionSize())
        setDefaultSectionSize(size);
}

QRect TGridHeader::SectionRect(int section) const {
    const int start = sectionViewportPosition(section);
    return orientation() == Qt::Horizontal ? QRect(start, 0, sectionSize(section), height())
                                           : QRect(0, start, width(), sectionSize(section));
}

void TGridHeader::OpenFilterList(TGridColumn& column) {
    m_grid.Records().PostRecord();
    const QStringList items = QStringList{u"(Все)"_s} + m_grid.Order().FilterValues(column);
    if (!m_filterList)
        m_filterList = new TPickListPopup(this);
    m_filterList->OnChoose = [this, items, target = QPointer(&column)](int index) {
        if (target)
            target->ChangeTitle().filter = index == 0 ? QString() : items[index];
        m_grid.Order().UpdateColumnFilter();
    };
    const QRect rect = SectionRect(static_cast<int>(m_grid.Columns().Shown().indexOf(&column)));
    m_filterList->Open(items, static_cast<int>(items.indexOf(column.Title().filter)),
                       {mapToGlobal(rect.topLeft()), rect.size()});
}

bool TGridHeader::IsTitles() const {
    return (orientation() == Qt::Horizontal) != m_grid.PlaneView();
}

TGridColumn* TGridHeader::ColumnAt(int section) const {
    return m_grid.Columns().Shown().value(section);
}

bool TGridHeader::IsOnLowerEdge(QPoint point) const {
    return IsTitles() && !m_grid.PlaneView() && m_grid.Options().testFlag(goTitleResize) &&
           point.y() >= height() - EdgeGrip;
}

void TGridHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    const int end = length() - offset();
    if (orientation() == Qt::Horizontal)
        TTitlePainter(m_grid, painter).Face({end, 0, std::max(0, width() - end + 1), height()});
    else
        painter.fillRect(0, end, width(), height() - end, palette().base());
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int section) const {
    TTitlePainter titles(m_grid, *painter);
    if (!IsTitles())
        titles.Indicator(rect, section);
    else if (const TGridColumn* column = ColumnAt(section))
        titles.Title(rect, *column);
}

bool TGridHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    const auto& help = static_cast<QHelpEvent&>(*event);
    if (const int section = logicalIndexAt(help.pos()); section >= 0)
        Guard([&] {
            ShowCellHint(*viewport(), SectionRect(section), help.globalPos(), Hint(section));
        });
    return true;
}

QString TGridHeader::Hint(int section) const {
    QString hint;
    if (!IsTitles()) {
        QList<int> images;
        m_grid.Records().Read(section, [&] { Fire(m_grid.OnGetImageIndex, images, hint); });
    } else if (const TGridColumn* column = ColumnAt(section)) {
        const int captionWidth =
            QFontMetrics(TitleFont(m_grid)).horizontalAdvance(column->Caption());
        hint = column->Title().hint;
        if (hint.isEmpty() && captionWidth + MarksRoom > SectionRect(section).width())
            hint = column->Caption();
    }
    return hint;
}

void TGridHeader::contextMenuEvent(QContextMenuEvent* event) {
    if (!IsTitles())
        return event->ignore();
    if (TGridColumn* column = ColumnAt(logicalIndexAt(event->pos())))
        Guard([&] { ShowTitleMenu(*column, event->globalPos()); });
}

void TGridHeader::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_modifiers = event->modifiers();
    m_grid.setFocus(Qt::MouseFocusReason);
    Guard([&] {
        if (!IsTitles()) {
            PressIndicator(logicalIndexAt(event->pos()));
        } else if (IsOnLowerEdge(event->pos())) {
            m_drag = Drag::Height;
        } else if (!PressTitleButton(event->pos())) {
            m_drag = Drag::Sections;
            QHeaderView::mousePressEvent(event);
        }
    });
}

void TGridHeader::PressIndicator(int row) {
    if (row < 0)
        return;
    m_grid.View().Cursor().ClickRow(row, m_modifiers);
    if (!m_modifiers)
        m_grid.View().Cursor().ExtendTo(row);
    m_drag = Drag::Records;
}

bool TGridHeader::PressTitleButton(QPoint point) {
    const int section = logicalIndexAt(point);
    TGridColumn* column = ColumnAt(section);
    if (!column)
        return false;
    const QRect rect = SectionRect(section);
    if (FoldButtonRect(rect, *column).adjusted(EdgeGrip, 0, 0, 0).contains(point))
        column->ChangeTitle().collapsed = !column->Title().collapsed;
    else if (FilterButtonRect(rect, *column).adjusted(0, 0, -EdgeGrip, 0).contains(point))
        OpenFilterList(*column);
    else
        return false;
    return true;
}

void TGridHeader::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag == Drag::Height) {
        m_grid.ChangeDimensions().titleSize = std::clamp(event->pos().y(), 0, m_grid.height() / 2);
    } else if (m_drag == Drag::Records) {
        if (const int row = logicalIndexAt(event->pos());
            row >= 0 && row != m_grid.Records().CurrentRow())
            Guard([&] { m_grid.View().Cursor().ExtendTo(row); });
    } else if (IsTitles()) {
        QHeaderView::mouseMoveEvent(event);
        if (m_drag == Drag::None && IsOnLowerEdge(event->pos()))
            setCursor(Qt::SplitVCursor);
    }
}

void TGridHeader::mouseReleaseEvent(QMouseEvent* event) {
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::Sections)
        QHeaderView::mouseReleaseEvent(event);
    else if (drag == Drag::Height)
        Guard([this] { m_grid.Notify(gnColumnsSized); });
}

void TGridHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    const int section = logicalIndexAt(event->pos() - QPoint(EdgeGrip, 0));
    const bool onEdge =
        IsTitles() && section >= 0 && SectionRect(section).right() - event->pos().x() <= EdgeGrip;
    if (onEdge && sectionResizeMode(section) == Interactive)
        Guard([&] { FitColumn(section); });
    else
        mousePressEvent(event);
}

void TGridHeader::SectionClicked(int section) {
    TGridColumn* column = ColumnAt(section);
    if (!column)
        return;
    if (!column->Title().options.testFlag(toSortable))
        return m_grid.SetSelectedColumn(*column);
    const bool ascending = m_grid.Order().Direction(*column) == sdAscending;
    m_grid.Order().SortBy(*column, ascending ? sdDescending : sdAscending,
                          m_modifiers.testFlag(Qt::ControlModifier));
}

void TGridHeader::SectionResized(int section, int size) {
    const bool stretched = stretchLastSection() && section == count() - 1;
    if (m_drag != Drag::Sections || m_arranging || stretched || size == 0 || !ColumnAt(section))
        return;
    ColumnAt(section)->SetWidth(size);
    m_grid.Notify(gnColumnsSized);
}

/// The sections stay in their order: it is the columns that move.
void TGridHeader::SectionMoved(int from, int to) {
    if (m_arranging)
        return;
    const QScopedValueRollback arranging(m_arranging, true);
    moveSection(to, from);
    TGridColumn& column = *ColumnAt(from);
    const TGridColumn& target = *ColumnAt(to);
    if (column.Options().testFlag(coMoving) && target.Options().testFlag(coMoving) &&
        column.Fixed() == target.Fixed())
        m_grid.Columns().MoveGroup(column, target);
}

/// Fits the caption and the records on the screen.
void TGridHeader::FitColumn(int section) {
    TGridColumn& column = *ColumnAt(section);
    int width = QFontMetrics(TitleFont(m_grid)).horizontalAdvance(column.Caption());
    const int top = m_grid.TopRow();
    for (int row = top; row <= top + m_grid.View().PageRows(); ++row) {
        const TCellLook look = CellLook(m_grid, row, column);
        width =
            std::max(width, QFontMetrics(look.font).horizontalAdvance(look.text.left(WidestFit)));
    }
    column.SetWidth(std::min(width + MarksRoom, WidestFit));
    m_grid.Notify(gnColumnsSized);
}

} // namespace tessara
