#include "debugger/formatter/Formater.h"

#include <benchmark/benchmark.h>

namespace tessara::debugger {
namespace {

void Format(benchmark::State& state) {
    const QString fiveLines = u"если Сумма>10 тогда\r\nначало\r\nИтог:=Итог+Ф(а,'б'); // шаг\r\n"
                              "{ заметка }\r\nконец;\r\n"_s;
    const QString program = fiveLines.repeated(state.range(0) / 5);
    QString formatted;
    for (auto _ : state)
        formatted = CreateUlxFormater().FormatText(program);
    if (formatted.count(u"\r\n  Итог := Итог + Ф(а, 'б');"_s) != state.range(0) / 5)
        state.SkipWithError("the program was not formatted");
}

BENCHMARK(Format)->Name("Formatter/Format")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::debugger
