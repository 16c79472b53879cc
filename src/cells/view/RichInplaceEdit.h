#pragma once

#include "cells/view/InplaceEdit.h"

class QTextEdit;
class QTextFormat;

namespace tessara::cells {

/// The editor of a cell with olRichText.
class TRichInplaceEdit : public TInplaceEdit {
public:
    TRichInplaceEdit(TCellControl& control, THorzAlignment alignment);

    TRichText RichText() const;

    /// The font of the selected text, or of what would be typed.
    TCellFont SelectionFont() const;

    /// Changes some attributes of that font; each stretch of the selection keeps its others.
    void EditSelectionFont(const std::function<void(TCellFont&)>& edit);

    /// Where the selection starts, counted from 0.
    int CaretLine() const;
    int CaretColumn() const;

    void ShowEditor(TCell& cell, bool loadValue) override;
    void LoadText(const QString& text) override;
    void Store(TCell& cell) override;

private:
    std::function<void()> CommandFor(const QKeyEvent& key) override;

    void Load(const TRichText& text);
    TCellFont FontOf(const QTextFormat& format) const;
    void ReportSelection();

    TCellFont m_cellFont;
    QTextEdit* reText;
};

} // namespace tessara::cells
