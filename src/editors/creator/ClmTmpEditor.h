#pragma once

#include "editors/creator/model/ClmDocument.h"
#include "platform/api/Dereference.h"
#include "platform/core/IniFile.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;

namespace tessara {
class TCoolGrid;
class TObjectInspector;
} // namespace tessara
namespace tessara::columnedit {
class TFScriptEditForm;
}

/// The column-settings editor `Creator`.
namespace tessara::creator {

class TColumnGridRules;
class TfrmLinkedCLM;
class TMultiDlg;

/// The main window: one template, its columns, parameters, general settings and history.
class TClmTmpEditor : public QMainWindow {
public:
    TClmTmpEditor();
    ~TClmTmpEditor() override;

    TClmDocument& Document() { return m_document; }
    TCoolGrid* ColumnGrid() const { return m_cgCols; }
    TfrmLinkedCLM& LinkedFiles();

    /// Asks first when the template is modified; nothing happens when the user cancels.
    void OpenFile(const QString& fileName);
    /// The toolbar commands. The two saves answer whether the file was written.
    void New();
    void Open();
    bool Save();
    bool SaveAs();
    /// Before the template goes: commits the edit in progress and, when the template is
    /// modified, asks "Сохранить изменения в шаблоне?". True when the caller may go on: the
    /// template was saved, or the user answered No.
    bool QuerySave();
    void EditLinkedFiles();
    void RefreshLinkedFields();
    void EditSelected();

    /// The projects of the ini file, and their class identifiers, in its order.
    const QStringList& Projects() const { return m_projects; }
    const QStringList& Classes() const { return m_classes; }
    /// The dereference objects, made on first need; null when they cannot be had.
    Ref<IDereferenceMapper> DereferenceInfo();
    Ref<IDereferenceDialog> DereferenceDialog();
    void ResetDereference() { m_dereferenceInfo = nullptr; }
    /// The style names, sorted.
    QStringList StyleNames() const;

    /// The general settings are the document's: these take a value still being typed, and show
    /// what the document holds.
    void SettingsToDocument();
    void SettingsFromDocument();
    void UpdateStatus();
    /// Edits a script in the script dialog; false when the user cancelled.
    bool EditScript(const QString& caption, QString& script, int kind);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    QWidget* BuildParameters();
    QWidget* BuildSettings();
    QWidget* BuildHistory();
    void ReadIni();
    void UpdateCaption();
    void RememberFile(const QString& fileName);
    void BuildRecentMenu();
    void AddPresetRow(int preset);

    TClmDocument m_document;
    TIniFile m_ini;
    QStringList m_projects, m_projectIds, m_classes;
    QStringList m_recent;
    Ref<IDereferenceMapper> m_dereferenceInfo;
    Ref<IDereferenceDialog> m_dereferenceDialog;
    QTabWidget* m_tabs;
    TCoolGrid* m_cgCols;
    TCoolGrid* m_cgVariables;
    TCoolGrid* m_cgAudit;
    std::unique_ptr<TColumnGridRules> m_rules;
    QMenu* m_recentMenu;
    TObjectInspector* ioOptions = nullptr;
    QList<QLineEdit*> m_versionEdits;
    QLabel* m_paramFile;
    QList<QLabel*> m_panels;
    QAction* m_multiAction = nullptr;
    TfrmLinkedCLM* m_linked = nullptr;
    TMultiDlg* m_multi = nullptr;
    std::unique_ptr<columnedit::TFScriptEditForm> m_scriptForm;
};

} // namespace tessara::creator
