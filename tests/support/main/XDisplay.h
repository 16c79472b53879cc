#pragma once

#include <sys/types.h>

namespace tessara::test {

/// A private X server that runs for as long as this object lives, for windows of other programs
/// shown inside ours. Sets DISPLAY and the xcb platform for Qt when it runs.
class TXDisplay {
public:
    TXDisplay();
    ~TXDisplay();
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;

    /// False when Xvfb could not be started.
    bool Running() const { return m_running; }

private:
    pid_t m_server = 0;
    bool m_running = false;
};

} // namespace tessara::test
