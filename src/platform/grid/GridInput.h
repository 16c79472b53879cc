#pragma once

#include "platform/grid/CellLayout.h"

#include <QObject>

class QHelpEvent;
class QKeyEvent;
class QMouseEvent;

namespace tessara {

class TCoolGrid;
class TGridColumn;

/// The keyboard, the mouse and the hints of a grid's cells.
class TGridInput : public QObject {
public:
    explicit TGridInput(TCoolGrid& grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleViewEvent(QEvent& event);
    bool HandleViewportEvent(QEvent& event);
    bool HandleKey(const QKeyEvent& event);
    bool Navigate(const QKeyEvent& event);
    bool StepToNextCell(int step);
    bool FoldNode(const QKeyEvent& event);
    bool Escape();
    void Press(const QMouseEvent& event);
    void ClickPart(TGridColumn& column, TCellPart part);
    void DoubleClick(const QMouseEvent& event);
    void Drag(const QMouseEvent& event);
    void ShowHint(const QHelpEvent& event);

    TCoolGrid& m_grid;
    bool m_dragging = false;
};

} // namespace tessara
