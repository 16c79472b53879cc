#pragma once

#include "host/client/Configuration.h"
#include "host/client/HostProject.h"
#include "host/client/SectionBars.h"

#include <QMainWindow>

#include <functional>
#include <map>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tessara::host {

class TPageView;

/// One section that "Сервис" → "Секции" opens on a page of its own.
struct TServiceSection {
    QString Caption;
    QString ClassId;
};

/// The sections of ZepHost.ini, in their order.
std::vector<TServiceSection> ServiceSections();

/// The workplace client: the tree of workplaces and their pages on the left, the page on the
/// right. The host has no logins: every page shows to everyone.
class TZepHostWindow : public QMainWindow {
public:
    TZepHostWindow();
    ~TZepHostWindow() override;

    THostProject& Project() { return *m_project; }
    TSectionBars& Bars() { return *m_bars; }
    THostProgress& Progress() { return *m_progress; }
    QTreeWidget& Tree() { return *tvWorkplaces; }
    /// The page on screen; null when none is.
    TPageView* CurrentPage() const { return m_current; }
    /// Shows the page as choosing it in the tree does; false when the tree has no such page.
    bool ShowPage(int page);
    /// Opens a section on a page of its own, as "Сервис" → "Секции" does.
    void OpenService(const TServiceSection& section);
    /// Reads the tree again; open pages that still exist keep their sections.
    void Reload();

    /// Sends done to every section and releases them, as closing does. Answers once done.
    void CloseSections();
    /// Asks every section whether the host may close, as closing does first.
    bool CloseQuery();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void FillTree();
    void TreeChanged();
    void Show(TPageView* page, const QString& placeholder = {});
    TPageView* PageView(int page);
    void UpdateActions();
    void PostReload();

    Ref<THostProject> m_project;
    THostConfiguration m_config;
    QTreeWidget* tvWorkplaces;
    QStackedWidget* m_stack;
    QLabel* lbPlaceholder;
    QAction* miExecute = nullptr;
    QAction* miSectionsEnd = nullptr;
    Ref<TSectionBars> m_bars;
    Ref<THostProgress> m_progress;
    std::map<int, TPageView*> m_pages;
    std::map<QString, TPageView*> m_services;
    TPageView* m_current = nullptr;
    bool m_reloadPosted = false;
    bool m_filling = false;
    bool m_closed = false;
};

/// The program's start: the window, shown, then `started` with it, unless that is empty.
int RunZepHost(int argc, char** argv, const std::function<void(TZepHostWindow&)>& started = {});

} // namespace tessara::host
