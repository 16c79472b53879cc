#pragma once

#include "platform/api/UlxDebugStreams.h"
#include "platform/ulx/Program.h"

#include <QElapsedTimer>

#include <map>

namespace tessara::host {

/// The profile of a session's runs while profiling is on: for every routine, and for every place
/// in the tree of calls, how often it ran, its own time and its time with its callees, in
/// microseconds.
class TRunProfile {
public:
    bool Active() const { return m_active; }
    /// Starts gathering afresh.
    void Start();
    /// Stops gathering and answers what was gathered.
    debugstream::TProfile Stop();

    /// A run begins: its clock starts and no call is open.
    void BeginRun();
    void Enter(const ulx::TRoutine& routine);
    void Leave();

private:
    struct TOpenCall {
        int Node;
        qint64 Start;
        qint64 Children = 0;
    };

    bool m_active = false;
    /// The routines by name; Val1 repeats the identifier.
    std::map<QString, debugstream::TProfileZone> m_zones;
    std::vector<debugstream::TProfileCall> m_calls;
    std::map<std::pair<int, int>, int> m_callIndex;
    std::vector<TOpenCall> m_open;
    QElapsedTimer m_clock;
};

} // namespace tessara::host
