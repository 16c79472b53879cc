#pragma once

#include "platform/api/UlxDebugStreams.h"
#include "platform/api/UlxDebugger.h"
#include "platform/core/Event.h"

#include <QCursor>
#include <QPlainTextEdit>

namespace tessara::debugger {

struct TCompileProblem {
    TCompileMessageKind Kind = TCompileMessageKind::cmdError;
    QString Text;
    int StartPos = 0;
    int EndPos = 0;
    int Line = 0;
};

using TCompileProblems = std::vector<TCompileProblem>;

/// The properties that the host tells of a program.
struct TProgramProperties {
    QString Source;
    QString CreateUser;
    QString UpdateUser;
    double CreateDate = 0;
    double UpdateDate = 0;
};

/// The line that holds the character at `offset`, counting each line break as two characters;
/// 0 for an offset of 0 or less, at most the last line.
int LineOfOffset(const QStringList& lines, int offset);

/// The text cut into lines of 100 characters, joined by `continuation`.
QString WrapText(const QString& text, const QString& continuation);

/// One program of the host in its tab: the text with a state word on every line, the execution
/// line, the breakpoints and the compile messages in the gutter.
class TDebugEditor : public QPlainTextEdit {
public:
    TDebugEditor(int progId, QWidget* parent = nullptr);
    ~TDebugEditor() override;

    int ProgId() const { return m_progId; }

    int LineCount() const;
    QStringList Lines() const;
    /// Each line followed by CR LF.
    QString FullText() const;
    quint32 LineState(int line) const;
    void SetLineState(int line, quint32 state);
    std::vector<debugstream::TProgramLine> ProgramLines() const;
    /// Replaces every line, out of the undo history.
    void SetProgramLines(const std::vector<debugstream::TProgramLine>& lines);
    void ClearUndo();

    bool IsModified() const;
    void SetModified(bool modified);

    int CaretLine() const;
    int CaretColumn() const;
    void GoToLine(int line, int column = 0);
    /// -1 for none.
    void SetExecLine(int line);
    int ExecLine() const { return m_execLine; }
    /// Selects from offset `start` to `end`, line breaks counting two.
    void SelectRange(int start, int end);
    QString SelectedText() const;
    /// The word under the caret or `position`.
    QString WordAt(const QTextCursor& cursor) const;
    QString WordUnderMouse() const { return m_mouseWord; }
    /// The text up to the end of the word under the mouse.
    QString GetTextUpToHintWord() const { return m_mouseTextBefore; }
    /// Every line above the caret's, each with CR LF, then the caret line up to the caret.
    QString GetTextBeforeCaret() const;
    QString GetCaretLineText() const { return textCursor().block().text(); }
    /// How many leading lines, each with its line break of two, it takes to reach `offset`.
    int OffsetToLineCount(int offset) const;
    /// Marks the machine-code line that is the `number`th of those that begin with five digits;
    /// a negative number or none found marks nothing. Answers the marked line, or -1.
    int MarkInstruction(int number);
    void SetColorScheme(const std::array<quint32, 22>& scheme);

    TCompileProblems& Problems() { return m_problems; }
    QString SourceName;
    TProgramProperties Properties;
    /// The machine-code pane's text.
    QString AsmText;
    int AsmLine = -1;
    /// The structure tree's remembered line.
    int SelectedNodeLine = 0;

    /// Opens the completion list at the caret.
    void ShowCompletion(const QStringList& items);
    void ShowHintAtCaret(const QString& text);
    void ShowHintAtMouse(const QString& text) { ShowHintAt(QCursor::pos() + QPoint(0, 10), text); }
    void ShowHintAt(QPoint screen, const QString& text);

    void InsertText(const QString& text);

    Event<int> OnBreakpointToggled;
    Event<> OnChange;
    Event<> OnCaretMoved;
    /// The mouse rested on a word: the word.
    Event<const QString&> OnLineHint;
    /// Ctrl with the left button.
    Event<> OnCtrlClick;
    /// Keys the window handles first; true when it took the key.
    std::function<bool(QKeyEvent*)> OnKeyDown;
    /// Before "(", "." or ";" closes an open completion list.
    Event<QChar> OnCompletionClosedBy;

    class TGutter;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class TGutter;
    void PaintGutter(QPaintEvent* event);
    void GutterClicked(int y);
    void UpdateMarks();
    int GutterWidth() const;
    bool AcceptCompletion();

    int m_progId;
    int m_execLine = -1;
    bool m_loading = false;
    /// A program without lines still shows one empty line.
    bool m_empty = true;
    bool m_marksDirty = true;
    QList<QTextEdit::ExtraSelection> m_breakMarks;
    TCompileProblems m_problems;
    QWidget* m_gutter;
    class TDebugUlxPopupEditList* m_completion = nullptr;
    QString m_mouseWord;
    QString m_mouseTextBefore;
};

} // namespace tessara::debugger
