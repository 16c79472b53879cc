#pragma once

class QString;

namespace tessara::scriptedit {

class TCustomEditor;
class TEditStrings;
class TFoldingRegions;

/// The editing commands of one editor: typing in text, deleting, new lines, indenting, undo and
/// the clipboard. Each runs inside one update of the editor, so that it is one undo step, and
/// moves the folding regions below the lines that it adds or removes.
class TEditorCommands {
public:
    explicit TEditorCommands(TCustomEditor& editor) : m_editor(editor) {}

    void DeleteSelection(bool repaint);
    /// Replaces the selection; a caret beyond its line's end pads the line with blanks.
    void InsertText(const QString& text, bool select);
    bool Undo();
    /// Moves the selected lines by `count` blanks, left when negative.
    void IndentBlock(int count);
    /// Splits the caret line and keeps its indent.
    void NewLine();
    void DeleteBackward();
    void DeleteForward();
    void DeleteCaretLine();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

private:
    TEditStrings& Lines() const;
    TFoldingRegions& Regions() const;
    /// Deletes the selection if there is one, which is all that Backspace and Delete do then.
    bool DeletedSelection();

    TCustomEditor& m_editor;
};

} // namespace tessara::scriptedit
