#pragma once

#include "editors/creator/model/ColumnRows.h"

namespace tessara {
class TCoolGrid;
class TField;
class TGridColumn;
} // namespace tessara

namespace tessara::creator {

class TClmTmpEditor;

/// The columns of the column grid and how each of its cells is shown and edited.
class TColumnGridRules {
public:
    TColumnGridRules(TClmTmpEditor& window, TCoolGrid& grid);

    /// The script column of the column grid or, with `columns` false, of the parameter grid.
    void SetupScriptColumn(TCoolGrid& grid, bool columns);
    /// Whether a row of a linked file may change its database field or table name: only when its
    /// file's column leaves that name empty.
    bool LinkedNameEditable(bool table) const;

private:
    TGridColumn& Add(const QString& name, const QString& field, const QString& caption, int width,
                     bool linkedEditable = false);
    /// A pick list whose ticks are the bits of `bits`.
    void AddOptionList(TGridColumn& column, TField& bits);
    void AddProjectColumns(const QString& main, bool table);
    void SetupTypeColumns();
    void SetupOutputColumns();
    void SetupDereference();
    void SetupDigits();
    void SetupStyle();
    void Change(const std::function<void()>& change) const;
    void RenameField(const QString& text) const;
    void EditScript(bool columns) const;
    void OpenLinkedFile() const;

    TClmTmpEditor& m_window;
    TCoolGrid& m_grid;
    const TColumnRows& c;
};

/// Makes every hint of `grid` the cell's text, or the hint its column gives, wrapped at 100
/// characters. Called once the grid has all of its columns.
void WrapHints(TCoolGrid& grid);

/// The value of `project` among the "project=value" lines of a database name.
QString ProjectValue(const QString& lines, const QString& project);
QString SetProjectValue(const QString& lines, const QString& project, const QString& value);

} // namespace tessara::creator
