#pragma once

#include "columnedit/EditorContext.h"
#include "platform/grid/CoolGrid.h"

#include <QMenu>
#include <QToolBar>

/// The column list: its tool bar and its grid, and the commands on the list as a whole.
namespace tessara::columnedit {

/// The commands that other parts of the editor carry out.
struct TGridCommands {
    std::function<void()> copy, paste, import, importProtected, editSelected, check, references,
        refreshReferences;
    /// Runs the automatic output determination; `names` restricts it and gets the columns that
    /// it hid.
    std::function<void(bool confirm, QStringList* names)> autoHide;
    std::function<void()> showFormula;
};

class TColumnGrid {
public:
    TColumnGrid(TEditorContext& context, TGridCommands commands);

    QToolBar* ToolBar() const { return m_toolBar; }
    TCoolGrid* Grid() const { return m_grid; }
    QAction* Button(QStringView name) const;

    /// The buttons that need a bound template.
    void SetBound(bool bound);
    /// Follows the enabled properties.
    void UpdateButtons();
    /// A read-only list takes no new, deleted, pasted, moved or recaptioned column, and no edit of
    /// its names or hidden marks.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;
    void SetUseDerive(bool derive);
    void SetEnableHideCols(bool enable);
    bool EnableHideCols() const;
    void SetEditable(bool editable);

    void NewColumn();
    void DeleteSelected();
    void MoveSelected(bool up);
    void FindDlgFind(const QString& text, bool matchCase, bool wholeWord);
    void RefreshCaptions(bool databaseNames);
    /// The records that the user selected, or the current one.
    QList<TBookmark> SelectedRecords() const;

private:
    void HideChangesOfReadOnly();
    QAction* Add(QStringView name, QStringView hint, QStringView icon, std::function<void()> run);
    void BuildGrid();
    void pmFilterPopup();
    void CGFieldsDrawRecord(TDrawInfo& info) const;
    void CGFieldsGetImageIndex(QList<int>& images, QString& hint) const;
    void tbFindClick();

    TEditorContext& m_context;
    TGridCommands m_commands;
    QToolBar* m_toolBar;
    TCoolGrid* m_grid;
    QMenu* m_filterMenu;
    QMenu* m_namesMenu = nullptr;
    QString m_findText;
    bool m_readOnly = false;
    bool m_findCase = false;
    bool m_findWhole = false;
};

} // namespace tessara::columnedit
