#include "platform/grid/GridView.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/RecordPainter.h"
#include "platform/grid/TitlePainter.h"
#include "platform/ui/Guard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace tessara {
namespace {

/// The sections of a header that lie on the screen.
QList<int> VisibleSections(const QHeaderView& header) {
    QList<int> sections;
    const int extent = header.orientation() == Qt::Horizontal ? header.parentWidget()->width()
                                                              : header.parentWidget()->height();
    for (int i = std::max(header.logicalIndexAt(0), 0); i < header.count(); ++i) {
        if (header.isSectionHidden(i))
            continue;
        if (header.sectionViewportPosition(i) >= extent)
            break;
        sections.append(i);
    }
    return sections;
}

} // namespace

TGridView::TGridView(TCoolGrid& grid)
    : QTableView(&grid), m_grid(grid), m_model(new TGridModel(grid, this)),
      m_columnBar(new QScrollBar(Qt::Horizontal, &grid)), m_editor(*this, *this, *viewport()) {
    setHorizontalHeader(new TGridHeader(Qt::Horizontal, grid, this));
    setVerticalHeader(new TGridHeader(Qt::Vertical, grid, this));
    setModel(m_model);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    if (auto* corner = findChild<QAbstractButton*>({}, Qt::FindDirectChildrenOnly)) {
        m_corner = corner;
        corner->installEventFilter(this);
    }
    setAutoScroll(false);
    setHorizontalScrollMode(ScrollPerItem);
    setVerticalScrollMode(ScrollPerItem);
    m_columnBar->setRange(0, 0);
    connect(m_columnBar, &QScrollBar::valueChanged, this, [this] { ScrollColumns(); });
}

TGridHeader& TGridView::Titles() const {
    return static_cast<TGridHeader&>(m_plane ? *verticalHeader() : *horizontalHeader());
}

TGridHeader& TGridView::Indicator() const {
    return static_cast<TGridHeader&>(m_plane ? *horizontalHeader() : *verticalHeader());
}

QScrollBar& TGridView::RecordBar() const {
    return m_plane ? *horizontalScrollBar() : *verticalScrollBar();
}

void TGridView::Sync() {
    if (std::exchange(m_layoutValid, true))
        SyncSize();
    else
        SyncLayout();
    const int row = m_grid.Records().CurrentRow();
    if (isVisible() && std::exchange(m_revealedRow, row) != row && row >= 0)
        RecordBar().setValue(std::clamp(RecordBar().value(), row - PageRows() + 1, row));
}

void TGridView::SyncLayout() {
    if (std::exchange(m_plane, m_grid.PlaneView()) != m_plane) {
        m_model->Resize(0, 0);
        m_revealedRow = -1;
    }
    setHorizontalScrollBarPolicy(m_plane ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    SyncSize();
    Indicator().ArrangeAsIndicator();
    Titles().ArrangeAsTitles();
    updateGeometries();
    ScrollColumns();
}

void TGridView::SyncSize() {
    // An empty table shows one blank row, in which the first record can be typed.
    const int rows = std::max(m_grid.Records().Count(), 1);
    const auto columns = static_cast<int>(m_grid.Columns().Shown().size());
    if (rows == Indicator().count() && columns == Titles().count())
        return;
    m_model->Resize(m_plane ? columns : rows, m_plane ? rows : columns);
    Indicator().setStretchLastSection(m_plane && rows == 1);
    updateGeometries();
}

void TGridView::RevealRecord() {
    m_revealedRow = -1;
    Sync();
}

void TGridView::RevealCurrent() {
    RevealRecord();
    if (const TGridColumn* column = m_grid.SelectedColumn())
        RevealColumn(*column);
}

void TGridView::RevealColumn(const TGridColumn& target) {
    Sync();
    const auto column = static_cast<int>(m_grid.Columns().Shown().indexOf(&target));
    m_revealPending = !isVisible();
    if (column < 0 || m_revealPending)
        return;
    if (m_plane) {
        const int page = std::max(1, viewport()->height() / Titles().defaultSectionSize());
        verticalScrollBar()->setValue(
            std::clamp(verticalScrollBar()->value(), column - page + 1, column));
    } else if (const int fixed = FixedCount(); column >= fixed) {
        m_columnBar->setValue(
            std::clamp(m_columnBar->value(), FirstColumnToShow(column) - fixed, column - fixed));
    }
}

void TGridView::Repaint() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    m_grid.Footer().update();
}

int TGridView::FixedCount() const {
    return static_cast<int>(std::ranges::count_if(m_grid.Columns().Shown(), &TGridColumn::Fixed));
}

/// The leftmost scrolling column with which `last` still fits on the screen.
int TGridView::FirstColumnToShow(int last) const {
    const QList<TGridColumn*>& shown = m_grid.Columns().Shown();
    const int fixed = FixedCount();
    int room = viewport()->width() - shown[last]->Width();
    for (int i = 0; i < fixed; ++i)
        room -= shown[i]->Width();
    int first = last;
    while (first > fixed && (room -= shown[first - 1]->Width()) >= 0)
        --first;
    return first;
}

void TGridView::UpdateColumnBar() {
    const auto count = static_cast<int>(m_grid.Columns().Shown().size());
    const int first = m_plane || count == 0 ? 0 : FirstColumnToShow(count - 1);
    m_columnBar->setRange(0, std::max(0, first - FixedCount()));
    m_columnBar->setPageStep(std::max(1, count - first));
    m_columnBar->setVisible(m_columnBar->maximum() > 0);
}

void TGridView::ScrollColumns() {
    const int fixed = FixedCount();
    for (int i = 0; i < Titles().count(); ++i)
        Titles().setSectionHidden(i, i >= fixed && i < fixed + m_columnBar->value());
    m_editor.Reposition();
    Repaint();
}

bool TGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_corner || event->type() != QEvent::Paint)
        return QTableView::eventFilter(watched, event);
    QPainter painter(m_corner);
    TTitlePainter(m_grid, painter).Face(m_corner->rect());
    return true;
}

void TGridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    m_revealPending ? RevealCurrent() : Sync();
}

void TGridView::updateGeometries() {
    QTableView::updateGeometries();
    UpdateColumnBar();
    m_editor.Reposition();
}

void TGridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    m_editor.Reposition();
    if ((m_plane ? dx : dy) != 0)
        Guard([this] { m_grid.Notify(gnViewScrolled); });
}

void TGridView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (!m_plane && std::abs(delta.x()) > std::abs(delta.y()))
        QCoreApplication::sendEvent(m_columnBar, event);
    else
        QTableView::wheelEvent(event);
}

// Qt's own current index is not used, so its keys and focus handling are bypassed.
void TGridView::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

void TGridView::focusInEvent(QFocusEvent*) {
    Repaint();
    if (m_grid.OnEnter)
        Guard(m_grid.OnEnter);
}

void TGridView::focusOutEvent(QFocusEvent*) {
    Repaint();
}

int TGridView::PageRows() const {
    return std::max(1, (m_plane ? viewport()->width() : viewport()->height()) /
                           Indicator().defaultSectionSize());
}

QRect TGridView::SectionsRect(int row, int firstColumn, int lastColumn) const {
    const int start = Titles().sectionViewportPosition(firstColumn);
    int end = Titles().sectionViewportPosition(lastColumn) + Titles().sectionSize(lastColumn);
    // A cell that the edge cuts keeps its buttons and its number in sight.
    if (!m_plane && start < viewport()->width())
        end = std::min(end, viewport()->width() + 1);
    const QRect rect(start, Indicator().sectionViewportPosition(row), end - start - 1,
                     Indicator().sectionSize(row) - 1);
    return m_plane ? QRect(rect.y(), rect.x(), rect.height(), rect.width()) : rect;
}

QRect TGridView::CellRect(int row, const TGridColumn& column) const {
    const auto index = static_cast<int>(m_grid.Columns().Shown().indexOf(&column));
    if (index < 0)
        return {};
    return IsMergedRecord(m_grid, row) ? SectionsRect(row, 0, Titles().count() - 1)
                                       : SectionsRect(row, index, index);
}

TGridCell TGridView::CellAt(QPoint point) const {
    const int row = Indicator().logicalIndexAt(point);
    const int column = Titles().logicalIndexAt(point);
    if (row < 0 || column < 0)
        return {row, nullptr};
    return {row, m_grid.Columns().Shown().value(IsMergedRecord(m_grid, row) ? 0 : column)};
}

void TGridView::paintEvent(QPaintEvent* event) {
    const QList<int> columns = VisibleSections(Titles());
    if (columns.isEmpty() || columns.last() >= m_grid.Columns().Shown().size())
        return;
    QPainter painter(viewport());
    TRecordPainter records(m_grid, painter, columns);
    for (const int row : VisibleSections(Indicator()))
        if (SectionsRect(row, columns.first(), columns.last())
                .adjusted(0, 0, 1, 1)
                .intersects(event->rect()))
            records.Paint(row);
}

TEditItem* TGridView::CurrentItem() const {
    return m_grid.SelectedColumn();
}

TCellLook TGridView::CurrentLook() const {
    return CellLook(m_grid, CursorRow(m_grid), *m_grid.SelectedColumn());
}

QRect TGridView::CurrentRect() const {
    return CellRect(CursorRow(m_grid), *m_grid.SelectedColumn());
}

bool TGridView::CanChange() {
    const TGridColumn* column = m_grid.SelectedColumn();
    if (!column || (column->Field() && column->Field()->ReadOnly() && !column->OnSetText))
        return false;
    const TGridRecords& records = m_grid.Records();
    return records.CanModify(records.Count() > 0 ? mkEdit : mkInsert) && column->CellEditable();
}

bool TGridView::CanPressButton() {
    const TGridRecords& records = m_grid.Records();
    if (m_grid.ReadOnly() || !m_grid.SelectedColumn()->CellEditable())
        return false;
    // Over data that nobody may change, a button can only be there to show something.
    if (records.Count() > 0)
        return !m_grid.DataSet()->CanModify() || records.CanModify(mkEdit);
    if (records.CanModify(mkInsert))
        BeginChange();
    return records.Count() > 0;
}

void TGridView::BeginChange() {
    m_grid.Records().EditRecord();
}

void TGridView::EndChange(TEditItem&, TCellPart) {
    m_grid.Invalidate();
    m_grid.Notify(gnModified);
}

} // namespace tessara
