#pragma once

#include <QObject>

class QHelpEvent;
class QKeyEvent;

namespace tessara {

class TObjectInspector;

/// The keyboard, the mouse and the hints of an inspector, which owns it.
class TInspectorInput : public QObject {
public:
    explicit TInspectorInput(TObjectInspector& inspector);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleMouse(QEvent& event);
    bool HandleKey(const QKeyEvent& event);
    bool Navigate(int key);
    void MoveTo(int row);
    void Fold(bool collapse);
    void Press(QPoint point);
    void DoubleClick(QPoint point);
    void Drag(QPoint point);
    void ShowHint(const QHelpEvent& event);
    bool IsOnSplit(QPoint point) const;

    TObjectInspector& m_inspector;
    bool m_splitting = false;
};

} // namespace tessara
