#include "scriptedit/CustomEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara::scriptedit;
using namespace Qt::StringLiterals;

constexpr QSize WindowSize(1200, 800);

/// A script of `count` lines with the usual mix of words, strings, numbers and comments, and a
/// fold every 50 lines.
QStringList ScriptLines(int count) {
    static const QStringList body = {
        u"перем Итого := 0; // сумма по складу"_s,
        u"если Запись.Количество > 100 тогда"_s,
        u"  Сообщить('Больше ста: ' + Строка(Запись.Количество * 1.5));"_s,
        u"иначе"_s,
        u"  Итого := Итого + $1F + Список[i].Цена;"_s,
        u"конец;"_s,
        u"/* пояснение"_s,
        u"   в две строки */"_s,
    };
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (i % 50 == 0)
            lines.append(u"// {{{ Часть "_s + QString::number(i / 50));
        else if (i % 50 == 48)
            lines.append(u"// }}}"_s);
        else
            lines.append(body[i % body.size()]);
    }
    return lines;
}

void Prepare(TCustomEditor& editor) {
    editor.SetOptions(eoFolding | eoAutoFolding | eoSearchAndReplace);
    editor.SetResWords({u"перем"_s, u"если"_s, u"тогда"_s, u"иначе"_s, u"конец"_s});
    editor.SetSpcWords({u"Сообщить"_s, u"Строка"_s});
}

bool Painted(const QImage& frame) {
    // Some pixel of the text area is neither the window's colour nor the caret line's.
    for (int y = 2; y < 200; ++y)
        for (int x = 40; x < 400; ++x)
            if (frame.pixelColor(x, y).lightness() < 100)
                return true;
    return false;
}

void Open(benchmark::State& state) {
    const QString text = ScriptLines(static_cast<int>(state.range())).join(u"\r\n"_s);
    QImage frame(WindowSize, QImage::Format_RGB32);
    int lines = 0;
    for (auto _ : state) {
        TUlxEditor editor;
        Prepare(editor);
        editor.resize(WindowSize);
        editor.SetText(text);
        editor.viewport()->render(&frame);
        lines = editor.Lines().Count();
    }
    if (lines != state.range() || !Painted(frame))
        state.SkipWithError("the script was not opened");
}
BENCHMARK(Open)
    ->Name("ScriptEdit/Open")
    ->Arg(100'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void OpenQPlainTextEdit(benchmark::State& state) {
    const QString text = ScriptLines(static_cast<int>(state.range())).join(u'\n');
    QImage frame(WindowSize, QImage::Format_RGB32);
    int lines = 0;
    for (auto _ : state) {
        QPlainTextEdit editor;
        editor.resize(WindowSize);
        editor.setPlainText(text);
        editor.viewport()->render(&frame);
        lines = editor.blockCount();
    }
    if (lines != state.range() || !Painted(frame))
        state.SkipWithError("the text was not opened");
}
BENCHMARK(OpenQPlainTextEdit)
    ->Name("ScriptEdit/OpenQPlainTextEdit")
    ->Arg(100'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// What the window shows: its backing store, as the last paints left it.
QImage Shown(QAbstractScrollArea& editor) {
    return editor.screen()
        ->grabWindow(editor.winId())
        .toImage()
        .copy(QRect(editor.viewport()->mapTo(&editor, QPoint()), editor.viewport()->size()));
}

/// Types a letter and takes it back by turns, each followed by the paint the window asks for.
template <class Editor>
void TypeAndPaint(benchmark::State& state, Editor& editor) {
    int step = 0;
    for (auto _ : state) {
        const bool letter = step++ % 2 == 0;
        QKeyEvent press(QEvent::KeyPress, letter ? Qt::Key_A : Qt::Key_Backspace, {},
                        letter ? u"a"_s : u"\b"_s);
        QApplication::sendEvent(&editor, &press);
        QCoreApplication::processEvents();
    }
}

void Keystroke(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    TUlxEditor editor;
    Prepare(editor);
    editor.resize(WindowSize);
    editor.show();
    editor.SetLines(ScriptLines(count));
    const int line = count / 2 + 10;
    editor.MoveCaret(7, line, false);
    editor.setFocus();
    QCoreApplication::processEvents();
    const QString before = editor.GetLineText(line);
    TypeAndPaint(state, editor);
    const QImage frame = Shown(editor);
    const QString after = editor.GetLineText(line);
    const QString expected = state.iterations() % 2 ? QString(before).insert(7, u'a') : before;
    if (after != expected || editor.Regions().Count() != count / 50 || !Painted(frame))
        state.SkipWithError("the keys did not edit the middle line");
}
BENCHMARK(Keystroke)
    ->Name("ScriptEdit/Keystroke")
    ->Arg(1'000)
    ->Arg(100'000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void KeystrokeQPlainTextEdit(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    QPlainTextEdit editor;
    editor.resize(WindowSize);
    editor.show();
    editor.setPlainText(ScriptLines(count).join(u'\n'));
    QTextCursor cursor(editor.document()->findBlockByNumber(count / 2 + 10));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);
    editor.setTextCursor(cursor);
    editor.centerCursor();
    editor.setFocus();
    QCoreApplication::processEvents();
    const QString before = cursor.block().text();
    TypeAndPaint(state, editor);
    const QImage frame = Shown(editor);
    const QString after = editor.document()->findBlockByNumber(count / 2 + 10).text();
    const QString expected = state.iterations() % 2 ? QString(before).insert(7, u'a') : before;
    if (after != expected || !Painted(frame))
        state.SkipWithError("the keys did not edit the middle line");
}
BENCHMARK(KeystrokeQPlainTextEdit)
    ->Name("ScriptEdit/KeystrokeQPlainTextEdit")
    ->Arg(100'000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
