#pragma once

#include "columnedit/EditorContext.h"

/// Brings columns into the list: the clipboard, the column-settings template, the base template,
/// and the fields that a computed field's script uses.
namespace tessara::columnedit {

class TColumnGrid;

class TColumnClipboard {
public:
    TColumnClipboard(TEditorContext& context, TColumnGrid& grid);

    /// Puts the selected columns on the clipboard as "ZorEditColCopy".
    void tbCopyClick();
    void tbPasteClick();
    /// From the base template's hidden columns, or from the column-settings template.
    void tbImportClick(bool fromBase);
    /// Imports the fields of `source` that the script of `column` uses and the list lacks.
    void ImportReferencedColumns(const Ref<IColumnInfoX>& column, const Ref<ITableInfoX>& source);

    /// The columns of the clipboard; empty when it holds none.
    static Ref<ITableInfoX> ClipboardColumns();
    /// The inherited columns that this template hides: the list of the import from the base.
    Ref<ITableInfoX> GetAvailableColumns() const;

private:
    /// Adds one column after `position`; false when the host refused it.
    bool Insert(const Ref<IColumnInfoX>& column, int position, bool perProject);

    TEditorContext& m_context;
    TColumnGrid& m_grid;
};

} // namespace tessara::columnedit
