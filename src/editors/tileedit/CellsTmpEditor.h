#pragma once

#include "platform/api/ZorEditor.h"
#include "platform/ui/FileDialogs.h"
#include "templates/ClmCommands.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QSplitter;

namespace tessara {
class TAxControl;
class TEditEvents;
class TEventConnection;
class TFormSaver;
class TObjectInspector;
class TProperty;
class TRunningCopy;
} // namespace tessara

namespace tessara::cells {
class TCellControl;
class TCellDocument;
} // namespace tessara::cells

namespace tessara::templates {
class TCustomTemplate;
class TCustomTemplateList;
class TRecentFiles;
class TTmplParamsDlg;
} // namespace tessara::templates

namespace tessara::tileedit {

class TCellsCommands;
class TCellsPreview;
class TTabellsLink;

/// The program's name, under which its running copies answer for the files they hold.
inline const QString ProgramName = QStringLiteral("TileEdit");

/// The editor of printed-document templates (".clx"): one template page, its columns in the
/// column control above and the cells document that lays out the printed form below, with the
/// page's settings in an inspector on the left.
class TCellsTmpEditor : public QMainWindow {
public:
    TCellsTmpEditor();
    ~TCellsTmpEditor() override;

    /// Opens a .clx, or starts a template from a .clm, or takes the layout of a .cll into the
    /// open one; `derived` makes a new template that derives from the .clx. A failure leaves the
    /// window without a template, and raises.
    void Open(const QString& fileName, bool derived);
    /// Writes the template into the file; false when nothing was written.
    bool Save(const QString& fileName);
    /// tbSave: under the current name, or one asked for.
    bool SaveCurrent();
    /// tbSaveAs.
    bool SaveAs();
    /// The file named on the command line; an error is shown and the window stays.
    void OpenStartFile(const QString& argument);

    /// Asks whether to save where closing would: false when the template must stay.
    bool QuerySave();

    const QString& FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }
    void SetModified(bool value);

    QAction* Action(QStringView name) const;
    templates::TCustomTemplate* Page() const { return m_page; }
    const Ref<IZorEditor>& ColumnControl() const { return m_control; }
    cells::TCellControl& CellControl() const { return *m_cells; }
    cells::TCellDocument& Document() const;
    TObjectInspector& Options() const { return *ioOptions; }
    TTabellsLink& Tabells() const { return *m_tabells; }
    TCellsCommands& Commands() const { return *m_commands; }
    TCellsPreview& Preview() const { return *m_preview; }
    templates::TClmCommands& ClmCommands() { return m_clm; }
    templates::TRecentFiles& RecentFiles() const { return *m_recent; }
    /// The first and the second panel of the status bar.
    void ShowCellNote(const QString& text);
    void ShowNote(const QString& text);
    QString CellNote() const;

    /// The cells document is about to be replaced from outside the window: no preview may go on
    /// painting the one that goes.
    void ReplacingCells();
    /// The cells document was replaced from outside the window: Tabells no longer shows it.
    void CellsReplaced();

    TFileDialog OpnDlg;
    TFileDialog SveDlg;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// File dialogs start beside the template.
    void SetFileName(const QString& name);
    void BuildActions();
    void BuildPanels();
    void BuildOptions();
    void CreateColumnControl();
    void ConnectColumnEvents();
    void ResetWindow();
    void EnableEditing(bool enabled);
    void LoadPage(const QString& fileName, bool derived);
    void ShowPageOptions();
    /// The column control makes the widgets of a template as it takes it.
    void OrderTabs();
    void StorePage(const QString& fileName);
    void UpdateCaption();
    void tbNewDerivedClick();
    void tbOpenClick();
    /// The open dialog, started in the open template's folder; empty when cancelled.
    QString ChooseToOpen();
    void tbParamsClick();
    void ChooseClmPath(const Ref<IZorEditor>& control);

    std::unique_ptr<templates::TCustomTemplateList> m_templates;
    templates::TCustomTemplate* m_page = nullptr;
    Ref<IZorEditor> m_control;
    TAxControl* m_host = nullptr;
    Ref<TEditEvents> m_sink;
    std::unique_ptr<TEventConnection> m_connection;
    /// The report library's table list, made at start and kept for the window's life.
    Ref<IUnknown> m_tableList;
    cells::TCellControl* m_cells = nullptr;
    std::unique_ptr<TTabellsLink> m_tabells;
    std::unique_ptr<TCellsCommands> m_commands;
    std::unique_ptr<TCellsPreview> m_preview;
    std::unique_ptr<templates::TRecentFiles> m_recent;
    templates::TClmCommands m_clm;
    templates::TTmplParamsDlg* m_params = nullptr;
    TFormSaver* m_saver = nullptr;
    QString m_fileName;
    /// Later starts of the program on the open file bring this window to the front.
    std::unique_ptr<TRunningCopy> m_runningCopy;
    bool m_modified = false;
    /// While a document is being loaded into the cells control, its changes are not the user's.
    bool m_loadingCells = false;
    int m_paramsWidth = 340;

    QWidget* pnlWP = nullptr;
    QWidget* pnlParams = nullptr;
    QWidget* pnlZorEdit = nullptr;
    QWidget* pnlCells = nullptr;
    QSplitter* spParams = nullptr;
    QSplitter* spEditor = nullptr;
    TObjectInspector* ioOptions = nullptr;
    QLabel* sbCell = nullptr;
    QLabel* sbNote = nullptr;
};

} // namespace tessara::tileedit
