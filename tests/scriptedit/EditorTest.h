#pragma once

#include "scriptedit/CustomEditor.h"
#include "support/WindowTest.h"

namespace tessara::scriptedit::test {

using namespace tessara::test;

/// A shown, focused editor.
class EditorTest : public WindowTest {
protected:
    EditorTest() {
        editor.resize(600, 400);
        Activate(editor);
        editor.setFocus();
        Settle();
    }

    void SetText(const QString& text) {
        editor.SetText(text);
        editor.Lines().ClearUndo();
    }
    QStringList Lines() const { return editor.Lines().Strings(); }
    /// The middle of a text cell, in viewport coordinates.
    QPoint Spot(int column, int line) {
        const int row = editor.LineToRow(line) - editor.LineToRow(editor.TopLine());
        return {editor.GutterWidth() + (column - editor.LeftCol()) * editor.CharWidth() +
                    editor.CharWidth() / 2,
                row * editor.LineHeight() + editor.LineHeight() / 2};
    }
    void Caret(int column, int line) { editor.MoveCaret(column, line, false); }
    QImage Picture() {
        Settle();
        return editor.viewport()->grab().toImage();
    }

    TUlxEditor editor;
};

} // namespace tessara::scriptedit::test
