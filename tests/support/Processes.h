#pragma once

/// Tests of programs that start each other: the peer's process, found by its number, ends or is
/// ended while this one works with it.
namespace tessara::test {

/// Whether the process ends (or is left a zombie) within `msecs`.
bool EndsSoon(int process, int msecs = 30'000);

/// Stops the process at once and kills it `msecs` later from this thread's event loop, so that a
/// call made meanwhile is in flight when its peer dies.
void KillDuringTheNextCall(int process, int msecs = 200);

} // namespace tessara::test
