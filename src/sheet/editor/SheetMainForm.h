#pragma once

#include "platform/api/TemplatesTextModule.h"
#include "platform/core/Stream.h"
#include "platform/ui/FileDialogs.h"
#include "templates/EditorObject.h"
#include "templates/WarningSwitches.h"
#include "templates/model/TemplateList.h"

#include <QMainWindow>

#include <memory>

class QMdiArea;
class QMenu;

namespace tessara {
class TFormSaver;
}
namespace tessara::templates {
class TPageSwitcher;
class TRecentFiles;
class TTmplParamsDlg;
} // namespace tessara::templates

namespace tessara::sheet {

class TSheetTmpEditor;
class TXLSTemplate;

/// The main window of Editor: spreadsheet pages (".xlc") each in a window of its own, opened
/// alone or together as a package (".xlp"). A host program may hand it a template through the
/// editor object; its pages then save to the package that the host's caption names.
class TSheetMainForm : public QMainWindow, public templates::IModuleWindow {
public:
    TSheetMainForm();
    ~TSheetMainForm() override;

    /// The file named on the command line; an error is shown and the program goes on.
    void OpenStartFile(const QString& name);
    /// `asNew`: a new, unnamed page made from the file.
    void OpenFile(const QString& name, bool asNew);
    /// Whether `name` is open already; with `ask` the user may have it reopened instead.
    bool CheckAlreadyOpen(const QString& name, bool ask);
    const QString& PackageFileName() const { return m_packageFileName; }
    void SetPackageFileName(const QString& name);
    bool WarningEnabled(int flag) const;
    void UpdateToolButtons();

    QList<TSheetTmpEditor*> TemplateWindows() const;
    TSheetTmpEditor* ActiveWindow() const;
    void Activate(TSheetTmpEditor& window);

    // Commands
    /// The window of a start without a file: no page yet, captioned "Шаблон_N.xlc".
    void NewEmptyWindow();
    void tbNewEmptyClick();
    void FileOpenExecute();
    /// Each answers false when something stayed unsaved.
    bool miSaveClick();
    bool miSaveAsClick();
    bool miSaveAllClick();
    bool miSavePackageClick();
    /// Fills `list` with what the package being saved holds besides its pages.
    void KeepPackageOwnParts(templates::TCustomTemplateList& list) const;
    void tbExportToSSClick();
    /// False when a window stayed open.
    bool miCloseAllClick();
    void ShowNote(const QString& text);
    /// "Общие настройки": the active page's options in the parameters window, or closed.
    void miParamsClick();
    /// Closes "Общие настройки", whose page has gone.
    void CloseParams();
    /// "Числовые форматы", made once for the run.
    void miStylesClick();

    bool AttachModule(const Ref<ITemplatesTextModule>& module) override;
    void SetModuleModified(bool value) override;
    bool KeepPagesWithoutModule() override;
    bool QueryCloseModule() override;
    const Ref<ITemplatesTextModule>& Module() const { return m_module; }
    bool ModuleReadOnly() const;
    /// Opens what a shell or a second start sent: "[Open(\"file\")]" commands.
    void DDECommands(const QStringList& commands);

    QAction* Action(QStringView name) const;
    templates::TRecentFiles& RecentFiles() const { return *m_recent; }
    templates::TWarningSwitches& Warnings() const { return *m_warnings; }
    QMdiArea& MdiArea() const { return *m_mdi; }
    TFileDialog OpnDlg;
    TFileDialog SaveSSDlg;
    TFileDialog SaveDlg;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    TSheetTmpEditor& ReusableWindow();
    TSheetTmpEditor& AddWindow();
    void OpenPackage(const QString& name);
    /// One window for each page; the package name is set only when all of them opened.
    void OpenPages(templates::TCustomTemplateList& list, const QString& packageName);
    void OpenRecentFile(const QString& name);
    void ForwardToActive(void (TSheetTmpEditor::*command)());
    void FormSaverLoadForm(TStream& stream);
    void FormSaverSaveForm(TStream& stream);

    /// The bar of the save commands, from 0 to `maximum`; its hide can wait a little so that a
    /// quick save still shows.
    void ShowProgress(int maximum, int position);
    void HideProgress(int afterMsecs);

    QMdiArea* m_mdi;
    class QProgressBar* m_progress = nullptr;
    class QTimer* m_progressHide = nullptr;
    QMenu* m_fileMenu = nullptr;
    std::unique_ptr<templates::TRecentFiles> m_recent;
    std::unique_ptr<templates::TWarningSwitches> m_warnings;
    TFormSaver* m_saver = nullptr;
    templates::TTmplParamsDlg* m_params = nullptr;
    std::unique_ptr<templates::TPageSwitcher> m_switcher;
    QList<QAction*> m_templateItems;
    Ref<ITemplatesTextModule> m_module;
    bool m_moduleModified = false;
    QString m_packageFileName;
    /// The package file last opened.
    QString m_openedPackage;
    int m_windowCount = 0;
    class TNumberFormatsDlg* m_styles = nullptr;
};

/// Editor's eight warning switches.
const QList<templates::TWarningSwitches::TSwitch>& EditorWarnings();

} // namespace tessara::sheet
