#pragma once

#include <QHash>
#include <QWidget>

namespace tessara {

class TCoolGrid;
class TGridColumn;

/// The line of totals under a grid's records. Totals are computed when first painted.
class TGridFooter : public QWidget {
public:
    explicit TGridFooter(TCoolGrid& grid);

    void DropTotals();
    /// Empty for a column without a total.
    QString TotalText(const TGridColumn& column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    /// A total that does not fit its cell shows whole as the hint.
    bool event(QEvent* event) override;

private:
    /// The cell of the i-th shown column.
    QRect CellRect(int index) const;

    TCoolGrid& m_grid;
    mutable QHash<const TGridColumn*, QString> m_totals;
};

} // namespace tessara
