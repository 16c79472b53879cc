#pragma once

#include <QPoint>

namespace tessara::scriptedit {

class TCustomEditor;
class TEditorConfiguration;

/// Find, replace, find next and go to line of one editor. The search text, the replacement and
/// the options live in the editor's configuration, so that editors sharing it share the search.
class TEditorSearch {
public:
    explicit TEditorSearch(TCustomEditor& editor) : m_editor(editor) {}

    void ExecuteFind();
    void ExecuteReplace();
    bool FindNext();
    bool ReplaceNext(bool noConfirm);
    bool ReplaceAll();
    /// F3: replaces again after a replace dialog, else finds; a read-only editor only finds.
    void SearchAgain();
    /// The context menu's "Найти далее": the same without the message.
    void RepeatSearch();
    void ExecuteGotoLine();

private:
    struct TScope {
        bool Active = false;
        QPoint Start;
        QPoint End;
    };

    TEditorConfiguration& Config() const;
    QString ProposedText() const;
    bool TakeScope(bool first);
    bool Find(quint16 options, QPoint start, QPoint& found) const;
    void SelectMatch(QPoint found, bool backward);
    /// Replaces the selected match and moves the scope's end by the growth.
    void ReplaceSelection(QPoint found);
    static void NotFound();

    TCustomEditor& m_editor;
    TScope m_scope;
};

} // namespace tessara::scriptedit
