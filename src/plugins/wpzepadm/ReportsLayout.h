#pragma once

#include "framework/sections/DecoratedSection.h"
#include "platform/api/HostServices.h"
#include "platform/api/SectionClasses.h"
#include "platform/data/StaticSet.h"

#include <set>

class QAction;
class QToolBar;
class QToolButton;
class QSplitter;

namespace tessara {
class TCoolGrid;
class TDBNavigator;
class TGridToolButton;
class TNodeColumn;
class TUpdatesButton;
} // namespace tessara

namespace tessara::wpzepadm {

/// "Раскладка отчетов по страницам": the host's workplaces and those of their pages that show the
/// script-report object as a tree, and the reports of the chosen page with their order, captions
/// and groups.
///
/// A tree row's `Data` holds four digits: hidden by the empty-page filter, node state, level and
/// whether its workplace is open.
class TZepReportsLayout : public TDecoratedProjectSection {
public:
    static constexpr Guid ClassId = CLASS_ZepReportsLayout;
    static constexpr QStringView ProgId = u"WpZepAdm.ZepReportsLayout";

    TZepReportsLayout();
    ~TZepReportsLayout() override;

    TStaticSet ssWorkPlaces, ssPages, ssObjects, ssEntry, ssReports, ssItrReports, ssWPPages,
        ssDisabledNewReports;

    TCoolGrid& Tree() { return *cgPages; }
    TCoolGrid& Reports() { return *cgReports; }
    TUpdatesButton& UpdatesButton() { return *m_updates; }

    /// Hides or shows the pages without reports.
    void SetEmptyPageFilter(bool on);
    bool EmptyPageFilter() const { return m_emptyFilter; }
    void ToggleTreePanel();
    /// Opens (2) or folds (1) the workplace of the current tree row.
    void SetNodeState(int state);
    /// Offers the catalog's reports that no page has yet.
    void ChooseReports();
    /// Fills `ssDisabledNewReports` with the catalog's reports that no page has.
    void FillNewReports();
    void AddGroup();
    void EditOrder();
    /// Writes section 9 and takes the updates as done only when it was stored.
    void Apply();

protected:
    bool CloseQuery() override;
    Variant DoPrimary(const Variant& params) override;
    void Done(const Variant& params) override;

private:
    void DefineFields();
    void DefineEvents();
    void BuildForm();
    void BuildTree();
    void RecomputeTreeFlags();
    void TreeMoved();
    std::set<int> PagesWithReports() const;
    void Posting();
    bool CurrentIsPage() const;
    IConfigStore& Store();

    Ref<IConfigStore> m_store;
    bool m_emptyFilter = false;
    bool m_building = false;

    QList<QAction*> m_pageActions;
    QToolBar* tbMain;
    QToolButton* tbPages;
    QToolButton* tbEmpty;
    QToolButton* tbAddGroup;
    QToolButton* tbOrder;
    TUpdatesButton* m_updates;
    TDBNavigator* m_navigator;
    TGridToolButton* gtbView;
    TGridToolButton* gtbColumns;
    TGridToolButton* gtbEditing;
    QSplitter* spMain;
    TCoolGrid* cgPages;
    TCoolGrid* cgReports;
};

} // namespace tessara::wpzepadm
