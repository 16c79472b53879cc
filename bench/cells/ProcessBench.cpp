#include "cells/support/CellBuilding.h"
#include "platform/api/Revudud.h"
#include "platform/core/Text.h"
#include "sheet/model/F1Tools.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

// A document of priced rows with running totals turned into a PDF file by a whole process, from
// its start to the written file: Tabells through its automation object, beside the desktop's
// spreadsheet program converting the same table, saved as .xls, headless.
namespace {

using namespace tessara;
using namespace tessara::cells;
using namespace tessara::cells::test;

/// Each row: its number, a price of 12,5, a quantity of 4, their product and the running total.
void WriteBook(const QString& fileName, int rows) {
    const Ref<IF1Book> book = sheet::CreateF1Book();
    for (int row = 1; row <= rows; ++row) {
        book->SetText(row, 1, QString::number(row));
        book->SetText(row, 2, u"12,5"_s);
        book->SetText(row, 3, u"4"_s);
        book->SetFormula(row, 4, u"B%1*C%1"_s.arg(row));
        book->SetFormula(row, 5, row == 1 ? u"D1"_s : u"E%1+D%2"_s.arg(row - 1).arg(row));
    }
    book->SetSelection(1, 5, rows, 5);
    book->SetNumberFormat(u"#,##0.00"_s);
    book->WriteFile(fileName);
}

void CalcToPdf(benchmark::State& state) {
    const QString program = QStandardPaths::findExecutable(u"soffice"_s);
    if (program.isEmpty())
        return state.SkipWithError("no spreadsheet program");
    QTemporaryDir folder;
    const QString xls = folder.filePath(u"table.xls"_s);
    WriteBook(xls, int(state.range()));
    const QString pdf = folder.filePath(u"table.pdf"_s);
    const auto convert = [&] {
        QFile::remove(pdf);
        QProcess process;
        process.start(program, {u"-env:UserInstallation=file://"_s + folder.filePath(u"profile"_s),
                                u"--headless"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s,
                                folder.path(), xls});
        process.waitForFinished(-1);
    };
    convert(); // the first start makes the program's profile; the timed ones are second starts
    for (auto _ : state)
        convert();
    if (QFileInfo(pdf).size() < state.range() * 10)
        state.SkipWithError("no PDF");
}
BENCHMARK(CalcToPdf)
    ->Name("Cells/CalcToPdf")
    ->Arg(20'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

/// Answers Tabells' question for the PDF file with its proposal, the document's name beside it,
/// as a user would press Enter: watched on the X display from a thread of its own, since the
/// automation call that prints waits until the file is written.
class TPdfDialogAnswer {
public:
    TPdfDialogAnswer()
        : m_thread([this] {
              while (!m_stop) {
                  // The title's end: xdotool matches only ASCII in the C locale.
                  QProcess search;
                  search.start(u"xdotool"_s,
                               {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u" PDF$"_s});
                  search.waitForFinished();
                  const QString window =
                      QString::fromLatin1(search.readAllStandardOutput().trimmed());
                  if (!window.isEmpty()) {
                      QProcess::execute(u"xdotool"_s, {u"windowfocus"_s, u"--sync"_s, window,
                                                       u"key"_s, u"Return"_s});
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~TPdfDialogAnswer() {
        m_stop = true;
        m_thread.join();
    }
    Q_DISABLE_COPY_MOVE(TPdfDialogAnswer)

private:
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

void ProcessToPdf(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") ||
        QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        return state.SkipWithError("Tabells asks for the PDF file: needs an X display and xdotool");
    const int rows = int(state.range());
    QTemporaryDir folder;
    const QString cll = folder.filePath(u"table.cll"_s);
    {
        TCellDocument document;
        MakeRunningTotal(document, rows);
        document.SaveToFile(cll);
    }
    const QString pdf = folder.filePath(u"table.pdf"_s);
    // The Tabells process runs on the display, where its question can be answered.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    const auto restore = qScopeGuard([&] { qputenv("QT_QPA_PLATFORM", platform); });
    Ref<IRevudud> server;
    const auto print = [&] {
        QFile::remove(pdf);
        const TPdfDialogAnswer answer;
        server = tabells::CoTabells();
        server->PrintRoot(server->LoadFromFile(0, cll));
        return QFileInfo(pdf).size() >= rows * 10;
    };
    const auto end = [&] {
        server->CloseAll();
        server = nullptr; // the process ends
    };
    try {
        const bool printed = print(); // a second start, as the spreadsheet program gets
        end();
        for (auto _ : state) {
            if (!printed || !print()) {
                state.SkipWithError("no PDF");
                break;
            }
            state.PauseTiming();
            end();
            state.ResumeTiming();
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(ProcessToPdf)
    ->Name("Cells/ProcessToPdf")
    ->Arg(20'000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
