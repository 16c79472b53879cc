#include "debugger/window/TabRows.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace tessara::debugger {

namespace {

/// The lowest pixel of the rows.
int RowsBottom(const std::vector<QRect>& areas) {
    int bottom = -1;
    for (const QRect& area : areas)
        bottom = std::max(bottom, area.bottom());
    return bottom;
}

} // namespace

void TRowsTabBar::SetSeveralRows(bool on) {
    if (m_severalRows == on)
        return;
    m_severalRows = on;
    setUsesScrollButtons(!on);
    updateGeometry();
    update();
}

int TRowsTabBar::RowsWidth() const {
    const QWidget* above = parentWidget();
    return std::max(1, above ? above->width() : width());
}

std::vector<QRect> TRowsTabBar::Wrap(int width) const {
    std::vector<QRect> areas;
    int rowHeight = 0;
    for (int i = 0; i < count(); ++i)
        rowHeight = std::max(rowHeight, tabSizeHint(i).height());
    int x = 0, row = 0;
    for (int i = 0; i < count(); ++i) {
        const int tabWidth = std::min(tabSizeHint(i).width(), width);
        if (x > 0 && x + tabWidth > width) {
            x = 0;
            ++row;
        }
        areas.emplace_back(x, row, tabWidth, rowHeight);
        x += tabWidth;
    }
    // The row of the current tab stands next to the pages; the rows below it move up.
    const int rows = row + 1;
    const int current = currentIndex() >= 0 && currentIndex() < int(areas.size())
                            ? areas[currentIndex()].y()
                            : rows - 1;
    for (QRect& area : areas) {
        const int shown = area.y() == current  ? rows - 1
                          : area.y() > current ? area.y() - 1
                                               : area.y();
        area.moveTop(shown * rowHeight);
    }
    return areas;
}

int TRowsTabBar::RowCount() const {
    if (count() == 0)
        return 0;
    if (!m_severalRows)
        return 1;
    const std::vector<QRect> areas = Wrap(RowsWidth());
    return (RowsBottom(areas) + 1) / areas.front().height();
}

QRect TRowsTabBar::TabArea(int index) const {
    if (!m_severalRows)
        return tabRect(index);
    const std::vector<QRect> areas = Wrap(RowsWidth());
    return index >= 0 && index < int(areas.size()) ? areas[index] : QRect();
}

int TRowsTabBar::TabAreaAt(QPoint at) const {
    if (!m_severalRows)
        return tabAt(at);
    const std::vector<QRect> areas = Wrap(RowsWidth());
    for (int i = 0; i < int(areas.size()); ++i)
        if (areas[i].contains(at))
            return i;
    return -1;
}

QSize TRowsTabBar::sizeHint() const {
    if (!m_severalRows || count() == 0)
        return QTabBar::sizeHint();
    return {RowsWidth(), RowsBottom(Wrap(RowsWidth())) + 1};
}

QSize TRowsTabBar::minimumSizeHint() const {
    return m_severalRows ? sizeHint() : QTabBar::minimumSizeHint();
}

void TRowsTabBar::paintEvent(QPaintEvent* event) {
    if (!m_severalRows) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    const std::vector<QRect> areas = Wrap(RowsWidth());
    for (int i = 0; i < int(areas.size()); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.rect = areas[i];
        const bool first = i == 0 || areas[i - 1].y() != areas[i].y();
        const bool last = i + 1 == int(areas.size()) || areas[i + 1].y() != areas[i].y();
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void TRowsTabBar::mousePressEvent(QMouseEvent* event) {
    if (!m_severalRows) {
        QTabBar::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = TabAreaAt(event->position().toPoint());
    if (index >= 0 && isTabEnabled(index))
        setCurrentIndex(index);
}

void TRowsTabBar::mouseMoveEvent(QMouseEvent* event) {
    // Wrapped tabs are not dragged.
    if (!m_severalRows)
        QTabBar::mouseMoveEvent(event);
}

void TRowsTabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_severalRows)
        QTabBar::mouseReleaseEvent(event);
}

TRowsTabWidget::TRowsTabWidget(QWidget* parent) : QTabWidget(parent), m_bar(new TRowsTabBar) {
    // A tab shows its whole caption, in one row as in several.
    m_bar->setElideMode(Qt::ElideNone);
    setTabBar(m_bar);
}

void TRowsTabWidget::SetSeveralRows(bool on) {
    m_bar->SetSeveralRows(on);
    // The tab widget places its bar by the bar's size hint when it is resized.
    QResizeEvent same(size(), size());
    QTabWidget::resizeEvent(&same);
}

void TRowsTabWidget::resizeEvent(QResizeEvent* event) {
    QTabWidget::resizeEvent(event);
    m_bar->update();
}

} // namespace tessara::debugger
