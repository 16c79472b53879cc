#pragma once

#include "framework/sections/ButtonList.h"
#include "framework/sections/MainMenu.h"
#include "framework/sections/ProjectSection.h"
#include "framework/sections/StatusBarWrapper.h"

namespace tessara {

/// A section with a main menu, tool buttons and status panels, which it publishes to the host's
/// project manager while it is active. A menu, list or wrapper that is destroyed is dropped.
class TDecoratedProjectSection : public TProjectSection {
public:
    using TProjectSection::TProjectSection;
    ~TDecoratedProjectSection() override;

    /// Also takes the project manager after initialising and lets it go at done; a menu command
    /// answers whether an item took it.
    Variant ExecAction(int action, const Variant& params) override;

    TMainMenu* MainMenu() const { return m_mainMenu; }
    void SetMainMenu(TMainMenu* menu);
    TButtonList* ToolButtonList() const { return m_buttonList; }
    void SetToolButtonList(TButtonList* list);
    TStatusBarWrapper* StatusBarWrapper() const { return m_statusBar; }
    void SetStatusBarWrapper(TStatusBarWrapper* wrapper);

    /// Refresh what the host shows, or with `remove` withdraw it; only while active.
    void UpdateMainMenu(bool remove);
    void UpdateStatusBar(bool remove);
    /// The same whether active or not.
    void PublishMainMenu(bool remove);
    void PublishStatusBar(bool remove);

    /// Null before initialisation, after done, and when the project has none.
    const Ref<IProjectManager>& ProjectManager() const { return m_projectManager; }

protected:
    void Activate(const Variant& params) override;
    void DeActivate(const Variant& params) override;

private:
    void LendButtonList();

    QPointer<TMainMenu> m_mainMenu;
    QPointer<TButtonList> m_buttonList;
    QPointer<TStatusBarWrapper> m_statusBar;
    Ref<IProjectManager> m_projectManager;
    int m_menuCookie = 0;
};

} // namespace tessara
