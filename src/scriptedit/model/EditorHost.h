#pragma once

#include "scriptedit/model/Syntax.h"

namespace tessara::scriptedit {

enum TCustomEditorOption : quint8 {
    eoNoBreakpoints = 1,
    eoTabToSpace = 2,
    eoUseCodeTemplates = 4,
    eoFolding = 8,
    eoAutoFolding = 16,
    eoAutoEditColor = 32,
    eoSearchAndReplace = 64,
    eoCaretLineColor = 128,
};
using TCustomEditorOptions = quint8;

class TFoldingRegions;

/// What the text and the folding regions need of the editor that shows them.
class IEditorHost {
public:
    virtual ~IEditorHost() = default;

    /// The caret, saved with the first entry of every undo step and restored by its undo.
    virtual qint64 SaveState() const = 0;
    virtual void RestoreState(qint64 state) = 0;

    virtual TCustomEditorOptions EditorOptions() const = 0;
    virtual const TSyntax& Syntax() const = 0;

    /// The update nesting of the editor; work that depends on the text waits while it is above 0.
    virtual int& ChangeCounter() = 0;
    /// The text has changed and the nesting is back at 0.
    virtual void TextChanged() = 0;

    virtual TFoldingRegions& FoldingRegions() = 0;
    /// A region was added, removed, moved, folded or unfolded.
    virtual void RegionsChanged() = 0;

    virtual int CaretLine() const = 0;
    virtual void GotoLine(int line) = 0;
    virtual int LineCount() const = 0;
};

} // namespace tessara::scriptedit
