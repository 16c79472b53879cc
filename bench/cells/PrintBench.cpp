#include "cells/print/CellReport.h"
#include "cells/support/CellBuilding.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara::cells;
using namespace tessara::cells::test;

/// Lays out and prints a document of priced rows with running totals into a PDF file.
void PrintToPdf(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    TCellDocument document;
    MakeRunningTotal(document, rows);
    TCellReport report;
    report.SetBackGround(&document);
    QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("print.pdf")));
    int pages = 0;
    report.OnNextPage = [&](TPrintState, int, int count) { pages = count; };
    for (auto _ : state)
        report.Print(printer, QStringLiteral("Bench"));
    // A row is 20 pixels high, and an A4 page with margins of 10 mm holds fewer than 60.
    if (pages < rows / 60 || QFileInfo(printer.outputFileName()).size() < rows * 10)
        state.SkipWithError("the rows were not printed");
    state.counters["pages"] = pages;
}
BENCHMARK(PrintToPdf)
    ->Name("Cells/PrintToPdf")
    ->Arg(2'000)
    ->Arg(20'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
