#include "cells/view/InplaceEditing.h"

#include "cells/model/CellLayout.h"
#include "cells/view/CellControl.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tessara::cells {

void TInplaceEditing::Start(bool loadValue) {
    TCell& cell = m_control.CurrentCell();
    if (!m_control.Options.testFlag(rpEditing) || &cell == m_cell)
        return;
    End(true);
    if (cell.HasOutLine(olNoEditing))
        return;
    TInplaceEdit& editor = EditorFor(cell);
    editor.ShowEditor(cell, loadValue);
    m_editor = &editor;
    m_cell = &cell;
    cell.SetSelectionState(ssEditing);
    m_control.ScrollInView(cell);
    Place();
    editor.show();
    if (m_control.window()->focusWidget() == &m_control)
        FocusEditor();
    m_control.viewport()->update();
}

void TInplaceEditing::StartWithKey(QKeyEvent& key) {
    const TCell& cell = m_control.CurrentCell();
    const bool readOnly = cell.HasOutLine(olReadOnly) && !cell.HasOutLine(olRichText);
    Start(readOnly || !cell.EditMask().isEmpty());
    if (!m_editor || readOnly)
        return;
    m_editor->SetModified(true);
    QCoreApplication::sendEvent(m_editor->focusProxy(), &key);
}

void TInplaceEditing::End(bool commit) {
    if (!m_cell)
        return;
    // Closed before it stores, since storing may lead here again.
    TCell& cell = *std::exchange(m_cell, nullptr);
    TInplaceEdit& editor = *std::exchange(m_editor, nullptr);
    if (editor.isAncestorOf(m_control.window()->focusWidget()))
        m_control.setFocus();
    editor.hide();
    const bool marked = m_control.Document().Selection().Marked().IsMarked(cell);
    cell.SetSelectionState(marked ? ssMarked : ssFocused);
    m_control.viewport()->update();
    if (commit && editor.IsModified()) {
        editor.Store(cell);
        Fire(m_control.OnSetCellText, cell);
    }
}

void TInplaceEditing::Place() {
    if (!m_cell)
        return;
    m_editor->TakeLooks(*m_cell);
    m_editor->setGeometry(
        ContentRect(*m_cell, m_cell->Edges()).translated(-m_control.ScrollOrigin()));
}

void TInplaceEditing::FocusEditor() {
    if (m_editor)
        m_editor->setFocus();
}

void TInplaceEditing::ShowEditValue(const TCell& cell, const QString& value) {
    if (&cell == m_cell)
        m_editor->LoadText(value);
}

TInplaceEdit& TInplaceEditing::EditorFor(const TCell& cell) {
    if (cell.HasOutLine(olRichText)) {
        if (!m_richEditor)
            m_richEditor = new TRichInplaceEdit(m_control, cell.HorzAlignment());
        return *m_richEditor;
    }
    if (!m_textEditor)
        m_textEditor = new TTextInplaceEdit(m_control);
    return *m_textEditor;
}

} // namespace tessara::cells
