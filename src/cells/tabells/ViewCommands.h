#pragma once

class QAction;
class QMenu;
class QWidget;

namespace tessara::cells {

class TTabellsWindow;

/// The View menu and the tool windows of the Service menu.
class TViewCommands {
public:
    explicit TViewCommands(TTabellsWindow& main);

    QAction* mi_WorkSpace;
    QAction* mi_TextToolsVisible;
    QAction* mi_CellToolsVisible;
    QAction* mi_ParamToolsVisible;
    QAction* mi_AppStatusVisible;
    QAction* mi_CellInspector;
    QAction* mi_CellTest;

    void FillViewMenu(QMenu& menu);
    /// A bar or the status bar, with the check mark of its item.
    void SetBarVisible(QWidget* bar, bool visible);
    bool BarVisible(QWidget* bar) const;

private:
    QAction* ItemOf(QWidget* bar) const;

    TTabellsWindow& m_main;
};

} // namespace tessara::cells
