#pragma once

#include "platform/api/UlxDebugStreams.h"

#include <QString>

#include <vector>

class QEvent;
class QFont;
class QListWidget;
class QObject;
class QPalette;
class QPlainTextEdit;
class QTreeWidget;
class QWidget;

namespace tessara {
class TStream;
}

namespace tessara::debugger {

class TDebugEditor;
class TfmUlxDebugger;
struct TDebuggerEditorSettings;

/// The panes round the program tabs: the structure tree and the call stack at the side, the
/// compile messages below, the machine code beside.
class TDebugPanes {
public:
    enum TPane { Structure, Messages, Asm, CallStack };

    explicit TDebugPanes(TfmUlxDebugger& window);

    /// The side pane, holding the structure tree above the call stack.
    QWidget* Side() const { return pMap; }
    QListWidget* MessageList() const { return lbMessages; }
    QPlainTextEdit* AsmPane() const { return pnAsm; }
    bool AsmHasFocus() const;
    bool TreeVisible() const;
    void FocusTree();
    bool CallStackVisible() const;

    /// Shows or hides a pane and keeps its toggle in step.
    void Show(TPane pane, bool show);
    /// The active program's compile messages; the list shows while it has any.
    void FillMessages();
    /// Refills the structure tree when it shows another program than the active one.
    void RefreshStructure();
    /// The tree is filled anew at the next refresh.
    void ForgetStructure() { m_structureProg = 0; }

    void ShowAsm(const QString& text);
    /// Marks the machine-code line of the instruction in the program; the pane shows it when
    /// the program is the active one.
    void MarkAsmLine(TDebugEditor& editor, int instruction);

    void FillCallStack(TStream& stream);
    void ClearCallStack();
    void PushCall(const QString& caption);
    void PopCall();
    void SetCallAddress(int progId, int line);

    void SetEditorLook(const QFont& font, const QPalette& palette);
    /// The lists take the editors' font and colours.
    void ApplySettings(const TDebuggerEditorSettings& settings);
    /// Right on a node without children goes back to the program.
    bool TreeKey(QObject* watched, QEvent* event);

private:
    void GoToCall(int row);
    void GoToMessage(int row);

    TfmUlxDebugger& m_window;
    QTreeWidget* tvMap;
    QListWidget* lbCallStack;
    QListWidget* lbMessages;
    QPlainTextEdit* pnAsm;
    QWidget* pMap;
    std::vector<debugstream::TStackFrame> m_stack;
    int m_structureProg = 0;
};

} // namespace tessara::debugger
