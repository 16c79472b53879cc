#pragma once

#include "framework/sections/DecoratedSection.h"
#include "platform/api/HostServices.h"
#include "platform/api/ReportAdm.h"
#include "platform/api/SectionClasses.h"
#include "platform/ui/FormSaver.h"
#include "reportadmin/model/ReportConfig.h"

class QStackedWidget;
class QTabBar;
class QToolBar;

namespace tessara {
class TCoolGrid;
class TDBNavigator;
class TGridColumn;
class TUpdatesButton;
} // namespace tessara

namespace tessara::reportadmin {
class TConfigExport;
class TFormRules;
class TGridSettings;
class TInfoPageCommands;
class TRestrictionTools;
class TScriptTabs;
class TTemplateCommands;
} // namespace tessara::reportadmin

/// RevAdm: the report administrator section.
namespace tessara::reportadmin {

/// Lists, edits and applies the host's report configuration: base reports above, the sub-reports
/// of the current one below, with cached updates that one apply writes.
class TaxReportAdm : public Automates<TDecoratedProjectSection, IReportAdm> {
public:
    static constexpr Guid ClassId = CLASS_axRevAdm;
    static constexpr QStringView ProgId = u"RevAdm.axRevAdm";

    TaxReportAdm();
    ~TaxReportAdm() override;

    TReportConfig& Config() { return m_config; }
    TStaticSet& CodeFormats() { return ssCodeFormat; }
    TUpdatesButton& UpdatesButton() { return *gtbAll; }
    TTemplateCommands& TemplateCommands() { return *m_templateCommands; }
    TInfoPageCommands& InfoPages() { return *m_infoPages; }
    /// Edits the users' rights of path-manager string 2 in the rules dialog.
    void EditUserRights();
    /// The one apply of every way in: the button, the grids' key, automation.
    void Apply();
    /// The template root as the host names it, with "\\" between folders and none at the end.
    const QString& TemplateRoot() const { return m_templateRoot; }
    /// The file that a template reference of the configuration names, below the template root.
    QString TemplatePath(const QString& reference) const;
    /// Asks for an existing template file by the dialog settings, starting at `reference` with the
    /// filter `filterIndex` (1-based; 0 for the section's setting); empty when cancelled.
    QString ChooseTemplateFile(const QString& reference = {}, int filterIndex = 0);
    /// What "Число записей" shows beside it.
    QString RecordCountText() const;
    /// The maker mode, as the last activation found it.
    bool MakerMode() const { return m_makerMode; }

    /// The grid settings in the host's registry.
    TGridSettings& GridSettings() { return *m_gridSettings; }

    // IReportAdm
    void HideFields(const QString& fields) override;
    void SetOptions(int options) override;
    QString ItemName() override { return m_itemName; }
    void SetItemName(const QString& name) override;
    int FilterIndex() override { return m_filterIndex; }
    void SetFilterIndex(int index) override { m_filterIndex = index; }
    void SetCLSMask(const QString& mask, const QString& user) override;
    QString Filter() override { return m_filter; }
    void SetFilter(const QString& filter) override { m_filter = filter; }
    QString DefaultExt() override { return m_defaultExt; }
    void SetDefaultExt(const QString& extension) override { m_defaultExt = extension; }
    void UseLayoutUpdates(const Ref<IWPAdmin>& client) override { m_layoutClient = client; }
    void SetPathButtonVisibility(bool visible) override;
    Ref<IDispatch> GetCaptionStaticSet() override;
    Ref<IDispatch> GetCaptionCoolGrid() override;
    void HideColumns(const QString& columns) override;
    void ApplyUpdates() override { Apply(); }
    void CancelUpdates() override;
    Ref<IDispatch> GetDetailStaticSet(int index) override;
    Ref<IDispatch> GetDetailCoolGrid(int index) override;

    /// The pending changes of identifiers as the layout-update client receives them.
    static Variant PairsVariant(const TIdPairs& pairs);
    /// Tells the layout-update client, when there is one.
    void SendPairs(const Variant& pairs);

protected:
    bool CloseQuery() override;
    void Init(const Variant& params) override;
    void Done(const Variant& params) override;
    void Activate(const Variant& params) override;
    Variant DoPrimary(const Variant& params) override;

private:
    friend class TConfigExport;
    friend class TGridSettings;
    friend class TInfoPageCommands;
    friend class TRestrictionTools;
    friend class TScriptTabs;
    friend class TTemplateCommands;

    void BuildPage();
    void BuildMenu();
    void BuildGrids();
    TCoolGrid* MakeGrid(QStringView name, TStaticSet& set);
    void AddOptionColumns(TCoolGrid& grid, const std::vector<int>& bits);
    /// The caption tool bar's button of an action with entries gets an arrow that shows them.
    void ShowMenuArrow(QAction* action);
    /// Cells that cannot be edited are drawn on the button face, the others on the window colour.
    void PaintEditability(TCoolGrid& grid, TStaticSet& set);
    void AddCommonColumns(TCoolGrid& grid, TStaticSet& set, bool base);
    IPathManager& Paths();
    Ref<IRegistryKey> RegistryKey();
    Ref<IRegistryNode> OpenNode(const QString& path);
    void UpdateRecordCount();
    void TabChanging(int index);
    TCoolGrid* ActiveGrid() const;

    TReportConfig m_config;
    /// The code formats of the registry.
    TStaticSet ssCodeFormat;
    TFormSaver* m_formSaver;
    Ref<IPathManager> m_paths;
    Ref<IWPAdmin> m_layoutClient;
    QString m_itemName = u"отчет"_s;
    QString m_filter;
    QString m_defaultExt;
    int m_filterIndex = 0;
    QString m_templateRoot;
    QString m_registryRoot;
    int m_dynamicValue = -1;
    bool m_makerMode = false;
    bool m_itemNameSet = false;
    int m_shownTab = 0;
    bool m_switchingTab = false;

    TMainMenu* m_menu;
    TUpdatesButton* gtbAll;
    TDBNavigator* m_navigator;
    QTabBar* tsReports;
    QStackedWidget* pcDoc;
    QToolBar* tbCaption;
    TCoolGrid* cgCaptions;
    TCoolGrid* cgDetail;
    TCoolGrid* m_lastGrid = nullptr;
    QAction* tbCancelFilter;
    QAction* tbSetPath;
    QAction* tbShowAlgorithms;
    QAction* tbFindAlgorithm;
    QAction* tbBadRestrictions;
    QAction* tbScriptsInfo;
    QAction* tbVersionsInfo;
    QAction* tbDynamic;
    TMenuItem* miSetPath;
    TMenuItem* miRights;
    TMenuItem* miAlgorithmLimits;
    std::vector<std::unique_ptr<TStaticSet>> m_scriptLists;
    std::unique_ptr<TGridSettings> m_gridSettings;
    std::unique_ptr<TTemplateCommands> m_templateCommands;
    std::unique_ptr<TScriptTabs> m_scriptTabs;
    std::unique_ptr<TFormRules> m_rules;
    std::unique_ptr<TConfigExport> m_export;
    std::unique_ptr<TInfoPageCommands> m_infoPages;
    std::unique_ptr<TRestrictionTools> m_restrictions;
};

} // namespace tessara::reportadmin
