#pragma once

class QAction;
class QDockWidget;
class QMenu;

namespace tessara::cells {

class TTabellsWindow;

/// Where the inspector is: docked at an edge of the main window, or a window of its own.
class TInspectorPlacement {
public:
    /// The alignments as stored.
    enum TAlign { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4 };

    explicit TInspectorPlacement(TTabellsWindow& main);

    QDockWidget* dk_Inspector;
    QAction* sb_CellInspector;
    QMenu* pm_InspAlign;

    bool Docked() const { return m_docked; }
    void SetInspectorDocked(bool on);
    int Alignment() const { return m_alignment; }
    void SetInspectorAlign(int alignment);
    /// The width or height it had when it was last undocked; 0 for none.
    int SavedSize() const { return m_savedSize; }
    void Restore(int size, int alignment);

    /// The tool button is a switch of docking while the option to dock is on.
    void SetToggle(bool toggle);
    void ButtonClick();
    void MenuClick();

private:
    void Dock();
    void CheckAlignItem();

    TTabellsWindow& m_main;
    bool m_docked = false;
    bool m_toggle = false;
    int m_alignment = alLeft;
    int m_savedSize = 0;
};

} // namespace tessara::cells
