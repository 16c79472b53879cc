#include "framework/sections/DecoratedSection.h"

namespace tessara {

TDecoratedProjectSection::~TDecoratedProjectSection() {
    if (m_buttonList)
        m_buttonList->Interface()->SetSection(nullptr);
}

Variant TDecoratedProjectSection::ExecAction(int action, const Variant& params) {
    Variant result = TProjectSection::ExecAction(action, params);
    if (action == static_cast<int>(ModuleAction::Init))
        m_projectManager = As<IProjectManager>(Project());
    else if (action == static_cast<int>(ModuleAction::Done))
        m_projectManager = nullptr; // the host deactivates first: nothing is left merged
    else if (action == static_cast<int>(MenuCommandAction))
        result = m_mainMenu && m_mainMenu->DispatchCommand(VarToIntDef(params, -1));
    return result;
}

void TDecoratedProjectSection::SetMainMenu(TMainMenu* menu) {
    m_mainMenu = menu;
    UpdateMainMenu(false);
}

void TDecoratedProjectSection::SetToolButtonList(TButtonList* list) {
    if (list != m_buttonList && IsActive() && m_projectManager) {
        if (m_buttonList)
            m_projectManager->RemoveButtonList(m_buttonList->Interface());
        if (list)
            m_projectManager->AddButtonList(list->Interface());
    }
    m_buttonList = list;
    LendButtonList();
}

void TDecoratedProjectSection::SetStatusBarWrapper(TStatusBarWrapper* wrapper) {
    m_statusBar = wrapper;
    UpdateStatusBar(false);
}

void TDecoratedProjectSection::UpdateMainMenu(bool remove) {
    if (IsActive())
        PublishMainMenu(remove);
}

void TDecoratedProjectSection::UpdateStatusBar(bool remove) {
    if (IsActive())
        PublishStatusBar(remove);
}

void TDecoratedProjectSection::PublishMainMenu(bool remove) {
    if (!m_projectManager)
        return;
    if (remove || !m_mainMenu) {
        if (m_menuCookie != 0)
            m_projectManager->RemoveMenu(m_menuCookie);
        m_menuCookie = 0;
        return;
    }
    const Variant menu = MenuToVariant(m_mainMenu, {}, -1);
    const Ref<IProjectModule> module = this;
    if (m_menuCookie != 0)
        m_projectManager->ReplaceMenu(module, menu, m_menuCookie);
    else
        m_menuCookie = m_projectManager->InsertMenu(module, menu);
}

void TDecoratedProjectSection::PublishStatusBar(bool remove) {
    if (!m_projectManager)
        return;
    m_projectManager->SetStatusPanels(remove || !m_statusBar ? Variant::Null()
                                                             : m_statusBar->ToVariant());
}

void TDecoratedProjectSection::LendButtonList() {
    if (m_buttonList)
        m_buttonList->Interface()->SetSection(static_cast<IProjectModule*>(this));
}

void TDecoratedProjectSection::Activate(const Variant& params) {
    PublishMainMenu(false);
    if (m_projectManager && m_buttonList) {
        LendButtonList();
        m_projectManager->AddButtonList(m_buttonList->Interface());
    }
    if (m_statusBar)
        PublishStatusBar(false);
    TProjectSection::Activate(params);
}

void TDecoratedProjectSection::DeActivate(const Variant& params) {
    PublishMainMenu(true);
    if (m_projectManager && m_buttonList)
        m_projectManager->RemoveButtonList(m_buttonList->Interface());
    PublishStatusBar(true);
    TProjectSection::DeActivate(params);
}

} // namespace tessara
