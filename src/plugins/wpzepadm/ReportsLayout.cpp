#include "plugins/wpzepadm/ReportsLayout.h"

#include "columnedit/model/MultiSearch.h"
#include "platform/core/Errors.h"
#include "platform/data/FieldBuilders.h"
#include "platform/data/HostFields.h"
#include "platform/data/NumericFields.h"
#include "platform/data/PackedTable.h"
#include "platform/data/TextFields.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBNavigator.h"
#include "platform/grid/GridToolButton.h"
#include "platform/grid/UpdatesButton.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/wpzepadm/AdminSections.h"
#include "plugins/wpzepadm/LayoutBar.h"
#include "plugins/wpzepadm/LayoutData.h"
#include "plugins/wpzepadm/OrderDialogs.h"

#include <QKeyEvent>

#include <QShortcut>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <set>

namespace tessara::wpzepadm {
namespace {

using fields::Add;

namespace Section {
enum : int { WorkPlaces = 1, Pages = 2, Objects = 3, Entries = 7, PageReports = 9, Reports = 10 };
}

/// The tree's `Data` digits.
enum TTreeDigit { HiddenDigit = 0, NodeDigit = 1, LevelDigit = 2, ShownDigit = 3 };
constexpr int TreeWidth = 4;
constexpr int Collapsed = 1, Expanded = 2, NoChildren = 3;
constexpr int WorkplaceRow = -1;

int TreeDigit(const TStaticSet& set, int position) {
    return Digit(set[u"Data"_s].AsInteger(), position, TreeWidth);
}

void SetTreeDigit(TStaticSet& set, int position, int digit) {
    TField& data = set[u"Data"_s];
    const int value = WithDigit(data.AsInteger(), position, TreeWidth, digit);
    if (value == data.AsInteger())
        return;
    set.Edit();
    data.SetValue(value);
    set.Post();
}

} // namespace

TZepReportsLayout::TZepReportsLayout()
    : TDecoratedProjectSection(u"TZepReportsLayout"_s), tbMain(Make<QToolBar>(u"tbMain")),
      tbPages(Make<QToolButton>(u"tbPages")), tbEmpty(Make<QToolButton>(u"tbEmpty")),
      tbAddGroup(Make<QToolButton>(u"tbAddGroup")), tbOrder(Make<QToolButton>(u"tbOrder")),
      m_updates(Make<TUpdatesButton>(u"btUpdates")), m_navigator(Make<TDBNavigator>(u"nvReports")),
      gtbView(Make<TGridToolButton>(u"gtbView", TGridTool::Rotation)),
      gtbColumns(Make<TGridToolButton>(u"gtbColumns", TGridTool::Columns)),
      gtbEditing(Make<TGridToolButton>(u"gtbEditing", TGridTool::Editing)),
      spMain(Make<QSplitter>(u"spMain", Qt::Horizontal)), cgPages(Make<TCoolGrid>(u"cgPages")),
      cgReports(Make<TCoolGrid>(u"cgReports")) {
    DefineFields();
    DefineEvents();
    BuildForm();
}

TZepReportsLayout::~TZepReportsLayout() = default;

void TZepReportsLayout::DefineFields() {
    for (const auto& [set, name] :
         {std::pair{&ssWorkPlaces, u"ssWorkPlaces"}, std::pair{&ssPages, u"ssPages"},
          std::pair{&ssObjects, u"ssObjects"}, std::pair{&ssEntry, u"ssEntry"},
          std::pair{&ssReports, u"ssReports"}, std::pair{&ssItrReports, u"ssItrReports"},
          std::pair{&ssWPPages, u"ssWPPages"},
          std::pair{&ssDisabledNewReports, u"ssDisabledNewReports"}})
        set->setObjectName(QString::fromUtf16(name));

    Add<TIntegerField>(ssWorkPlaces, u"ID"_s);
    Add<TStringField>(ssWorkPlaces, u"Name"_s, {}, 100);
    Add<TIntegerField>(ssWorkPlaces, u"Image"_s);
    ssWorkPlaces.SetIndexFieldNames(u"ID"_s);

    Add<TIntegerField>(ssPages, u"ID"_s);
    Add<TStringField>(ssPages, u"Name"_s, {}, 100);
    Add<TIntegerField>(ssPages, u"Image"_s);
    Add<TIntegerField>(ssPages, u"RecordIndex"_s);
    Add<TIntegerField>(ssPages, u"MapID"_s, u"Раскладка"_s).SetRequired(true);
    Add<TBooleanField>(ssPages, u"OnlyAdmin"_s, u"Только для администратора"_s);
    ssPages.SetIndexFieldNames(u"RecordIndex"_s);

    Add<TIntegerField>(ssObjects, u"ID"_s);
    Add<TStringField>(ssObjects, u"Guid"_s, {}, 50);
    Add<TStringField>(ssObjects, u"Name"_s, {}, 100);
    Add<TIntegerField>(ssObjects, u"Type"_s, u"Тип объекта"_s);
    Add<TStringField>(ssObjects, u"Cls"_s, {}, 20);
    ssObjects.SetIndexFieldNames(u"Name"_s);

    Add<TIntegerField>(ssEntry, u"ID"_s);
    Add<TIntegerField>(ssEntry, u"RecordIndex"_s);
    Add<TIntegerField>(ssEntry, u"Position"_s);
    Add<TIntegerField>(ssEntry, u"ObjectID"_s, u"Объект"_s).SetRequired(true);
    Add<TStringField>(ssEntry, u"Parameter"_s, {}, 255);
    Add<TStringField>(ssEntry, u"ReportName"_s, {}, 100);
    TField& objectName = Add<TStringField>(ssEntry, u"ObjectName"_s, {}, 100);
    objectName.SetFieldKind(TFieldKind::Lookup);
    objectName.SetLookup(u"ObjectID"_s, ssObjects, u"ID"_s, u"Name"_s);
    ssEntry.SetIndexFieldNames(u"RecordIndex"_s);

    // Reports show their codes as the report administrator does.
    const QString& codeMask = ReportsSetup().Mask;
    TField& code = Add<TReportIdField>(ssItrReports, u"CLS"_s, u"Код"_s);
    code.SetEditMask(codeMask);
    Add<TStringField>(ssItrReports, u"Name"_s, u"Имя"_s, 255);
    Add<TMemoField>(ssItrReports, u"Note"_s, u"Примечание"_s);
    ssItrReports.SetIndexFieldNames(u"CLS"_s);

    Add<TIntegerField>(ssReports, u"RPRT_PAGE"_s).SetVisible(false);
    TField& report = Add<TReportIdField>(ssReports, u"RPRT_REPORT"_s, u"Код отчета"_s);
    report.SetEditMask(codeMask);
    report.OnGetText = [&report](QString& text, bool) {
        if (!report.IsNull() && report.AsInteger() < 0)
            text = u"Группа"_s;
    };
    Add<TStringField>(ssReports, u"RPRT_NAME"_s, u"Наименование"_s, 255);
    Add<TIntegerField>(ssReports, u"RPRT_ORDERBY"_s, u"Порядок"_s);
    Add<TBooleanField>(ssReports, u"DefaultExec"_s, u"Выполнить по умолчанию"_s);
    TField& name = Add<TStringField>(ssReports, u"ReportName"_s, u"Имя документа"_s, 255);
    name.SetFieldKind(TFieldKind::Lookup);
    name.SetLookup(u"RPRT_REPORT"_s, ssItrReports, u"CLS"_s, u"Name"_s);
    name.SetRequired(true);
    ssReports.SetIndexFieldNames(u"RPRT_PAGE;RPRT_ORDERBY"_s);
    ssReports.SetUpdateRecordTypes(rtUnmodified | rtModified | rtInserted);

    Add<TIntegerField>(ssWPPages, u"ID"_s);
    Add<TStringField>(ssWPPages, u"PageName"_s, u"Страница"_s, 255);
    Add<TSmallintField>(ssWPPages, u"Data"_s);

    TField& free = Add<TReportIdField>(ssDisabledNewReports, u"CLS"_s, u"Код отчета"_s);
    free.SetEditMask(codeMask);
    Add<TStringField>(ssDisabledNewReports, u"Name"_s, u"Наименование"_s, 255);

    for (TStaticSet* set : {&ssWorkPlaces, &ssPages, &ssObjects, &ssEntry, &ssReports,
                            &ssItrReports, &ssWPPages, &ssDisabledNewReports})
        set->Open();
    ssReports.SetCachedUpdates(true);
}

void TZepReportsLayout::DefineEvents() {
    ssWPPages.OnFilterRecord = [this](bool& accept) {
        accept = TreeDigit(ssWPPages, ShownDigit) != 0 && TreeDigit(ssWPPages, HiddenDigit) == 0;
    };
    ssWPPages.OnDataScrolled = [this] {
        if (!m_building)
            TreeMoved();
    };
    ssReports.BeforeInsert = [this] {
        if (!CurrentIsPage())
            throw Exception(u"Выберите страницу"_s);
    };
    ssReports.OnNewRecord = [this] {
        const int page = ssWPPages[u"ID"_s].AsInteger();
        if (page > 0)
            ssReports[u"RPRT_PAGE"_s].SetValue(page);
        int order = 0;
        ssReports.ForEachRecord(
            [&] { order = std::max(order, ssReports[u"RPRT_ORDERBY"_s].AsInteger()); });
        ssReports[u"RPRT_ORDERBY"_s].SetValue(order + 1);
    };
    ssReports.BeforePost = [this] { Posting(); };
}

void TZepReportsLayout::Posting() {
    TField& report = ssReports[u"RPRT_REPORT"_s];
    if (!columnedit::IsUniqueValue({&report, &ssReports[u"RPRT_PAGE"_s]}))
        throw Exception(
            u"Значение поля \"%1\" должно быть уникальным"_s.arg(report.DisplayLabel()));
    if (report.IsNull() || report.AsInteger() == 0)
        throw Exception(u"Поле \"%1\" не может быть пустым"_s.arg(report.DisplayLabel()));
}

bool TZepReportsLayout::CurrentIsPage() const {
    return ssWPPages.Active() && !ssWPPages.IsEmpty() && ssWPPages[u"ID"_s].AsInteger() > 0;
}

void TZepReportsLayout::BuildForm() {
    SetUpToolButton(tbPages, u"Скрыть/показать страницы"_s, u"view-split-left-right"_s);
    SetUpToolButton(tbEmpty, u"Скрыть страницы на которых нет ни одного отчета"_s,
                    u"view-filter"_s);
    tbEmpty->setCheckable(true);
    SetUpToolButton(tbAddGroup, u"Добавить группу"_s, u"folder-new"_s);
    SetUpToolButton(tbOrder, u"Порядок новых отчётов"_s, u"view-sort"_s);
    SetUpUpdatesButton(m_updates);
    m_updates->Link(ssReports);
    m_updates->OnApply = [this] { Apply(); };
    m_navigator->SetGrid(cgReports);
    SetNavigatorHints(m_navigator);
    for (QWidget* widget : std::initializer_list<QWidget*>{tbPages, tbEmpty, m_updates})
        tbMain->addWidget(widget);
    // Only a page takes reports.
    for (QWidget* widget : std::initializer_list<QWidget*>{tbAddGroup, tbOrder, m_navigator}) {
        m_pageActions << tbMain->addWidget(widget);
        m_pageActions.back()->setEnabled(false);
        widget->setEnabled(false);
    }
    for (TGridToolButton* tool : {gtbView, gtbColumns, gtbEditing}) {
        tool->SetGrid(cgReports);
        tbMain->addWidget(tool);
    }

    cgPages->SetDataSet(&ssWPPages);
    cgPages->SetReadOnly(true);
    cgPages->SetOptions(
        (DefaultGridOptions | goStretchLast) &
        ~TCoolGridOptions(goEditing | goInsert | goDelete | goMultiSelect | goIndicator));
    auto& tree = cgPages->Columns().Add<TNodeColumn>(
        {.name = u"clTree"_s, .fieldName = u"PageName"_s, .width = 260});
    tree.OnGetLevel = [this] { return TreeDigit(ssWPPages, LevelDigit); };
    tree.OnGetNodeState = [this]() -> TNodeState {
        // A page is a leaf, so that it stands indented under its workplace's name.
        if (ssWPPages[u"ID"_s].AsInteger() != WorkplaceRow)
            return nsLeaf;
        const int state = TreeDigit(ssWPPages, NodeDigit);
        return state == Collapsed ? nsClosed : state == Expanded ? nsOpen : nsLeaf;
    };
    // Image 0 of the tree marks a workplace whose pages the empty-page filter hides, or that has
    // none; no other row has an image.
    tree.OnGetImage = [this, hidden = Icon(u"view-filter")] {
        return m_emptyFilter && ssWPPages[u"ID"_s].AsInteger() == WorkplaceRow &&
                       TreeDigit(ssWPPages, NodeDigit) == NoChildren
                   ? hidden
                   : QIcon();
    };
    tree.OnSetNodeState = [this](TNodeState state) {
        if (state == nsClosed || state == nsOpen)
            SetNodeState(state == nsClosed ? Collapsed : Expanded);
    };
    const auto toggle = [this] {
        const int state = TreeDigit(ssWPPages, NodeDigit);
        if (ssWPPages[u"ID"_s].AsInteger() == WorkplaceRow &&
            (state == Collapsed || state == Expanded))
            SetNodeState(3 - state);
    };
    cgPages->OnKeyDown = [toggle](const QKeyEvent& event) {
        if ((event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter &&
             event.key() != Qt::Key_Space) ||
            event.modifiers() != Qt::NoModifier)
            return false;
        Guard(toggle);
        return true;
    };
    cgPages->OnDblClick = [toggle] {
        Guard(toggle);
        return true;
    };

    cgReports->SetDataSet(&ssReports);
    cgReports->SetOptions(DefaultGridOptions | goStretchLast);
    const auto notGroup = [this] {
        const TField& code = ssReports[u"RPRT_REPORT"_s];
        return code.IsNull() || code.AsInteger() >= 0;
    };
    TGridColumn& code = cgReports->Columns().Add(
        {.fieldName = u"RPRT_REPORT"_s, .width = 100, .style = ebsEllipsis, .readOnly = true});
    code.OnCanEdit = notGroup;
    code.OnEditButtonClick = [this] { ChooseReports(); };
    TGridColumn& name = cgReports->Columns().Add(
        {.fieldName = u"ReportName"_s, .width = 220, .style = ebsEllipsis, .readOnly = true});
    name.OnCanEdit = notGroup;
    name.OnEditButtonClick = [this] { ChooseReports(); };
    cgReports->Columns().Add({.fieldName = u"RPRT_NAME"_s, .width = 240});
    cgReports->Columns().Add({.fieldName = u"RPRT_ORDERBY"_s});
    cgReports->Columns().Add<TCheckColumn>({.fieldName = u"DefaultExec"_s});
    cgReports->OnDrawRecord = [this](TDrawInfo& info) {
        const TField& report = ssReports[u"RPRT_REPORT"_s];
        if (!report.IsNull() && report.AsInteger() < 0) {
            info.color = DividerColor;
            info.textColor = Qt::black;
        }
    };
    cgReports->OnSortByColumns = [this](const QString& fields) {
        ssReports.SetIndexFieldNames(fields.isEmpty() ? u"RPRT_PAGE;RPRT_ORDERBY"_s
                                                      : u"RPRT_PAGE;"_s + fields);
    };
    cgReports->OnKeyMission = [this](TKeyMission mission) {
        return m_updates->TakeKeyMission(mission);
    };
    cgReports->SetReadOnly(true);

    Split(spMain, {cgPages, LayoutItem(cgReports).Grow()});
    spMain->setSizes({280, 620});
    Column{tbMain, LayoutItem(spMain).Grow()}.Tight().AttachTo(&Form());

    Connect(tbPages, &QToolButton::clicked, &Form(), [this] { ToggleTreePanel(); });
    Connect(tbEmpty, &QToolButton::clicked, &Form(),
            [this](bool checked) { SetEmptyPageFilter(checked); });
    Connect(tbAddGroup, &QToolButton::clicked, &Form(), [this] { AddGroup(); });
    Connect(tbOrder, &QToolButton::clicked, &Form(), [this] { EditOrder(); });
    // The Latin keys and the Russian letters on the same places.
    const auto shortcut = [this](std::initializer_list<int> keys, std::function<void()> action) {
        for (const int key : keys) {
            auto* keys = new QShortcut(QKeySequence(int(Qt::SHIFT) | key), &Form());
            keys->setContext(Qt::WidgetWithChildrenShortcut);
            Connect(keys, &QShortcut::activated, &Form(), action);
            // With a Russian and a Latin layout both keys match one press, and Qt then hands the
            // press to one of them as ambiguous.
            Connect(keys, &QShortcut::activatedAmbiguously, &Form(), action);
        }
    };
    shortcut({Qt::Key_P, 0x0417}, [this] { ToggleTreePanel(); });
    shortcut({Qt::Key_F, 0x0410}, [this] { SetEmptyPageFilter(!m_emptyFilter); });
}

IConfigStore& TZepReportsLayout::Store() {
    if (!m_store)
        m_store = Require<IConfigStore>(Project());
    return *m_store;
}

bool TZepReportsLayout::CloseQuery() {
    return m_updates->AskToApply();
}

void TZepReportsLayout::Done(const Variant& params) {
    TDecoratedProjectSection::Done(params);
    m_store = nullptr;
}

Variant TZepReportsLayout::DoPrimary(const Variant& params) {
    TDecoratedProjectSection::DoPrimary(params);
    if (!MayReload(m_updates->UpdatesPending()))
        return true;
    m_emptyFilter = false;
    tbEmpty->setChecked(false);
    ssWPPages.SetFiltered(true);
    IConfigStore& store = Store();
    try {
        for (const auto& [set, section] : {std::pair{&ssItrReports, int(Section::Reports)},
                                           std::pair{&ssReports, int(Section::PageReports)},
                                           std::pair{&ssWorkPlaces, int(Section::WorkPlaces)},
                                           std::pair{&ssPages, int(Section::Pages)},
                                           std::pair{&ssObjects, int(Section::Objects)},
                                           std::pair{&ssEntry, int(Section::Entries)}})
            ReadSection(store, section, *set);
        BuildTree();
    } catch (...) {
        // Reports half read must not be written over the store.
        ssReports.Close();
        throw;
    }
    ssReports.SetScope({-1});
    TreeMoved();
    return true;
}

void TZepReportsLayout::BuildTree() {
    m_building = true;
    const auto finish = [this] {
        m_building = false;
        ssWPPages.SetFiltered(true);
        ssWPPages.First();
    };
    try {
        const TUpdateScope update(ssWPPages);
        ssWPPages.SetFiltered(false);
        ssWPPages.Close();
        ssWPPages.Open();
        if (!ssObjects.Locate(u"Guid"_s, CLASS_HostScriptReports.ToString(), loCaseInsensitive))
            throw Exception(u"Не могу найти ScriptReportBG в объектах"_s);
        const int object = ssObjects[u"ID"_s].AsInteger();
        for (ssWorkPlaces.First(); !ssWorkPlaces.Eof(); ssWorkPlaces.Next()) {
            ssPages.SetScope({ssWorkPlaces[u"ID"_s].Value()});
            std::vector<std::pair<int, QString>> pages;
            ssPages.ForEachRecord([&] {
                const int page = ssPages[u"ID"_s].AsInteger();
                ssEntry.SetScope({page});
                if (ssEntry.FindRecord(
                        [&] { return ssEntry[u"ObjectID"_s].AsInteger() == object; }) != NoBookmark)
                    pages.emplace_back(page, ssPages[u"Name"_s].AsString());
            });
            ssWPPages.AppendRecord(
                {WorkplaceRow, ssWorkPlaces[u"Name"_s].Value(), pages.empty() ? 301 : 101});
            for (const auto& [page, name] : pages)
                ssWPPages.AppendRecord({page, name, 310});
        }
        ssPages.CancelRange();
        ssEntry.CancelRange();
        RecomputeTreeFlags();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

std::set<int> TZepReportsLayout::PagesWithReports() const {
    // The scope of the reports grid does not matter: every report row counts.
    std::set<int> pages;
    ssReports.ForEachStoredRecord([&] {
        if (ssReports.UpdateStatus() != TUpdateStatus::Deleted)
            pages.insert(ssReports[u"RPRT_PAGE"_s].AsInteger());
    });
    return pages;
}

void TZepReportsLayout::RecomputeTreeFlags() {
    const bool building = m_building;
    m_building = true;
    const TBookmark current = ssWPPages.Bookmark();
    ssWPPages.SetFiltered(false);
    try {
        const TUpdateScope update(ssWPPages);
        const std::set<int> withReports = PagesWithReports();
        int shown = 0;
        bool visible = false;
        for (ssWPPages.Last(); !ssWPPages.Bof(); ssWPPages.Prior()) {
            if (ssWPPages[u"ID"_s].AsInteger() != WorkplaceRow) {
                const bool reports = withReports.contains(ssWPPages[u"ID"_s].AsInteger());
                SetTreeDigit(ssWPPages, HiddenDigit, reports || !m_emptyFilter ? 0 : 1);
                if (reports || !m_emptyFilter) {
                    ++shown;
                    visible = visible || TreeDigit(ssWPPages, ShownDigit) == 1;
                }
            } else {
                SetTreeDigit(ssWPPages, NodeDigit,
                             shown == 0 ? NoChildren
                             : visible  ? Expanded
                                        : Collapsed);
                shown = 0;
                visible = false;
            }
            if (ssWPPages.RecNo() == 1)
                break;
        }
    } catch (...) {
        ssWPPages.SetFiltered(true);
        m_building = building;
        throw;
    }
    ssWPPages.SetFiltered(true);
    ssWPPages.TryGotoBookmark(current);
    m_building = building;
}

void TZepReportsLayout::SetEmptyPageFilter(bool on) {
    m_emptyFilter = on;
    tbEmpty->setChecked(on);
    RecomputeTreeFlags();
    TreeMoved();
}

void TZepReportsLayout::ToggleTreePanel() {
    cgPages->setVisible(!cgPages->isVisible());
}

void TZepReportsLayout::SetNodeState(int state) {
    if (ssWPPages.IsEmpty() || ssWPPages[u"ID"_s].AsInteger() != WorkplaceRow)
        return;
    const TBookmark workplace = ssWPPages.Bookmark();
    m_building = true;
    ssWPPages.SetFiltered(false);
    try {
        const TUpdateScope update(ssWPPages);
        ssWPPages.GotoBookmark(workplace);
        SetTreeDigit(ssWPPages, NodeDigit, state);
        const int level = TreeDigit(ssWPPages, LevelDigit);
        for (ssWPPages.Next(); !ssWPPages.Eof(); ssWPPages.Next()) {
            if (TreeDigit(ssWPPages, LevelDigit) <= level)
                break;
            SetTreeDigit(ssWPPages, ShownDigit, state == Expanded ? 1 : 0);
        }
    } catch (...) {
        ssWPPages.SetFiltered(true);
        m_building = false;
        throw;
    }
    ssWPPages.SetFiltered(true);
    ssWPPages.TryGotoBookmark(workplace);
    m_building = false;
    TreeMoved();
}

void TZepReportsLayout::TreeMoved() {
    if (!ssReports.Active())
        return;
    if (cgReports->Editor().IsOpen())
        cgReports->Editor().Commit();
    ssReports.CheckBrowseMode();
    const bool page = CurrentIsPage();
    for (QAction* action : m_pageActions) {
        action->setEnabled(page);
        if (auto* widget = static_cast<QWidgetAction*>(action)->defaultWidget())
            widget->setEnabled(page);
    }
    cgReports->SetReadOnly(!page);
    ssReports.SetScope({page ? ssWPPages[u"ID"_s].AsInteger() : -1});
}

void TZepReportsLayout::FillNewReports() {
    // A new row without a report yet stays where it is: the choice goes into it.
    const TField& current = ssReports[u"RPRT_REPORT"_s];
    if (ssReports.State() != TDataSetState::Insert || !current.IsNull())
        ssReports.CheckBrowseMode();
    std::set<int> used;
    ssReports.ForEachStoredRecord([&] {
        if (ssReports.UpdateStatus() != TUpdateStatus::Deleted)
            used.insert(ssReports[u"RPRT_REPORT"_s].AsInteger());
    });
    ssDisabledNewReports.Close();
    ssDisabledNewReports.Open();
    std::vector<std::vector<Variant>> rows;
    ssItrReports.ForEachRecord([&] {
        if (!used.contains(ssItrReports[u"CLS"_s].AsInteger()))
            rows.push_back({ssItrReports[u"CLS"_s].Value(), ssItrReports[u"Name"_s].Value()});
    });
    ssDisabledNewReports.LoadRecords([&, next = size_t(0)]() mutable {
        if (next == rows.size())
            return false;
        ssDisabledNewReports[u"CLS"_s].SetValue(rows[next][0]);
        ssDisabledNewReports[u"Name"_s].SetValue(rows[next][1]);
        ++next;
        return true;
    });
}

void TZepReportsLayout::ChooseReports() {
    // A group row names no report.
    const TField& current = ssReports[u"RPRT_REPORT"_s];
    if (!CurrentIsPage() || (!current.IsNull() && current.AsInteger() < 0))
        return;
    FillNewReports();
    QStringList codes;
    if (!SelectRecords(ssDisabledNewReports, u"Выберите новый отчет"_s, true, &codes) ||
        codes.isEmpty())
        return;
    const auto write = [this](const QString& code) {
        ssReports[u"RPRT_REPORT"_s].SetValue(code.toInt());
        ssReports.Post();
    };
    if (!ssReports.IsEditing())
        ssReports.Edit();
    write(codes.front());
    for (qsizetype i = 1; i < codes.size(); ++i) {
        ssReports.Append();
        try {
            write(codes[i]);
        } catch (...) {
            ssReports.Cancel();
            throw;
        }
    }
}

void TZepReportsLayout::AddGroup() {
    if (!CurrentIsPage())
        return;
    ssReports.CheckBrowseMode();
    std::set<int> codes;
    QStringList names;
    ssReports.ForEachRecord([&] {
        codes.insert(ssReports[u"RPRT_REPORT"_s].AsInteger());
        names << ssReports[u"RPRT_NAME"_s].AsString();
    });
    int code = -1;
    while (codes.contains(code))
        --code;
    int number = 1;
    while (names.contains(u"Группа%1"_s.arg(number)))
        ++number;
    ssReports.Append();
    try {
        ssReports[u"RPRT_REPORT"_s].SetValue(code);
        ssReports[u"RPRT_NAME"_s].SetValue(u"Группа%1"_s.arg(number));
        ssReports.Post();
    } catch (...) {
        ssReports.Cancel();
        throw;
    }
}

void TZepReportsLayout::EditOrder() {
    if (!CurrentIsPage())
        return;
    ssReports.CheckBrowseMode();
    if (ssReports.IsEmpty())
        return;
    const TBookmark current = ssReports.Bookmark();
    TModal<TfTreeNewReportsOrder> dialog;
    PumpMappedData(dialog->ssReports, ssReports,
                   u"NOTE=RPRT_NAME,ORDERBY=RPRT_ORDERBY,REPORTS_REF=RPRT_REPORT,"
                   u"ReportName=ReportName"_s);
    dialog->SortOrder();
    if (!dialog.Execute())
        return;
    TStaticSet& ordered = dialog->ssReports;
    ordered.SetFiltered(false);
    std::vector<std::pair<int, int>> orders;
    ordered.ForEachRecord([&] {
        orders.emplace_back(ordered[u"REPORTS_REF"_s].AsInteger(),
                            ordered[u"ORDERBY"_s].AsInteger());
    });
    {
        const TUpdateScope update(ssReports);
        for (const auto& [report, order] : orders) {
            if (!ssReports.Locate(u"RPRT_REPORT"_s, report) ||
                ssReports[u"RPRT_ORDERBY"_s].AsInteger() == order)
                continue;
            ssReports.Edit();
            ssReports[u"RPRT_ORDERBY"_s].SetValue(order);
            ssReports.Post();
        }
    }
    ssReports.TryGotoBookmark(current);
}

void TZepReportsLayout::Apply() {
    if (!ssReports.Active() || !ssReports.UpdatesPending())
        return;
    const TBookmark current = ssReports.Bookmark();
    Ref<IStream> stream;
    ssReports.CancelRange();
    try {
        stream = PackSection(ssReports);
    } catch (...) {
        TreeMoved();
        throw;
    }
    TreeMoved();
    ssReports.TryGotoBookmark(current);
    WriteSections(Store(), {{Section::PageReports, stream}});
    ssReports.ApplyUpdates();
    ssReports.CommitUpdates();
}

} // namespace tessara::wpzepadm
