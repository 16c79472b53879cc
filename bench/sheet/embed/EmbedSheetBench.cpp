#include "platform/core/Text.h"
#include "sheet/editor/SheetExternal.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/XLSTemplate.h"
#include "templates/OpenOfficeCalc.h"
#include "templates/SheetRoundTrip.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;
using namespace tessara::sheet;

/// The fill of the first cell, which tells when the office has drawn it: pure green, the same
/// in every byte order and in the book's palette.
constexpr int FirstCellFill = 0x00FF00;
constexpr int DrawnPixels = 100;
constexpr int DrawTimeoutMs = 60'000;
constexpr int OfficeEndMs = 15'000;

/// A page whose first cell is filled, with a title and a few values beside it.
void WriteTemplate(const QString& path) {
    templates::TCustomTemplateList list(TXLSTemplate::PageClass());
    auto& page = static_cast<TXLSTemplate&>(*list.FirstTemplate());
    const Ref<IF1Book>& book = page.Book();
    book->SetText(1, 1, u"Отчет"_s);
    for (int row = 3; row <= 20; ++row)
        for (int col = 1; col <= 8; ++col)
            book->SetText(row, col, QString::number(row * col));
    book->SetSelection(1, 1, 1, 1);
    const Ref<IF1CellFormat> fill = book->CellFormat();
    fill->SetPatternStyle(1);
    fill->SetPatternFgColor(FirstCellFill);
    book->SetCellFormat(fill);
    list.StoreAll();
    list.SaveToFile(path);
}

/// Whether the screen shows the first cell's fill.
bool FirstCellDrawn() {
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    int found = 0;
    for (int y = 0; y < screen.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); x += 2)
            if ((line[x] & 0xFFFFFF) == FirstCellFill && ++found >= DrawnPixels)
                return true;
    }
    return false;
}

bool WaitUntilDrawn() {
    QElapsedTimer clock;
    clock.start();
    while (!FirstCellDrawn()) {
        if (clock.elapsed() > DrawTimeoutMs)
            return false;
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

/// The office ends a moment after its last book closes; a start meanwhile would be handed to it.
/// Each round starts an office of its own, so the wait is not timed.
void WaitForOfficeToEnd(const QString& pipe) {
    QElapsedTimer clock;
    clock.start();
    const auto running = [&pipe] {
        for (const QString& process : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
            QFile command(u"/proc/%1/cmdline"_s.arg(process));
            if (process.front().isDigit() && command.open(QIODevice::ReadOnly) &&
                command.readAll().contains(pipe.toUtf8()))
                return true;
        }
        return false;
    };
    while (!pipe.isEmpty() && running() && clock.elapsed() < OfficeEndMs)
        QThread::msleep(50);
}

/// Opens the page, shows its sheet in the office and waits until its first cell is drawn; answers
/// whether it was, inside the page exactly when `inside`. The edit ends untimed.
bool ShowSheet(benchmark::State* state, const QString& source, bool inside) {
    TSheetMainForm window;
    window.resize(1100, 800);
    window.show();
    window.OpenFile(source, false);
    TSheetTmpEditor* page = window.ActiveWindow();
    if (!page)
        return false;
    page->External().tbExcelClick();
    const templates::TSheetRoundTrip& roundTrip = page->External().RoundTrip();
    const bool shown =
        roundTrip.Automated() && roundTrip.Calc()->Inside() == inside && WaitUntilDrawn();
    if (state)
        state->PauseTiming();
    const QString pipe = roundTrip.Automated() ? roundTrip.Calc()->PipeName() : QString();
    page->External().EndExternalEditing(false);
    WaitForOfficeToEnd(pipe);
    page->SetModified(false);
    if (state)
        state->ResumeTiming();
    return shown;
}

/// The sheet inside the page, or, in what the program takes for a Wayland session, in the
/// office's own window.
void ShowSheetBench(benchmark::State& state, bool inside) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldSession = qgetenv("XDG_SESSION_TYPE");
    // The office keeps its profile in a home of the benchmark's own, made by the first start.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_SESSION_TYPE", inside ? "x11" : "wayland");
    const QString source = home.filePath(u"sheet.xlc"_s);
    WriteTemplate(source);
    if (QGuiApplication::platformName() != u"xcb" || !ShowSheet(nullptr, source, inside))
        state.SkipWithError("the office did not show the sheet on an X server");
    else
        for (auto _ : state)
            if (!ShowSheet(&state, source, inside)) {
                state.SkipWithError("the first cell was not drawn");
                break;
            }
    qputenv("HOME", oldHome);
    qputenv("XDG_SESSION_TYPE", oldSession);
}

void EmbedSheet(benchmark::State& state) {
    ShowSheetBench(state, true);
}
void ExternalSheet(benchmark::State& state) {
    ShowSheetBench(state, false);
}
BENCHMARK(EmbedSheet)
    ->Name("Editor/EmbedSheet")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3);
BENCHMARK(ExternalSheet)
    ->Name("Editor/ExternalSheet")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3);

} // namespace
