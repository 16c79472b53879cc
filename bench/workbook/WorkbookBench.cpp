#include "platform/core/Text.h"
#include "platform/workbook/XlsFile.h"

#include <benchmark/benchmark.h>

namespace tessara::workbook {
namespace {

constexpr int TotalCol = 10;

/// Rows of a text, eight amounts and the running total of the first amount, which is 1.
std::unique_ptr<TWorkbook> Ledger(int rows) {
    auto book = std::make_unique<TWorkbook>();
    TSheet& sheet = book->Sheet(1);
    for (int row = 1; row <= rows; ++row) {
        sheet.SetValue({row, 1}, u"Строка %1"_s.arg(row));
        for (int col = 2; col < TotalCol; ++col)
            sheet.SetValue({row, col}, col / 2.0);
        sheet.SetFormula({row, TotalCol}, row == 1 ? u"B1"_s : u"J%1+B%2"_s.arg(row - 1).arg(row));
    }
    return book;
}

void CheckTotal(benchmark::State& state, const TWorkbook& book, double expected) {
    if (book.Sheet(1).Value({static_cast<int>(state.range()), TotalCol}) != TCellValue(expected))
        state.SkipWithError("wrong total");
}

void WriteAndRead(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range());
    const auto book = Ledger(rows);
    for (auto _ : state)
        CheckTotal(state, *ReadXls(WriteXls(*book)), rows);
}

void Recalculate(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range());
    const auto book = Ledger(rows);
    double first = 1;
    for (auto _ : state) {
        book->Sheet(1).SetValue({1, 2}, ++first);
        CheckTotal(state, *book, first + rows - 1);
    }
}

BENCHMARK(WriteAndRead)
    ->Name("Workbook/WriteAndRead")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Recalculate)
    ->Name("Workbook/Recalculate")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::workbook
