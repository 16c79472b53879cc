#pragma once

#include "platform/ui/FileDialogs.h"

#include <QString>

namespace tessara {
class TProperty;
}

namespace tessara::cells {
class TCell;
}

namespace tessara::tileedit {

class TCellsTmpEditor;

/// The commands of the window that edit a template beyond opening and saving it: the areas of
/// the cells document, the cell of the current column, renaming in every formula, the page's
/// scripts, the change of project and the cells document as a file of its own.
class TCellsCommands {
public:
    explicit TCellsCommands(TCellsTmpEditor& window);

    /// tbCopyRect, tbTable, tbResult.
    void tbCopyRectClick();
    void tbTableClick();
    void tbResultClick();
    /// The column control chose column `col`: its cell is selected and named in the status bar.
    void OnChangeCol(int col);
    /// tbReplace.
    void tbReplaceClick();
    /// The page's options script, or with `totals` its totals script.
    void EditScript(TProperty& item, bool totals);
    /// The project picked in the inspector replaces the page's, when the user agrees to lose the
    /// event handlers that it does not have. False when the old project stays.
    bool ChangeProject(TProperty& item, const QString& project);
    /// "Загрузить из файла" and "Сохранить в файл".
    void miLoadCellsClick();
    void miSaveCellsClick();
    /// tbCells.
    void tbCellsClick();
    /// tbPreview.
    void tbPreviewClick();

private:
    /// The cell that a marking command acts on; raises when no single cell is selected.
    cells::TCell& RequireSelectedCell();

    TCellsTmpEditor& m_window;
    TFileDialog m_cellsDialog;
};

} // namespace tessara::tileedit
