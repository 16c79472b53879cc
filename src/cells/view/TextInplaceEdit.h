#pragma once

#include "cells/view/InplaceEdit.h"

class QPlainTextEdit;
class QToolButton;

namespace tessara {
class TMaskEdit;
}

namespace tessara::cells {

/// The editor of a plain cell: several lines, or one with an input mask, and the cell's ellipsis or
/// pick-list button.
class TTextInplaceEdit : public TInplaceEdit {
public:
    explicit TTextInplaceEdit(TCellControl& control);

    QString Text() const;

    /// Replaces the text as the user would, so not in a read-only cell.
    void SetText(const QString& text);

    void ShowEditor(TCell& cell, bool loadValue) override;
    void LoadText(const QString& text) override;
    void Store(TCell& cell) override;

private:
    bool BelongsToControl(const QKeyEvent& key) const override;
    std::function<void()> CommandFor(const QKeyEvent& key) override;

    bool IsMasked() const;
    void ChooseField(const QString& editMask);
    bool CaretIsAt(qsizetype position) const;
    void ButtonClick();
    void DropDown(TCell& cell);

    TCellOutLines m_outLines;
    QPlainTextEdit* mmText;
    TMaskEdit* edMasked;
    QToolButton* sbButton;
};

} // namespace tessara::cells
