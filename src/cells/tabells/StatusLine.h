#pragma once

#include <QString>

class QLabel;
class QStatusBar;
class QTimer;

namespace tessara::cells {

class TTabellsWindow;

/// The status bar and the timer that keeps the commands in step with the active document.
class TStatusLine {
public:
    explicit TStatusLine(TTabellsWindow& main);

    QStatusBar* sb_DocStatus;

    /// Changes a panel only when its text differs.
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    /// What the timer does every 250 ms.
    void Tick();
    void Stop();
    void Start();

private:
    TTabellsWindow& m_main;
    QLabel* m_panels[3];
    QTimer* tm_System;
    /// Whether the active document was modified at the last tick.
    bool m_wasModified = false;
};

} // namespace tessara::cells
