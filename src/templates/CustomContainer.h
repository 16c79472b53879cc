#pragma once

#include "platform/api/TemplatesTextModule.h"
#include "platform/core/Stream.h"
#include "platform/ui/FileDialogs.h"
#include "templates/EditorObject.h"
#include "templates/model/StaticTemplate.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolBar;

namespace tessara {
class TFormSaver;
}

namespace tessara::templates {

class TCustomPageEditor;
class TPageSwitcher;
class TRecentFiles;
class TTemplateFiles;
class TTmplParamsDlg;
class TWarningSwitches;

/// The main window of the page-based template editors: one template, each page in a window of
/// its own. A program derives its own window and overrides the virtual operations; call
/// FormCreate once the object is complete.
///
/// The template's files, questions and saving are TTemplateFiles'; this class holds the menus
/// and what the page windows share. A host program may hand it a template through the editor
/// object; while a host holds that object, closing the window only hides it.
class TCustomContainer : public QMainWindow, public IModuleWindow {
public:
    /// `stateKey` is where the window keeps its state, such as
    /// "Software\tovena\Tessara\GuardEditor".
    explicit TCustomContainer(const QString& stateKey);
    ~TCustomContainer() override;

    /// Builds what needs the virtual operations: the template list, the recent files, the state.
    void FormCreate();

    // The virtual operations that the programs override.

    virtual TCustomPageEditor* CreateEditor();
    /// Page windows for all pages of the template, anew.
    virtual void BuildEditors();
    /// `join`: `name` lists parent templates, one on each line, to derive a new template from.
    virtual void OpenFile(const QString& name, bool join);
    /// Closes every page window without a question, and lets the attached document go.
    virtual void CloseAll();
    virtual void BeforeSave() {}
    virtual void UpdateToolButtons();
    virtual void CreateTemplateList();
    virtual void EnableTemplateMenus();
    virtual void DisableTemplateMenus();
    virtual TCustomPageEditor* ActiveEditor() const;
    /// The active page window was confirmed for deletion.
    virtual void DeletePage();
    virtual void SaveToFile(const QString& name);

    // What the page windows and the commands share.

    TStaticList& Templates() const { return *m_templates; }
    /// For CreateTemplateList.
    void SetTemplates(std::unique_ptr<TStaticList> templates) {
        m_templates = std::move(templates);
    }
    TTemplateFiles& Files() const { return *m_files; }
    const QString& FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }
    /// Stays false while an attached document is read-only.
    void SetModified(bool value);
    void SetFileName(const QString& name);
    void UpdateTitle();
    const Ref<ITemplatesTextModule>& Module() const { return m_module; }
    void SetModule(Ref<ITemplatesTextModule> module) { m_module = std::move(module); }
    bool AttachModule(const Ref<ITemplatesTextModule>& module) override;
    void SetModuleModified(bool value) override { SetModified(value); }
    bool KeepPagesWithoutModule() override;
    bool QueryCloseModule() override;
    bool ModuleReadOnly() const;
    bool WarningEnabled(int flag) const;
    /// The program's ini file, in which the column control keeps its clm folders per project.
    QString GetIniFileName() const;
    QList<TCustomPageEditor*> PageWindows() const;
    TCustomPageEditor* FindPageWindow(int pageIndex) const;
    QMdiSubWindow* SubWindowOf(const TCustomPageEditor& editor) const;
    void ActivatePage(TCustomPageEditor& editor);
    /// Adds one page window. Without `page`, a new page takes its column settings from `name`.
    void AddPage(TCustomTemplate* page, const QString& name);
    int PageCount() const { return m_pageCount; }
    void SetPageCount(int count) { m_pageCount = count; }
    void ShowNote(const QString& text);
    QMdiArea& MdiArea() const { return *m_mdi; }
    TTmplParamsDlg& ParamsWindow() const { return *m_params; }
    TRecentFiles& RecentFiles() const { return *m_recent; }
    TWarningSwitches& Warnings() const { return *m_warnings; }

    /// The result of the last script check.
    bool NoErrors = true;
    QString ErrorReport;
    bool ButtonsChanged = false;
    bool EventsChanged = false;
    /// The check's part for what the whole template carries, before the pages' own.
    std::function<void()> OnCheckTemplateScripts;

    // Commands

    void tbCheckClick(bool withSender);
    void tbParamsClick();
    void miParamsClick();
    void ParamsWindowClosed();
    void miHelpClick();
    virtual void miAboutClick();
    void miShowParentTemplatesClick();
    void miSetPathClick();
    void ShowProgress(int maximum);
    void StepProgress(int position);
    void HideProgress();

    /// The actions by their object names, for the descendants' forms.
    QAction* Action(QStringView name) const;
    QToolBar* MainToolBar() const { return m_toolBar; }
    TFileDialog OpnDlg;
    TFileDialog SveDlg;

protected:
    void closeEvent(QCloseEvent* event) override;
    /// The picture of recent files with these extensions.
    static std::vector<struct TRecentPicture> RecentPictures();

private:
    void BuildMenus();
    void ClosePageWindows();
    void BuildStatus();
    void ForwardToPage(QStringView item, void (TCustomPageEditor::*command)());
    void FormSaverLoadForm(TStream& stream);
    void FormSaverSaveForm(TStream& stream);

    std::unique_ptr<TStaticList> m_templates;
    std::unique_ptr<TTemplateFiles> m_files;
    std::unique_ptr<TRecentFiles> m_recent;
    std::unique_ptr<TWarningSwitches> m_warnings;
    std::unique_ptr<TPageSwitcher> m_switcher;
    TTmplParamsDlg* m_params = nullptr;
    TFormSaver* m_saver = nullptr;
    Ref<ITemplatesTextModule> m_module;
    QString m_stateKey;
    QString m_fileName;
    bool m_modified = false;
    int m_pageCount = 0;
    QMdiArea* m_mdi;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_fileMenu = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_note = nullptr;
    QList<QAction*> m_templateItems;
};

} // namespace tessara::templates
