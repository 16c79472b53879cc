#pragma once

#include <QWidget>

class QGridLayout;
class QToolBar;

namespace tessara::sheet {

/// The buttons of a tool bar in rows of a few, for a bar beside the sheet that one column could not
/// hold. It follows the bar's actions as they are added and removed; the bar itself, which keeps
/// them in order, stays hidden inside it.
class TToolGrid : public QWidget {
public:
    TToolGrid(QToolBar& bar, int columns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();

    QToolBar& m_bar;
    int m_columns;
    QGridLayout* m_grid;
};

} // namespace tessara::sheet
