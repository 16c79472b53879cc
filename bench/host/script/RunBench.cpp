#include "host/script/RunGate.h"
#include "platform/ulx/QuickCPU.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace tessara::host {
namespace {

std::shared_ptr<const ulx::TProgram> LoopOf(int statements) {
    const QString text = u"переменные Номер, Итог: целое;\r\n"
                         "начало\r\n"
                         "  от Номер := 1 до %1 делать\r\n"
                         "    Итог := Итог + 1;\r\n"
                         "  результат := Итог;\r\n"
                         "конец."_s.arg(statements);
    ulx::TQuickCPU compiler;
    compiler.Compile(text);
    return compiler.Program();
}

void Check(benchmark::State& state, const Variant& result) {
    if (result.ToInt() != state.range(0))
        state.SkipWithError("the loop did not run to its end");
}

/// The loop as a script runs without a debugger.
void RunLoop(benchmark::State& state) {
    const auto program = LoopOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ulx::TInterpreter interpreter(program);
        Check(state, interpreter.Run());
    }
}

/// The same loop under the debugger's gate with a breakpoint elsewhere, letting requests in as a
/// debugged run does, while none come.
void RunLoopDebugged(benchmark::State& state) {
    const auto program = LoopOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ulx::TInterpreter interpreter(program);
        TRunGate gate(interpreter);
        gate.SetBreaks({0});
        gate.OnPoll = [] { QCoreApplication::processEvents(); };
        gate.OnPause = [&](const ulx::TFrame&) { state.SkipWithError("paused without a cause"); };
        Check(state, interpreter.Run());
    }
}

/// On a busy machine the fastest of several runs tells most about the code.
double Fastest(const std::vector<double>& times) {
    return *std::ranges::min_element(times);
}

BENCHMARK(RunLoop)
    ->Name("Ulx/RunLoop")
    ->Arg(1'000'000)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RunLoopDebugged)
    ->Name("Ulx/RunLoopDebugged")
    ->Arg(1'000'000)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::host
