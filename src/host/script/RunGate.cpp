#include "host/script/RunGate.h"

#include "platform/api/UlxDebugger.h"

namespace tessara::host {

TRunGate::TRunGate(ulx::TInterpreter& interpreter)
    : m_interpreter(interpreter), m_main(&interpreter.Program().MainModule()),
      m_breakAt(interpreter.Program().Statements.size(), 0) {
    m_interpreter.OnStatement = [this](const ulx::TFrame& frame) { Statement(frame); };
    m_ticker = std::thread([this] { Tick(); });
}

TRunGate::~TRunGate() {
    m_interpreter.OnStatement = nullptr;
    {
        const std::lock_guard lock(m_tickLock);
        m_ending = true;
    }
    m_tickWake.notify_one();
    m_ticker.join();
}

void TRunGate::Tick() {
    std::unique_lock lock(m_tickLock);
    while (
        !m_tickWake.wait_for(lock, std::chrono::milliseconds(PollMs), [this] { return m_ending; }))
        m_due.store(true, std::memory_order_relaxed);
}

void TRunGate::SetBreak(int line, bool on) {
    if (on)
        m_breaks.insert(line);
    else
        m_breaks.erase(line);
    SetBreaks(std::set(m_breaks));
}

void TRunGate::SetBreaks(const std::set<int>& lines) {
    m_breaks = lines;
    const auto& statements = m_interpreter.Program().Statements;
    for (size_t id = 0; id < statements.size(); ++id)
        m_breakAt[id] = statements[id].Module == m_main && m_breaks.contains(statements[id].Line);
}

void TRunGate::Resume(const TRunTarget& target) {
    const int line = m_target.Line;
    m_target = target;
    if (m_target.Line < 0)
        m_target.Line = line;
    m_stepping = m_target.Mode != RunMode::Run || m_target.Line >= 0;
}

void TRunGate::SetTargetLine(int line) {
    m_target.Line = line;
    m_stepping = m_stepping || line >= 0;
}

void TRunGate::Statement(const ulx::TFrame& frame) {
    if (!m_stepping && !m_pauseWanted && !m_stopWanted && !m_breakAt[frame.Statement] &&
        !m_due.load(std::memory_order_relaxed))
        return;
    if (m_due.exchange(false, std::memory_order_relaxed))
        Poll();
    if (m_stopWanted)
        throw EAbort();
    if (!MustPause(frame))
        return;
    m_pauseWanted = false;
    m_target.Line = -1;
    if (OnPause)
        OnPause(frame);
    if (m_stopWanted)
        throw EAbort();
}

bool TRunGate::MustPause(const ulx::TFrame& frame) const {
    if (m_pauseWanted)
        return true;
    if (frame.Place.Module != m_main)
        return false;
    const int depth = static_cast<int>(m_interpreter.CallStack().size());
    switch (m_target.Mode) {
    case RunMode::TraceInto:
    case RunMode::StepInstruction:
        return true;
    case RunMode::StepOver:
        if (depth <= m_target.Depth)
            return true;
        break;
    default:
        break;
    }
    return m_breakAt[frame.Statement] || frame.Place.Line == m_target.Line;
}

void TRunGate::Poll() {
    if (OnPoll)
        OnPoll();
}

} // namespace tessara::host
