#pragma once

#include "platform/api/UlxDebugStreams.h"
#include "platform/api/UlxDebugger.h"
#include "scriptedit/CustomEditor.h"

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

/// One program of the host in its tab: the script editor with the program's identifier, its
/// compile messages, its machine code and its properties. Each line's mark word is the line state
/// of the protocol.
class TDebugEditor : public scriptedit::TUlxEditor {
public:
    explicit TDebugEditor(int progId, QWidget* parent = nullptr);
    ~TDebugEditor() override;

    int ProgId() const { return m_progId; }

    using TCustomEditor::CaretLine;
    using TCustomEditor::LineCount;
    QStringList LineTexts() const;
    quint32 LineState(int line) const { return static_cast<quint32>(GetLineData(line)); }
    void SetLineState(int line, quint32 state) { SetLineData(line, static_cast<int>(state)); }
    std::vector<debugstream::TProgramLine> ProgramLines() const;
    /// Replaces every line, out of the undo journal, and clears the modified mark.
    void SetProgramLines(const std::vector<debugstream::TProgramLine>& lines);

    bool IsModified() const { return Modified(); }
    /// Sets the mark and tells the window.
    void MarkModified(bool modified);

    /// Puts the caret at the column of the line and scrolls it into view.
    void GoToLine(int line, int column = 0);
    /// How many leading lines, each with its line break of two, it takes to reach `offset`.
    int OffsetToLineCount(int offset) const;
    /// The word at the caret; the caret moves to its start.
    QString TakeWordAtCaret();
    /// Marks the machine-code line that is the `number`th of those that begin with five digits;
    /// a negative number or none found marks nothing. Answers the marked line, or -1.
    int MarkInstruction(int number);

    TCompileProblems& Problems() { return m_problems; }
    QString SourceName;
    TProgramProperties Properties;
    /// The machine-code pane's text.
    QString AsmText;
    int AsmLine = -1;
    /// The structure tree's remembered line.
    int SelectedNodeLine = 0;

    void ShowCompletion(const QStringList& items);
    void ShowHintAtCaret(const QString& text);
    void ShowHintAtMouse(const QString& text);

    /// "(", "." or ";" closed the open completion list.
    Event<QChar> OnCompletionClosedBy;
    /// The mouse rests on a word.
    Event<const QString&> OnLineHint;

protected:
    scriptedit::TPopupEditList* CreateDropDownList() override;
    void KeyDown(QKeyEvent& event) override;

private:
    int m_progId;
    TCompileProblems m_problems;
};

} // namespace tessara::debugger
