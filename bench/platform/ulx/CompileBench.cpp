#include "platform/ulx/QuickCPU.h"

#include <benchmark/benchmark.h>

namespace tessara::ulx {
namespace {

constexpr int LinesOfFunction = 10;

QString ProgramOf(int functions) {
    const QString function = uR"(функция Шаг%1(Граница: целое; Поля: IVariables): дробное;
переменные
  Номер: целое;
начало
  // Сумма четных значений
  от Номер := 1 до Граница делать
    если (Номер ост 2 = 0) и (Поля.Значение("Вид") <> 'нет') тогда
      результат := результат + Шаг%2(Номер - 1, Поля) * 1.5
    иначе Поля.Значение("Итог") := Номер;
конец;
)"_s;
    QString text;
    for (int i = 0; i < functions; ++i)
        text += function.arg(i).arg(i / 2);
    return ToCrLf(text) + BuildUlxCode();
}

void Compile(benchmark::State& state) {
    const int functions = int(state.range(0)) / LinesOfFunction;
    const QString text = ProgramOf(functions);
    for (auto _ : state) {
        TQuickCPU compiler;
        if (!compiler.Compile(text) || compiler.Program()->Functions.size() != functions)
            state.SkipWithError("functions are missing");
    }
}
BENCHMARK(Compile)->Name("Ulx/Compile")->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::ulx
