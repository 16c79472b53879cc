#pragma once

#include <QString>

#include <vector>

class QMenu;

namespace tessara::debugger {

class TfmUlxDebugger;

struct THistoryItem {
    int ProgId = 0;
    int Column = 0;
    int Line = 0;
};

/// Where "Найти описание" has been, to go back and on; the word that the host reads with
/// GetCursorText; and the module named under the caret.
class TNavigationHistory {
public:
    explicit TNavigationHistory(TfmUlxDebugger& window);

    /// Remembers the word at the caret and the place, drops what lay ahead and asks the host.
    void FindDeclaration();
    /// Goes to entry `index`, keeping the place being left.
    void Go(int index);
    void Back() { Go(m_index - 1); }
    void Next() { Go(m_index + 1); }
    bool CanGoBack() const;
    bool CanGoNext() const;
    /// The entries behind (`back`) or ahead, nearest first, each with its tab and line.
    void FillMenu(QMenu& menu, bool back);
    /// The entries of a program whose tab the user closes.
    void ForgetProgram(int progId);
    void Clear();

    /// Queues the module named by the selection or around the caret.
    void OpenModuleUnderCursor();

    void RememberCursorText(int progId, const QString& text);
    /// Empty for another program.
    QString CursorText(int progId) const;

private:
    TfmUlxDebugger& m_window;
    std::vector<THistoryItem> m_items;
    /// 0 to the entry count; the count means after the last entry.
    int m_index = 0;
    int m_cursorProg = 0;
    QString m_cursorText;
};

} // namespace tessara::debugger
