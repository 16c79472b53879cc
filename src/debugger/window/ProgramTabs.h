#pragma once

#include "debugger/model/EditorSettings.h"
#include "debugger/window/DebugEditor.h"
#include "debugger/window/Structure.h"
#include "debugger/window/TabRows.h"

#include <functional>

class QMenu;
class QTimer;

namespace tessara::debugger {

class TfmUlxDebugger;

/// The tab of each program and its editor: opening, switching, closing, the gutter images of the
/// compile messages and the folding regions of the active program.
class TProgramTabs {
public:
    explicit TProgramTabs(TfmUlxDebugger& window);

    /// Builds the editors' context menu; the window's actions must exist.
    void BuildMenus();
    QTabWidget* Widget() const { return tcMain; }

    TDebugEditor* Active() const { return m_active; }
    int Count() const;
    TDebugEditor* Editor(int index) const;
    TDebugEditor* Find(int progId) const;
    TDebugEditor* FindOrFail(int progId) const;
    /// The tab of the program, or -1.
    int IndexOf(int progId) const;
    /// The program's tab caption; empty without one.
    QString Title(int progId) const;
    QString ActiveTitle() const;
    bool HasModified() const;

    /// Opens a tab for a new program, filled with `lines` when given, or brings an open one
    /// forward unchanged.
    void Open(int progId, const QString& title, bool readOnly,
              const std::function<std::vector<debugstream::TProgramLine>()>& lines);
    /// Selects the program's tab; false without one.
    bool Activate(int progId);
    void Show(int progId);
    /// Moves to the next tab (`step` 1) or the one before (-1), round the ends.
    void Cycle(int step);
    /// Makes the selected tab the active program and refreshes what shows it.
    void Changed();
    void Close(int index);
    /// The user closes the active tab: a modified program is saved first if the answer is yes,
    /// through the host or, once the host is lost, to a file.
    void CloseActiveByUser();
    /// Closes the unmodified tabs other than the active one.
    void CloseOthers();
    void CloseAll();

    /// Scrolling tabs in one row, or all of them whole in as many rows as they need.
    void Arrange(bool inRow);
    /// Marks the modified programs' tabs.
    void RefreshIcons();
    void ApplySettings(const TDebuggerEditorSettings& settings);
    /// The folding regions of the active program's functions and includes; without
    /// `recompile` the last structure compile of that program serves.
    void RebuildRegions(bool recompile);

private:
    TDebugEditor* Create(int progId, const QString& title, bool readOnly);
    void AfterOpen(TDebugEditor* editor);
    void ApplySettings(TDebugEditor& editor, const TDebuggerEditorSettings& settings);
    void LineImage(TDebugEditor& editor, int line,
                   const scriptedit::TLinesIndexMappingProc& mapping);

    TfmUlxDebugger& m_window;
    TRowsTabWidget* tcMain;
    QTimer* m_closeTimer;
    scriptedit::TLineImages* m_lineImages;
    QMenu* m_editorMenu = nullptr;
    TDebugEditor* m_active = nullptr;
    int m_closingProg = 0;
    TStructure m_structure;
    int m_structureOf = 0;
};

} // namespace tessara::debugger
