#pragma once

#include "debugger/model/EditorSettings.h"
#include "debugger/window/DebugEditor.h"
#include "debugger/window/FileCommands.h"
#include "debugger/window/Hints.h"
#include "debugger/window/Keys.h"
#include "debugger/window/Listing.h"
#include "debugger/window/Navigation.h"
#include "debugger/window/Panes.h"
#include "debugger/window/ProgramTabs.h"
#include "debugger/window/RunCommands.h"
#include "debugger/window/WindowFrame.h"
#include "platform/api/UlxDebugger.h"

#include <QMainWindow>

#include <deque>

class QLabel;

namespace tessara {
class TPeerListener;
}

namespace tessara::debugger {

class TfmWatches;

/// One watch expression of a program.
struct TWatch {
    int Id = 0;
    int ProgId = 0;
    bool Enabled = true;
    QString Expression;
    QString Conclusion;
};

/// The debugger's one window: a tab for each program of the host. It turns the user's commands
/// into requests to the host and carries out what the host calls (IUlxDebugger).
class TfmUlxDebugger : public QMainWindow {
public:
    /// `embedded`: started for a host, so that closing only hides the window.
    explicit TfmUlxDebugger(bool embedded);
    ~TfmUlxDebugger() override;

    // What the host calls.
    void ResetControl(int threadId) { m_hostThread = threadId; }
    void OpenProgram(int progId, const QString& title, TStream* info, bool readOnly);
    void OpenProgramEx(int progId, const QString& title, const QString& text, const Variant& guts,
                       bool readOnly);
    bool ProgramIsOpen(int progId) const { return FindEditor(progId) != nullptr; }
    void ShowProgram(int progId);
    void LoadProgram(int progId, TStream& info);
    void SaveProgram(int progId, TStream& info);
    void SaveProgramEx(int progId, QString& text, Variant& states);
    Variant GetBreaks(int progId);
    bool IsProgramModified(int progId) const;
    void ProgramSaved(int progId);
    void ShowCompileError(const QString& message, int progId, int startPos, int endPos);
    void ResetProgGutters(int progId, TStream& info);
    void ResetStatus(int status);
    void ScrollToLine2(int progId, int line, int instruction);
    void ProgramTextState(int progId, QString& textBefore, QString& currentWord);
    void DropDownPropList(int progId, const QString& listText);
    void ActivateParamHint(int progId, const QString& hintText);
    void ShowHint(int progId, const QString& hintText);
    void ShowSymbolHint(int progId, const QString& kind, const QString& symbol,
                        const QString& module, const QString& help);
    bool HelpConfirmation(const QString& moduleText, QString& selectText);
    QString GetProgramText(int progId) const;
    QString GetProgramTitle(int progId) const;
    void GetWatchExpressions(int progId, int watchId, TStream& info);
    void SetWatchConclusions(int progId, TStream& info);
    bool WatchActive() const;
    bool EnterProgramTitle(QString& title);
    void DebugError(int progId, int line, const QString& message);
    QString GetCursorText(int progId) const;
    void SetStatusText(int index, const QString& text);
    void ResetStatusText();
    bool ReadOnly(int progId) const;
    void SetReadOnly(int progId, bool readOnly);
    void ResetPrograms();
    bool Breaks(int progId, int line) const;
    void SetBreaks(int progId, int line, bool set);
    void CloseProgram(int progId);
    void ResetMessages(int progId);
    void AddCompileMessage(int progId, TCompileMessageKind kind, int startPos, int endPos,
                           const QString& message);
    void SetAsmText(int progId, const QString& text);
    void DoFunctionCall(const QString& caption);
    void DoFunctionReturn();
    void SetFunctionCallAddress(int progId, int line);
    void SetProperties(int progId, const TProgramProperties& properties);
    Ref<IUlxCommandData> GetCommandData();
    void SetData(int id, TStream* data);

    // What the windows, the collaborators and tests use.
    TDebugEditor* ActiveEditor() const { return m_tabs.Active(); }
    /// The active program's identifier, 0 without one.
    int ActiveProgId() const;
    TDebugEditor* FindEditor(int progId) const { return m_tabs.Find(progId); }
    TDebugEditor* FindEditorOrFail(int progId) const { return m_tabs.FindOrFail(progId); }
    int TabIndex(int progId) const { return m_tabs.IndexOf(progId); }
    /// Selects the program's tab; false without one.
    bool ActivateProgram(int progId) { return m_tabs.Activate(progId); }
    void BringToFront();
    int Status() const { return m_run.Status(); }
    std::vector<TWatch>& Watches() { return m_watches; }
    int NewWatchId() { return ++m_watchCounter; }
    /// Posts a request to the host; nothing while no host thread is known.
    void Post(int code, int wParam = 0, int lParam = 0);
    void Queue(int code, const class debugstream::TParameterList& parameters);
    /// Enables each command for the active program, the run state and the host.
    void RefreshCommands();
    void ShowWatches();
    QAction* Action(QStringView name) const;
    /// Shows a text in a status bar panel, 0 to 4.
    void ShowPanelText(int index, const QString& text);
    /// Whether the host that started the debugger was lost.
    bool HostLost() const { return m_hostLost; }

    /// The host went away: say so, and stay open while there is unsaved text.
    void HostWasLost();
    bool HasModifiedPrograms() const { return m_tabs.HasModified(); }

    const TDebuggerEditorSettings& Settings() const { return m_frame.Settings(); }
    /// Takes new settings and gives them to every editor and list.
    void SetSettings(const TDebuggerEditorSettings& settings) { m_frame.SetSettings(settings); }
    /// The folding regions of the active program's functions and includes; without
    /// `recompile` the last structure compile of that program serves.
    void RebuildRegions(bool recompile) { m_tabs.RebuildRegions(recompile); }

    TProgramTabs& Tabs() { return m_tabs; }
    TDebugPanes& Panes() { return m_panes; }
    TRunCommands& Run() { return m_run; }
    TFileCommands& Files() { return m_files; }
    TEditorHints& Hints() { return m_hints; }
    TKeyCommands& Keys() { return m_keys; }
    TWindowFrame& Frame() { return m_frame; }
    TListingCommands& Listing() { return m_listing; }
    TNavigationHistory& Navigation() { return m_navigation; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildLayout();
    void BuildMenus();

    bool m_embedded;
    bool m_hostLost = false;
    int m_hostThread = 0;
    std::deque<Ref<IUlxCommandData>> m_queue;
    std::vector<TWatch> m_watches;
    int m_watchCounter = 0;
    QLabel* m_panels[5];
    TfmWatches* m_watchesWindow = nullptr;
    std::unique_ptr<TPeerListener> m_peers;
    // The collaborators, each owning its widgets or its commands.
    TProgramTabs m_tabs{*this};
    TDebugPanes m_panes{*this};
    TRunCommands m_run{*this};
    TFileCommands m_files{*this};
    TEditorHints m_hints{*this};
    TKeyCommands m_keys{*this};
    TWindowFrame m_frame{*this};
    TListingCommands m_listing{*this};
    TNavigationHistory m_navigation{*this};
};

} // namespace tessara::debugger
