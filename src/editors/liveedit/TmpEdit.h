#pragma once

#include "editors/liveedit/model/DynamicTemplate.h"
#include "platform/api/ModalTranslation.h"
#include "platform/api/ZorEditor.h"
#include "platform/ui/FileDialogs.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;

namespace tessara {
class TAxControl;
class TEditEvents;
class TEventConnection;
class TFormSaver;
class TObjectInspector;
} // namespace tessara

namespace tessara::templates {
class TRecentFiles;
class TTmplParamsDlg;
} // namespace tessara::templates

namespace tessara::liveedit {

class TSettingsOptions;

/// The editor of dynamic report settings (".cld"): the settings of a report over a base template,
/// with its columns in the read-only column control and its options in an inspector on the left.
/// The columns change only through the host's column-settings dialog.
class TTmpEdit : public QMainWindow {
public:
    TTmpEdit();
    ~TTmpEdit() override;

    /// Opens a .cld, or starts new, unnamed settings from a base template (.xlc, .xlp, .sts, .xlm,
    /// .clx). Unsaved settings are asked about first; Yes saves them and opens nothing. A failure
    /// leaves the window without settings, and raises.
    void Open(const QString& fileName);
    /// Writes the settings into the file; false when nothing was written.
    bool Save(const QString& fileName);
    /// tbSave: under the current name, or one asked for.
    bool SaveCurrent();
    /// tbSaveAs: new settings are proposed under the base's name with ".cld", beside the base.
    bool SaveAs();
    /// The file named on the command line; an error is shown and the window stays.
    void OpenStartFile(const QString& argument);
    /// Asks whether to save where closing would: false when the settings must stay.
    bool QuerySave();

    /// tbDynamic: the columns through the host's column-settings dialog.
    void RebuildColumns();
    /// tbPreview: the base's sheet as the settings would lay it out.
    void ShowPreview();
    /// "Параметры страницы" of a spreadsheet base.
    void EditPageSetup();
    /// "Открыть" of "Базовый шаблон": the base in its own editor program.
    void OpenBase();
    /// "Выбрать" of "Базовый шаблон": the settings over another base.
    void ChooseBase();

    const QString& FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }
    void SetModified(bool value);
    /// Whether settings are open: a failed open leaves none.
    bool HasSettings() const { return m_hasSettings; }

    QAction* Action(QStringView name) const;
    TDynamicTemplate& Settings() { return m_settings; }
    const Ref<IZorEditor>& ColumnControl() const { return m_control; }
    TObjectInspector& Options() const { return *ioOptions; }
    templates::TRecentFiles& RecentFiles() const { return *m_recent; }
    QMenu& BaseMenu() const { return *pmBase; }
    QString Note() const;
    /// Whether the save's progress panel is on screen.
    bool ProgressShown() const;

    /// The least time, in milliseconds, that a quick save keeps its progress panel on screen.
    int SavePause = 300;

    TFileDialog OpnDlg;
    TFileDialog SveDlg;
    /// The base-template dialog of "Выбрать".
    TFileDialog BaseDlg;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildPanels();
    void CreateColumnControl();
    void ConnectColumnEvents();
    void ResetWindow();
    void EnableEditing(bool enabled);
    void LoadSettings(const QString& name);
    /// The base's kind in the column control, the preview and the page setup, and the pages in
    /// the column control.
    void ShowBase();
    /// The inspector's filters and the control's information text into the dynamic page.
    void TakeEdits();
    bool WriteSettings(const QString& fileName);
    void HoldProgress(qint64 elapsedMsecs);
    void UpdateCaption();
    void tbOpenClick();
    void tbParamsClick();

    TDynamicTemplate m_settings;
    Ref<IZorEditor> m_control;
    TAxControl* m_host = nullptr;
    Ref<TEditEvents> m_sink;
    std::unique_ptr<TEventConnection> m_connection;
    Ref<IModalTranslation> m_columnsDialog;
    std::unique_ptr<TSettingsOptions> m_options;
    std::unique_ptr<templates::TRecentFiles> m_recent;
    templates::TTmplParamsDlg* m_params = nullptr;
    TFormSaver* m_saver = nullptr;
    QString m_fileName;
    /// Where the base lies: the settings are saved beside it, so that they find it again.
    QString m_baseFolder;
    bool m_modified = false;
    bool m_hasSettings = false;
    int m_paramsWidth = 300;

    QWidget* pnlParams = nullptr;
    QWidget* pnlEditor = nullptr;
    QSplitter* spParams = nullptr;
    TObjectInspector* ioOptions = nullptr;
    QMenu* pmBase = nullptr;
    QProgressBar* pbSave = nullptr;
    QLabel* sbNote = nullptr;
};

} // namespace tessara::liveedit
