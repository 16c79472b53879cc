#include "platform/com/Activation.h"
#include "platform/com/Counter.h"
#include "platform/com/remote/Socket.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessara {
namespace {

void Call(benchmark::State& state) {
    const auto counter = CreateObject<test::ICounter>(test::CLASS_ServerCounter);
    int total = 0;
    for (auto _ : state)
        total = counter->Add(1);
    if (total != state.iterations())
        state.SkipWithError("calls were lost");
}

[[noreturn]] void AnswerWithSuccessors(int socket) {
    for (int number = 0; read(socket, &number, sizeof number) > 0;) {
        ++number;
        if (write(socket, &number, sizeof number) < 0)
            break;
    }
    _exit(0);
}

void RawSocketEcho(benchmark::State& state) {
    auto [ours, theirs] = remote::TSocket::Pair();
    const pid_t child = fork();
    if (child == 0) {
        ours = remote::TSocket();
        AnswerWithSuccessors(theirs.Descriptor());
    }
    int total = 0;
    for (auto _ : state) {
        if (write(ours.Descriptor(), &total, sizeof total) < 0 ||
            read(ours.Descriptor(), &total, sizeof total) < 0)
            break;
    }
    ours = remote::TSocket();
    waitpid(child, nullptr, 0);
    if (total != state.iterations())
        state.SkipWithError("echoes were lost");
}

BENCHMARK(Call)->Name("Ipc/Call")->UseRealTime();
BENCHMARK(RawSocketEcho)->Name("Ipc/RawSocketEcho")->UseRealTime();

} // namespace
} // namespace tessara
