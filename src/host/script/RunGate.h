#pragma once

#include "platform/ulx/run/Interpreter.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace tessara::host {

/// How a debugged run goes on after it was resumed.
struct TRunTarget {
    int Mode = 1;
    /// The main module's line where a run to the cursor stops; -1 for none.
    int Line = -1;
    /// The depth of the call stack at which a step over stops.
    int Depth = 0;
};

/// Stands before every statement of a debugged run. It pauses at breakpoints, after a step, at
/// the cursor's line and when asked to, stops the run when asked to, and lets the debugger's
/// requests in every `PollMs` while the run goes on. A statement that none of these concern costs
/// a few loads and compares, so that a run that nobody interrupts is hardly slower.
class TRunGate {
public:
    static constexpr int PollMs = 20;

    /// Hooks the interpreter's statements; `interpreter` must outlive the gate.
    explicit TRunGate(ulx::TInterpreter& interpreter);
    TRunGate(const TRunGate&) = delete;
    TRunGate& operator=(const TRunGate&) = delete;
    ~TRunGate();

    /// Lets the requests in; they may call RequestPause, RequestStop and Resume.
    std::function<void()> OnPoll;
    /// Holds the run at the frame's statement until it is resumed or stopped.
    std::function<void(const ulx::TFrame&)> OnPause;

    /// Breakpoints by line of the main module.
    void SetBreak(int line, bool on);
    void SetBreaks(const std::set<int>& lines);
    void Resume(const TRunTarget& target);
    void RequestPause() { m_pauseWanted = true; }
    void RequestStop() { m_stopWanted = true; }
    bool StopWanted() const { return m_stopWanted; }
    void SetTargetLine(int line);

private:
    void Statement(const ulx::TFrame& frame);
    bool MustPause(const ulx::TFrame& frame) const;
    void Poll();
    void Tick();

    ulx::TInterpreter& m_interpreter;
    const ulx::TModule* m_main;
    TRunTarget m_target;
    std::set<int> m_breaks;
    /// For each statement, whether it stands on a breakpoint's line.
    std::vector<char> m_breakAt;
    /// Whether every statement must be looked at: a step or a run to the cursor.
    bool m_stepping = false;
    bool m_pauseWanted = false;
    bool m_stopWanted = false;

    // A clock of its own raises the flag, so that a statement need not read the time.
    std::atomic<bool> m_due{false};
    std::mutex m_tickLock;
    std::condition_variable m_tickWake;
    bool m_ending = false;
    std::thread m_ticker;
};

} // namespace tessara::host
