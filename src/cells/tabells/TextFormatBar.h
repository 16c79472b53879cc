#pragma once

#include "cells/model/CellFont.h"

#include <QList>

#include <functional>

class QAction;
class QComboBox;
class QToolBar;

namespace tessara::cells {

class TCell;
class TTabellsWindow;

/// The bar of the text's font: name, size, style and colour, with the file buttons before them.
/// While a rich cell is edited in place it acts on the editor's selection.
class TTextFormatBar {
public:
    explicit TTextFormatBar(TTabellsWindow& main);

    QToolBar* tb_TextFormat;
    QAction* sb_SaveFile;
    QComboBox* cb_FontNames;
    QComboBox* cb_FontSize;
    QAction* sb_BoldFont;
    QAction* sb_ItalicFont;
    QAction* sb_Underline;
    QAction* sb_FontColor;
    QAction* mi_CellFont;
    QAction* mi_CellColor;

    void EnableForDocuments(bool hasDocuments);
    void Clear();
    /// Shows the font of the cell, or of the rich-text selection while one is edited.
    void Refresh(TCell& cell);
    void ShowFont(const TCellFont& font);

    /// Changes the font of the rich-text selection while one is edited, else of the cell.
    void EditFont(const std::function<void(TCellFont&)>& edit);
    /// The font of the rich-text selection while one is edited, else of the cell.
    TCellFont CurrentFont() const;

    void CommitPending();

private:
    void FontStyleClick();
    void FontColorClick();
    void CellFontClick();
    void CellColorClick();

    TTabellsWindow& m_main;
    QList<class TFieldCommit*> m_commits;
};

} // namespace tessara::cells
