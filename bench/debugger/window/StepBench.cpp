#include "debugger/window/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace tessara::debugger {
namespace {

/// One step as the user sees it: F8 reaches the window, the host moves the execution line, and
/// the editor paints the new line.
void Step(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    std::vector<debugstream::TProgramLine> program;
    for (int i = 0; i < lines; ++i)
        program.push_back({LineState::CanBreak | (i % 50 == 0 ? LineState::Breakpoint : 0u),
                           u"  Итог := Итог + Квадрат(%1); // шаг"_s.arg(i)});
    TStream stream;
    debugstream::WriteProgramLinesForReading(stream, program);
    TfmUlxDebugger window(false);
    window.resize(900, 640);
    window.OpenProgram(1, u"Шаги"_s, &stream, false);
    window.show();
    window.ResetStatus(DebugStatus::Paused);
    QApplication::processEvents();
    TDebugEditor& editor = *window.ActiveEditor();
    int line = 0;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        QApplication::sendEvent(&editor, &key);
        line = (line + 1) % lines;
        window.ScrollToLine2(1, line, -1);
        editor.viewport()->repaint();
    }
    if (editor.ExecLine() != line || editor.CaretLine() != line)
        state.SkipWithError("the execution line did not move");
}

BENCHMARK(Step)->Name("Debugger/Step")->Arg(200)->Arg(20000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessara::debugger
