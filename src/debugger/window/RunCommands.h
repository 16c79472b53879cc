#pragma once

#include "platform/api/UlxDebugger.h"

class QString;

namespace tessara::debugger {

class TfmUlxDebugger;

/// Compiling, running and stepping the active program, pausing and stopping it, and profiling;
/// the host's run state and the execution line it reports.
class TRunCommands {
public:
    explicit TRunCommands(TfmUlxDebugger& window);

    int Status() const { return m_status; }
    void ResetStatus(int status);
    /// The host is gone: nothing runs any more.
    void Forget() { m_status = DebugStatus::Idle; }

    void Compile();
    /// Runs in a RunMode, while the program may run.
    void Start(int mode);
    /// A step into the next statement, or into the next instruction while the machine code has
    /// the focus; `over` steps over calls.
    void Step(bool over);
    void RunToCursor();
    void Pause();
    void Stop();
    void ToggleProfile(bool down);

    /// Marks the execution line of the program, or clears it for a negative line; remembers
    /// the desktop's front window as the host's.
    void ScrollToLine(int progId, int line, int instruction);
    void DebugError(int progId, int line, const QString& message);
    /// Enables the commands for the active program and the run state.
    void Refresh();

private:
    /// Asks the window manager to bring back the window that was in front when the host last
    /// reported an execution line.
    void GiveBackTheFront();

    TfmUlxDebugger& m_window;
    quint64 m_hostWindow = 0;
    int m_status = DebugStatus::Idle;
};

} // namespace tessara::debugger
