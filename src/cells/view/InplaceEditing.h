#pragma once

#include "cells/model/Cell.h"
#include "cells/view/RichInplaceEdit.h"
#include "cells/view/TextInplaceEdit.h"

namespace tessara::cells {

class TCellControl;

/// The edit that is open in a control, if any, and the two editors, which are made on first use.
class TInplaceEditing {
public:
    explicit TInplaceEditing(TCellControl& control) : m_control(control) {}

    /// Null between edits.
    TCell* EditingCell() const { return m_cell; }
    /// Whether the open edit holds a text that its cell has not taken yet.
    bool HasChanges() const { return m_editor && m_editor->IsModified(); }

    /// The editor of the open edit when it is of that kind, else null.
    TTextInplaceEdit* TextEditor() const {
        return m_editor == m_textEditor ? m_textEditor : nullptr;
    }
    TRichInplaceEdit* RichEditor() const {
        return m_editor == m_richEditor ? m_richEditor : nullptr;
    }

    /// Opens an editor on the selected cell, unless editing is off there.
    void Start(bool loadValue);

    /// Opens an editor in which the key's character replaces the cell's text.
    void StartWithKey(QKeyEvent& key);

    /// Stores the text when `commit` is set and it was changed.
    void End(bool commit);

    /// Keeps the editor over its cell, in the cell's font and colour.
    void Place();

    void FocusEditor();
    void ShowEditValue(const TCell& cell, const QString& value);

private:
    TInplaceEdit& EditorFor(const TCell& cell);

    TCellControl& m_control;
    TCell* m_cell = nullptr;
    TInplaceEdit* m_editor = nullptr;
    TTextInplaceEdit* m_textEditor = nullptr;
    TRichInplaceEdit* m_richEditor = nullptr;
};

} // namespace tessara::cells
