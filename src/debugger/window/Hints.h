#pragma once

#include <QString>

namespace tessara::debugger {

class TDebugEditor;
class TfmUlxDebugger;

/// What the host shows over the active program: the completion list, the parameter and value
/// hints, the symbol hint with its help, and the choice of help topics.
class TEditorHints {
public:
    explicit TEditorHints(TfmUlxDebugger& window);

    /// The mouse rests on a word: asks the host about the function while nothing runs, else
    /// for the value, as the view menu allows.
    void LineHint(TDebugEditor& editor, const QString& word);
    /// The text before the caret and the last character typed, for the active program only.
    void TextState(int progId, QString& textBefore, QString& currentWord) const;
    void DropDownList(int progId, const QString& listText);
    void ParamHint(int progId, const QString& hintText);
    void ValueHint(int progId, const QString& hintText);
    /// The symbol's kind, name, module and help as a tooltip; the same hint still in sight is
    /// left alone.
    void SymbolHint(int progId, const QString& kind, const QString& symbol, const QString& module,
                    const QString& help);
    /// The help topics of `moduleText`, one a line, to choose from; the chosen ones, one a line.
    bool ChooseHelp(const QString& moduleText, QString& selectText);

private:
    /// The active editor when it shows the program, else null.
    TDebugEditor* ActiveFor(int progId) const;

    TfmUlxDebugger& m_window;
    QString m_lastSymbolHint;
};

} // namespace tessara::debugger
