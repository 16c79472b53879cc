#pragma once

#include "platform/api/HostServices.h"
#include "platform/api/ProjectManager.h"
#include "platform/com/ComObject.h"

#include <QPointer>

class QLabel;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QToolBar;

/// The host's side of the sections' menus, buttons and panels, and its progress display.
namespace tessara::host {

/// Merges the menus of sections into the menu bar before `before`, their buttons into the
/// section tool bar and their panels into the status bar.
class TSectionBars : public Implements<TComObject, IProjectManager> {
public:
    TSectionBars(QMenuBar& menus, QAction& before, QToolBar& buttons, QStatusBar& status);
    ~TSectionBars() override;

    void AddButtonList(const Ref<IButtonList>& list) override;
    void RemoveButtonList(const Ref<IButtonList>& list) override;
    int InsertMenu(const Ref<IProjectModule>& module, const Variant& menu) override;
    void ReplaceMenu(const Ref<IProjectModule>& module, const Variant& menu, int cookie) override;
    void RemoveMenu(const Variant& cookie) override;
    void SetStatusPanels(const Variant& panels) override;

    /// The actions that merged menus put into the menu bar, in order.
    QList<QAction*> MergedActions() const;
    /// The panels that sections show now.
    const QList<QLabel*>& Panels() const { return m_panels; }

private:
    struct TMerged {
        int Cookie = 0;
        Ref<IProjectModule> Module;
        QList<QAction*> Actions; ///< in the menu bar; each owns its menu
    };

    QList<QAction*> BuildMenu(const Ref<IProjectModule>& module, const Variant& menu);
    void Remove(TMerged& merged);
    TMerged* Find(int cookie);
    void ClearPanels();

    QPointer<QMenuBar> m_menuBar;
    QPointer<QAction> m_before;
    QPointer<QToolBar> m_buttons;
    QPointer<QStatusBar> m_status;
    std::vector<TMerged> m_menus;
    std::vector<std::pair<Ref<IButtonList>, QList<QAction*>>> m_lists;
    QList<QLabel*> m_panels;
    int m_lastCookie = 0;
};

/// A caption and a bar at the end of the status bar, shown from Start to End.
class THostProgress : public Implements<TComObject, IDispProgress> {
public:
    explicit THostProgress(QStatusBar& status);

    void Start(const QString& caption) override;
    void SetCaption(const QString& caption) override;
    void SetPercent(int percent) override;
    void End() override;

    QProgressBar* Bar() const { return m_bar; }
    QLabel* Caption() const { return m_caption; }

private:
    QPointer<QLabel> m_caption;
    QPointer<QProgressBar> m_bar;
};

} // namespace tessara::host
