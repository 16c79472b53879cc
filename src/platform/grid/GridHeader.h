#pragma once

#include <QHeaderView>

namespace tessara {

class TCoolGrid;
class TGridColumn;
class TPickListPopup;

/// One of the two headers of a grid: the titles or the indicator, which swap in the rotated view.
/// A click on a title sorts, with Ctrl after the columns already sorted by; one on the indicator
/// selects.
class TGridHeader : public QHeaderView {
public:
    TGridHeader(Qt::Orientation orientation, TCoolGrid& grid, QWidget* parent);

    void ArrangeAsTitles();
    void ArrangeAsIndicator();
    QRect SectionRect(int section) const;
    /// Drops down the values by which a column can be filtered.
    void OpenFilterList(TGridColumn& column);
    QSize sizeHint() const override { return {m_thickness, m_thickness}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;
    bool viewportEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Sections, Height, Records };

    bool IsTitles() const;
    TGridColumn* ColumnAt(int section) const;
    bool IsOnLowerEdge(QPoint point) const;
    void PressIndicator(int row);
    bool PressTitleButton(QPoint point);
    void SectionClicked(int section);
    void SectionResized(int section, int size);
    void SectionMoved(int from, int to);
    void FitColumn(int section);
    QString Hint(int section) const;

    TCoolGrid& m_grid;
    TPickListPopup* m_filterList = nullptr;
    Drag m_drag = Drag::None;
    Qt::KeyboardModifiers m_modifiers;
    int m_thickness = 0;
    bool m_arranging = false;
};

} // namespace tessara
