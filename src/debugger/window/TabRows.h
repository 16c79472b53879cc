#pragma once

#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace tessara::debugger {

/// A tab bar that shows its tabs either in one scrolling row or, wrapped, in as many rows as its
/// width needs, each tab whole, the row of the current tab next to the pages.
class TRowsTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    void SetSeveralRows(bool on);
    bool SeveralRows() const { return m_severalRows; }
    /// The number of rows the tabs take: 1 in one row, 0 without tabs.
    int RowCount() const;
    /// Where the tab is drawn and clicked, in this bar's coordinates.
    QRect TabArea(int index) const;
    /// The tab at a point of the bar, or -1.
    int TabAreaAt(QPoint at) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// The tabs' rectangles wrapped into `width`.
    std::vector<QRect> Wrap(int width) const;
    /// The width the rows are laid out in: that of the tab widget above.
    int RowsWidth() const;

    bool m_severalRows = false;
};

/// The tab widget of the program editors, over a `TRowsTabBar`.
class TRowsTabWidget : public QTabWidget {
public:
    explicit TRowsTabWidget(QWidget* parent = nullptr);

    TRowsTabBar* Bar() const { return m_bar; }
    /// In several rows the tabs wrap; in one they scroll.
    void SetSeveralRows(bool on);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TRowsTabBar* m_bar;
};

} // namespace tessara::debugger
