#include "cells/support/CellBuilding.h"
#include "cells/view/CellControl.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara::cells;
using namespace tessara::cells::test;

constexpr int AmountOfRow = 50;

void CheckTotal(benchmark::State& state, const TCellDocument& document, int row) {
    if (AsFloat(At(document, row, 4)) != AmountOfRow * (row + 1))
        state.SkipWithError("wrong running total");
}

QByteArray RunningTotalFile(int rows) {
    TCellDocument document;
    MakeRunningTotal(document, rows);
    return document.SaveToStream();
}

/// Reads the document, then computes the last total, which needs all the others, and every text.
void OpenAndCalculate(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    const QByteArray file = RunningTotalFile(rows);
    for (auto _ : state) {
        TCellDocument document;
        document.LoadFromStream(file);
        CheckTotal(state, document, rows - 1);
        document.Root().ForEach([](TCell& cell) { benchmark::DoNotOptimize(GetText(cell)); });
    }
}
BENCHMARK(OpenAndCalculate)
    ->Name("Cells/OpenAndCalculate")
    ->Arg(5'000)
    ->Arg(50'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// Scrolls by a row in the middle of the document and paints the window.
void Frame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    TCellControl control;
    control.Document().LoadFromStream(RunningTotalFile(rows));
    control.resize(800, 600);
    control.show();
    QCoreApplication::processEvents();
    CheckTotal(state, control.Document(), rows / 2);

    QImage frame(control.viewport()->size(), QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        control.verticalScrollBar()->setValue((rows / 2 + step++ % 100) * RowHeight);
        control.viewport()->render(&frame);
    }
    if (control.ScrollOrigin().y() < rows / 2 * RowHeight || frame.pixelColor(50, 0) != Qt::black)
        state.SkipWithError("the middle of the document was not painted");
}
BENCHMARK(Frame)
    ->Name("Cells/Frame")
    ->Arg(5'000)
    ->Arg(50'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
