#pragma once

#include "scriptedit/CompileProblems.h"
#include "scriptedit/CustomEditor.h"

#include <QWidget>

class QListWidget;

namespace tessara::scriptedit::test {

/// A window with a script editor as a host sets it up: folding and code templates on,
/// breakpoints possible on the lines of code, completion items, hints and a compile problem
/// inside a folded region, listed below the text.
class TScriptWindow : public QWidget {
public:
    TScriptWindow();

    static QString SampleScript();
    static QStringList CompletionItems();
    static QStringList Templates();
    /// The line of the compile problem; it lies inside the first fold, which starts folded.
    static constexpr int ProblemLine = 6;

    TUlxEditor* edScript;
    QListWidget* lbProblems;
    TCompileProblems Problems{nullptr};
    /// The lines on which breakpoints were toggled, in order.
    QList<int> Toggled;

private:
    void AllowBreakPoints();
    void FillProblems();
};

} // namespace tessara::scriptedit::test
