#include "plugins/wpzepadm/DocsLayout.h"

#include "columnedit/model/MultiSearch.h"
#include "columnedit/model/SectionStreams.h"
#include "platform/api/InterfaceObject.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/data/FieldBuilders.h"
#include "platform/data/HostFields.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBNavigator.h"
#include "platform/grid/GridToolButton.h"
#include "platform/grid/UpdatesButton.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/wpzepadm/LayoutBar.h"
#include "plugins/wpzepadm/LayoutData.h"
#include "plugins/wpzepadm/OrderDialogs.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

namespace tessara::wpzepadm {
namespace {

using fields::Add;

/// The configuration section of the interface objects.
constexpr int InterfaceSection = 3;
/// A reference below 0 marks a divider; the one that the section adds is -1.
constexpr int Divider = -1;

/// The order in which the working sets are written.
constexpr int WriteOrder[] = {dkDocuments, dkControls,    dkExports,
                              dkImports,   dkGenerations, dkScenarios};
/// The order in which the catalogs and then the working sets are read.
constexpr int CatalogReadOrder[] = {dkControls, dkDocuments,   dkImports,
                                    dkExports,  dkGenerations, dkScenarios};
constexpr int WorkingReadOrder[] = {dkDocuments, dkControls,    dkImports,
                                    dkExports,   dkGenerations, dkScenarios};

/// Flags that exclude each other among the controls' options: setting one clears the other.
const std::pair<QStringView, QStringView> ExclusiveControls[] = {
    {u"Req", u"Check"}, {u"NotReq", u"NotCheck"}, {u"Check", u"Req"}, {u"NotCheck", u"NotReq"}};

/// A kind's code: as its report administrator shows it, else in `mask`.
TField& AddCode(TStaticSet& set, const QString& name, const QString& label,
                const TDetailKindInfo& info, const QString& mask) {
    auto& code = static_cast<TReportIdField&>(Add<TReportIdField>(set, name, label));
    code.HoldsIds = !info.CodeMask.isEmpty();
    code.SetEditMask(code.HoldsIds ? info.CodeMask : mask);
    return code;
}

/// The digits of an interface's code "00.12" as a number.
int ClassCode(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits.toInt();
}

QString Message(const QString& format, const QString& value) {
    return QString(format).replace(u"%s"_s, value).replace(u"%d"_s, value);
}

} // namespace

TZepDocsLayout::TZepDocsLayout()
    : TDecoratedProjectSection(u"TZepDocsLayout"_s), tbMain(Make<QToolBar>(u"tbMain")),
      tbInterfaces(Make<QToolButton>(u"tbInterfaces")), tbFilter(Make<QToolButton>(u"tbFilter")),
      tbDivider(Make<QToolButton>(u"tbDivider")), tbOrder(Make<QToolButton>(u"tbOrder")),
      m_updates(Make<TUpdatesButton>(u"btUpdates")), m_navigator(Make<TDBNavigator>(u"nvDetail")),
      gtbView(Make<TGridToolButton>(u"gtbView", TGridTool::Rotation)),
      gtbColumns(Make<TGridToolButton>(u"gtbColumns", TGridTool::Columns)),
      gtbEditing(Make<TGridToolButton>(u"gtbEditing", TGridTool::Editing)),
      cgInterfaces(Make<TCoolGrid>(u"cgInterfaces")), tsDetail(Make<QTabBar>(u"tsDetail")),
      pnDetails(Make<QStackedWidget>(u"pnDetails")) {
    ssInterfaces.setObjectName(u"ssInterfaces"_s);
    ssAvailableDocs.setObjectName(u"ssAvailableDocs"_s);
    dsInterfaces.SetDataSet(&ssInterfaces);
    DefineFields();
    for (int kind = 0; kind < DetailKindCount; ++kind)
        DefineEvents(kind);
    BuildForm();
}

TZepDocsLayout::~TZepDocsLayout() = default;

void TZepDocsLayout::DefineFields() {
    Add<TStringField>(ssInterfaces, u"Cls"_s, u"Код интерфейса"_s, 20).SetEditMask(u"00.00"_s);
    Add<TIntegerField>(ssInterfaces, u"ID"_s).SetVisible(false);
    Add<TStringField>(ssInterfaces, u"Name"_s, u"Интерфейс"_s, 255);
    Add<TStringField>(ssInterfaces, u"GUID"_s, {}, 50).SetVisible(false);
    Add<TIntegerField>(ssInterfaces, u"ImageIndex"_s).SetVisible(false);
    ssInterfaces.SetIndexFieldNames(u"Cls"_s);
    ssInterfaces.Open();

    Add<TReportIdField>(ssAvailableDocs, u"CLS"_s, u"Код"_s);
    Add<TStringField>(ssAvailableDocs, u"NAME"_s, u"Наименование"_s, 255);
    ssAvailableDocs.Open();

    for (int kind = 0; kind < DetailKindCount; ++kind)
        DefineKindFields(kind);
}

void TZepDocsLayout::DefineKindFields(int kind) {
    const TDetailKindInfo& info = DetailKinds()[size_t(kind)];
    TStaticSet& catalog = ssCatalog[size_t(kind)];
    catalog.setObjectName(info.CatalogSet);
    AddCode(catalog, u"CLS"_s, u"Код"_s, info, info.CatalogMask);
    Add<TStringField>(catalog, u"Name"_s, u"Имя"_s, 255);
    Add<TMemoField>(catalog, u"Note"_s, u"Примечание"_s);
    if (info.CatalogOptions) {
        Add<TIntegerField>(catalog, u"Options"_s);
        Add<TStringField>(catalog, u"Generation"_s, {}, 100);
    }
    catalog.SetIndexFieldNames(u"CLS"_s);
    catalog.Open();

    TStaticSet& working = ssWorking[size_t(kind)];
    working.setObjectName(info.WorkingSet);
    // The stored fields first, in the order of the section.
    Add<TIntegerField>(working, info.PageField).SetVisible(false);
    TField& ref = AddCode(working, info.RefField, info.RefLabel, info, u"99.99.99.99"_s);
    ref.OnGetText = [&ref](QString& text, bool) {
        if (!ref.IsNull() && ref.AsInteger() < 0)
            text = u"Разделитель"_s;
    };
    Add<TStringField>(working, info.CaptionField, u"Заголовок"_s, 255);
    Add<TIntegerField>(working, info.OrderField, u"Порядок"_s);
    if (!info.OptionsField.isEmpty())
        Add<TIntegerField>(working, info.OptionsField).SetVisible(false);
    if (!info.ControlledField.isEmpty())
        Add<TStringField>(working, info.ControlledField, u"Контролируемое поле"_s, 50);
    if (info.DefaultExec != 0)
        Add<TBooleanField>(working, u"DefaultExec"_s, u"Выполнить по умолчанию"_s);
    Add<TIntegerField>(working, u"ID"_s).SetVisible(false);
    Add<TIntegerField>(working, u"Enable"_s, u"Включить"_s);
    TField& name = Add<TStringField>(working, info.LookupField, info.LookupLabel, 255);
    name.SetFieldKind(TFieldKind::Lookup);
    name.SetLookup(info.RefField, catalog, u"CLS"_s, u"Name"_s);
    for (const TOptionBit& bit : info.Options)
        Add<TBooleanField>(working, bit.Field, bit.Label);
    if (!info.OptionsField.isEmpty())
        Add<TBooleanField>(working, u"Opt"_s, info.OptLabel);
    working.SetIndexFieldNames(info.PageField + u';' + info.OrderField);
    working.SetUpdateRecordTypes(rtUnmodified | rtModified | rtInserted);
    working.Open();
    working.SetCachedUpdates(true);

    m_kinds[size_t(kind)] = std::make_unique<TCurrentSetInfo>(
        TCurrentSetInfo{info, working, catalog, ref, working[info.PageField]});
}

int TZepDocsLayout::KindOf(const TDataSet& set) const {
    for (int kind = 0; kind < DetailKindCount; ++kind)
        if (&set == &ssWorking[size_t(kind)] || &set == &ssCatalog[size_t(kind)])
            return kind;
    throw Exception(
        u"TListSS.GetIndexElbySS: В списке отсутствует набор данных: %1!"_s.arg(set.objectName()));
}

void TZepDocsLayout::DefineEvents(int kind) {
    TCurrentSetInfo& set = Kind(kind);
    TStaticSet& working = set.Working;
    working.BeforeInsert = [this] {
        if (ssInterfaces.IsEmpty())
            throw Exception(u"Не выбран текущий интерфейс"_s);
    };
    working.OnNewRecord = [this, &set] {
        if (m_loading)
            return;
        set.Page.SetValue(ssInterfaces[u"ID"_s].Value());
        // A new row goes last, and gets an ID that no row of the kind has.
        int order = 0;
        int id = 0;
        set.Working.ForEachStoredRecord(
            [&] { id = std::max(id, set.Working[u"ID"_s].AsInteger()); });
        set.Working.ForEachRecord(
            [&] { order = std::max(order, set.Working[set.Info.OrderField].AsInteger()); });
        set.Working[set.Info.OrderField].SetValue(order + 1);
        set.Working[u"ID"_s].SetValue(id + 1);
        set.Working[u"Enable"_s].SetValue(1);
    };
    working.BeforePost = [this, kind] { Posting(kind); };
    working.AfterPost = [this] { RecomputeCurrentImage(); };
    working.AfterDelete = [this] { RecomputeCurrentImage(); };
    const auto check = [this, &set](const TOptionBit& bit) {
        TField& field = set.Working[bit.Field];
        field.OnChange = [this, &set, &field, name = bit.Field] {
            if (m_loading)
                return;
            if (set.Info.Section == DetailKinds()[dkControls].Section && field.AsBoolean())
                for (const auto& [flag, partner] : ExclusiveControls)
                    if (flag == name)
                        set.Working[partner.toString()].SetValue(false);
            set.UpdateOpt();
        };
    };
    for (const TOptionBit& bit : set.Info.Options)
        check(bit);
}

void TZepDocsLayout::Posting(int kind) {
    if (m_loading)
        return;
    TCurrentSetInfo& set = Kind(kind);
    if (set.Ref.IsNull())
        throw Exception(Message(u"Поле \"%s\" должно быть определено!"_s, set.Ref.DisplayLabel()));
    if (set.Ref.AsInteger() != Divider && !columnedit::IsUniqueValue({&set.Ref, &set.Page}))
        throw Exception(
            Message(u"Значение поля \"%s\" должно быть уникальным!"_s, set.Ref.DisplayLabel()));
    set.PackOptions();
}

bool TZepDocsLayout::DividerRow(int kind) const {
    const TField& ref = m_kinds[size_t(kind)]->Ref;
    return !ref.IsNull() && ref.AsInteger() < 0;
}

bool TZepDocsLayout::CellEditable(int kind, const QString& field) const {
    const TDetailKindInfo& info = DetailKinds()[size_t(kind)];
    if (SameText(field, info.LookupField) || SameText(field, u"Opt"_s))
        return false;
    return !DividerRow(kind) || SameText(field, info.OrderField);
}

void TZepDocsLayout::BuildForm() {
    SetUpToolButton(tbInterfaces, u"Скрыть/показать интерфейсы"_s, u"view-split-left-right"_s);
    SetUpToolButton(tbFilter, u"Фильтр"_s, u"view-filter"_s);
    tbFilter->setCheckable(true);
    tbFilter->setChecked(true);
    SetUpToolButton(tbDivider, u"Добавить разделитель"_s, u"insert-horizontal-rule"_s);
    SetUpToolButton(tbOrder, u"Порядок документов"_s, u"view-sort"_s);
    SetUpUpdatesButton(m_updates);
    SetNavigatorHints(m_navigator);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{tbInterfaces, tbFilter, m_updates, tbDivider, tbOrder,
                                         gtbView, gtbColumns, gtbEditing, m_navigator})
        tbMain->addWidget(widget);

    m_updates->Link(ssInterfaces);
    for (TStaticSet& working : ssWorking)
        m_updates->Link(working);
    m_updates->OnApply = [this] { ApplyAll(); };
    m_updates->OnCancel = [this] {
        for (TStaticSet& working : ssWorking)
            working.CancelUpdates();
        ComputeImages();
        ScopeDetails();
    };

    cgInterfaces->SetDataSource(&dsInterfaces);
    cgInterfaces->SetReadOnly(true);
    cgInterfaces->SetOptions(DefaultGridOptions &
                             ~TCoolGridOptions(goEditing | goInsert | goDelete | goMultiSelect));
    cgInterfaces->Columns().Add({.fieldName = u"Cls"_s, .width = 110, .sortable = true});
    cgInterfaces->Columns().Add({.fieldName = u"Name"_s, .width = 220, .sortable = true});

    for (int kind = 0; kind < DetailKindCount; ++kind) {
        tsDetail->addTab(DetailKinds()[size_t(kind)].Tab);
        m_grids[size_t(kind)] = BuildGrid(kind);
        pnDetails->addWidget(m_grids[size_t(kind)]);
    }
    auto* spMain = Make<QSplitter>(u"spMain", Qt::Horizontal);
    Split(spMain,
          {cgInterfaces,
           LayoutItem(Column{tsDetail, LayoutItem(pnDetails).Grow()}.Tight().ToWidget()).Grow()});
    spMain->setSizes({300, 600});
    Column{tbMain, LayoutItem(spMain).Grow()}.Tight().AttachTo(&Form());

    Connect(tbInterfaces, &QToolButton::clicked, &Form(),
            [this] { cgInterfaces->setVisible(!cgInterfaces->isVisible()); });
    Connect(tbFilter, &QToolButton::clicked, &Form(), [this] { ApplyFilter(); });
    Connect(tbDivider, &QToolButton::clicked, &Form(), [this] { AddDivider(); });
    Connect(tbOrder, &QToolButton::clicked, &Form(), [this] { EditOrder(); });
    Connect(tsDetail, &QTabBar::currentChanged, &Form(),
            [this](int index) { SetCurrentKind(index); });

    ssInterfaces.BeforeOperation = [this](TOperation operation) {
        if (operation != TOperation::Leave || m_loading)
            return;
        for (TStaticSet& working : ssWorking)
            working.CheckBrowseMode();
    };
    ssInterfaces.OnDataScrolled = [this] {
        if (!m_loading)
            ScopeDetails();
    };
    SetCurrentKind(dkControls);
}

TCoolGrid* TZepDocsLayout::BuildGrid(int kind) {
    TCurrentSetInfo& set = Kind(kind);
    const TDetailKindInfo& info = set.Info;
    auto* grid = Make<TCoolGrid>(info.GridName);
    grid->SetDataSet(&set.Working);
    grid->SetOptions(DefaultGridOptions | goStretchLast);
    const auto editable = [this, kind](TGridColumn& column) {
        column.OnCanEdit = [this, kind, &column] { return CellEditable(kind, column.FieldName()); };
        column.OnDrawCell = [this, kind, &column](TDrawInfo& draw) {
            draw.color = CellEditable(kind, column.FieldName())
                             ? QApplication::palette().color(QPalette::Base)
                             : QApplication::palette().color(QPalette::Button);
        };
    };
    const auto choose = [this](TGridColumn& column) {
        column.SetEditStyle(ebsEllipsis, true);
        column.OnEditButtonClick = [this] { SelectFromCatalog(); };
    };
    TGridColumn& ref = grid->Columns().Add({.fieldName = info.RefField, .width = 115});
    choose(ref);
    editable(ref);
    TGridColumn& name = grid->Columns().Add({.fieldName = info.LookupField, .width = 200});
    choose(name);
    editable(name);
    editable(grid->Columns().Add({.fieldName = info.CaptionField, .width = 220}));
    editable(grid->Columns().Add({.fieldName = info.OrderField}));
    if (info.DefaultExec != 0)
        editable(grid->Columns().Add<TCheckColumn>({.fieldName = u"DefaultExec"_s}));
    editable(grid->Columns().Add<TCheckColumn>({.fieldName = u"Enable"_s}));
    if (!info.ControlledField.isEmpty()) {
        TGridColumn& field = grid->Columns().Add(
            {.fieldName = info.ControlledField, .width = 150, .style = ebsPickList});
        field.OnDropDownList = [this](QStringList& items) { items = InterfaceFields(); };
        editable(field);
    }
    if (!info.OptionsField.isEmpty())
        editable(grid->Columns().Add<TCheckColumn>({.fieldName = u"Opt"_s}));
    for (const TOptionBit& bit : info.Options)
        editable(grid->Columns().Add<TCheckColumn>({.fieldName = bit.Field}));
    grid->OnSortByColumns = [&set](const QString& fields) {
        set.Working.SetIndexFieldNames(set.Info.PageField + u';' +
                                       (fields.isEmpty() ? set.Info.OrderField : fields));
    };
    // A stored cell, a paste or a deletion is written at once.
    grid->OnNotify = [this, kind](TGridNotification code) {
        if (code != gnModified)
            return;
        Kind(kind).Working.CheckBrowseMode();
        Apply({kind});
    };
    grid->OnKeyMission = [this](TKeyMission mission) { return m_updates->TakeKeyMission(mission); };
    return grid;
}

IConfigStore& TZepDocsLayout::Store() {
    if (!m_store)
        m_store = Require<IConfigStore>(Project());
    return *m_store;
}

IPathManager* TZepDocsLayout::Paths() {
    if (!m_paths)
        m_paths = As<IPathManager>(Project());
    return m_paths.Get();
}

void TZepDocsLayout::Init(const Variant& params) {
    m_store = nullptr;
    m_paths = nullptr;
    TDecoratedProjectSection::Init(params);
    ApplyFilter();
    ssInterfaces.SetIndexFieldNames(u"Cls"_s);
}

bool TZepDocsLayout::CloseQuery() {
    return m_updates->AskToApply();
}

void TZepDocsLayout::Done(const Variant& params) {
    TDecoratedProjectSection::Done(params);
    m_store = nullptr;
    m_paths = nullptr;
}

Variant TZepDocsLayout::DoPrimary(const Variant& params) {
    TDecoratedProjectSection::DoPrimary(params);
    if (MayReload(m_updates->UpdatesPending()))
        LoadAll();
    return true;
}

void TZepDocsLayout::LoadAll() {
    IConfigStore& store = Store();
    {
        const QScopedValueRollback loading(m_loading, true);
        try {
            for (const int kind : CatalogReadOrder) {
                TCurrentSetInfo& set = Kind(kind);
                if (set.Info.CatalogIsStream) {
                    set.Catalog.Close();
                    set.Catalog.Open();
                    columnedit::LoadSectionStaticSet(Paths(), set.Catalog, SectionOf(set.Catalog));
                } else {
                    ReadSection(store, SectionOf(set.Catalog), set.Catalog);
                }
            }
            for (const int kind : WorkingReadOrder) {
                TCurrentSetInfo& set = Kind(kind);
                ReadSection(store, SectionOf(set.Working), set.Working);
                if (set.Info.OptionsField.isEmpty())
                    continue;
                const TUpdateScope update(set.Working);
                set.Working.SetCachedUpdates(false);
                for (set.Working.First(); !set.Working.Eof(); set.Working.Next()) {
                    set.Working.Edit();
                    set.ExpandOptions();
                    set.Working.Post();
                }
                set.Working.SetCachedUpdates(true);
            }
            ssInterfaces.SetFiltered(false);
            ReadSection(store, InterfaceSection, ssInterfaces);
            ComputeImages();
        } catch (...) {
            // Nothing half read may be edited and written over the store.
            for (TStaticSet& working : ssWorking) {
                working.Close();
            }
            ssInterfaces.Close();
            throw;
        }
    }
    ssInterfaces.First();
    ApplyFilter();
}

void TZepDocsLayout::ComputeImages() {
    std::array<QSet<int>, DetailKindCount> pages;
    for (int kind = 0; kind < DetailKindCount; ++kind) {
        TCurrentSetInfo& set = Kind(kind);
        set.Working.CancelRange();
        set.Working.ForEachRecord([&] { pages[size_t(kind)].insert(set.Page.AsInteger()); });
    }
    const bool filtered = ssInterfaces.Filtered();
    const QScopedValueRollback loading(m_loading, true);
    ssInterfaces.SetFiltered(false);
    {
        const TUpdateScope update(ssInterfaces);
        const TBookmark current = ssInterfaces.Bookmark();
        for (ssInterfaces.First(); !ssInterfaces.Eof(); ssInterfaces.Next()) {
            const int id = ssInterfaces[u"ID"_s].AsInteger();
            int image = 0;
            for (int kind = 0; kind < DetailKindCount; ++kind)
                if (pages[size_t(kind)].contains(id))
                    image |= 1 << kind;
            if (ssInterfaces[u"ImageIndex"_s].IsNull() ||
                ssInterfaces[u"ImageIndex"_s].AsInteger() != image) {
                ssInterfaces.Edit();
                ssInterfaces[u"ImageIndex"_s].SetValue(image);
                ssInterfaces.Post();
            }
        }
        ssInterfaces.TryGotoBookmark(current);
    }
    ssInterfaces.SetFiltered(filtered);
}

void TZepDocsLayout::RecomputeCurrentImage() {
    if (m_loading || ssInterfaces.IsEmpty())
        return;
    int image = 0;
    for (int kind = 0; kind < DetailKindCount; ++kind)
        if (!Kind(kind).Working.IsEmpty())
            image |= 1 << kind;
    TField& field = ssInterfaces[u"ImageIndex"_s];
    if (!field.IsNull() && field.AsInteger() == image)
        return;
    const QScopedValueRollback loading(m_loading, true);
    ssInterfaces.Edit();
    field.SetValue(image);
    ssInterfaces.Post();
}

int TZepDocsLayout::CurrentInterfaceId() const {
    const bool none = !ssInterfaces.Active() || ssInterfaces.IsEmpty();
    return none ? -1 : ssInterfaces[u"ID"_s].AsInteger();
}

void TZepDocsLayout::ScopeDetails() {
    const int id = CurrentInterfaceId();
    for (int kind = 0; kind < DetailKindCount; ++kind)
        SetDetailRange(Kind(kind), ssWorking[size_t(kind)], id);
}

void TZepDocsLayout::SetDetailRange(TCurrentSetInfo& set, TStaticSet& working, int interfaceId) {
    if (&set.Working != &working)
        throw Exception(
            u"TZepDocsLayout.SetDetailRange: Набор %1 не соответствует набору из структуры!"_s.arg(
                working.objectName()));
    if (working.Active())
        working.SetScope({interfaceId});
}

int TZepDocsLayout::SectionOf(const TStaticSet& set) const {
    const int kind = KindOf(set);
    const TDetailKindInfo& info = DetailKinds()[size_t(kind)];
    if (&set == &ssCatalog[size_t(kind)]) {
        if (info.CatalogSection < 0)
            throw Exception(u"TZepDocsLayout.ssAfterOperation: не верный индекс объекта"_s);
        return info.CatalogSection;
    }
    if (info.Section <= 0)
        throw Exception(u"TZepDocsLayout.ssDetailAfterOperation: неверный индекс объекта."_s);
    return info.Section;
}

void TZepDocsLayout::SetCurrentKind(int kind) {
    if (kind < 0 || kind >= DetailKindCount)
        return;
    m_kind = kind;
    if (tsDetail->currentIndex() != kind)
        tsDetail->setCurrentIndex(kind);
    ApplyFilter();
    TCoolGrid* grid = m_grids[size_t(kind)];
    m_navigator->SetGrid(grid);
    gtbView->SetGrid(grid);
    gtbColumns->SetGrid(grid);
    gtbEditing->SetGrid(grid);
    pnDetails->setCurrentWidget(grid);
}

void TZepDocsLayout::SetFilterDown(bool down) {
    tbFilter->setChecked(down);
    ApplyFilter();
}

void TZepDocsLayout::ApplyFilter() {
    if (!ssInterfaces.Active())
        return;
    const int bit = 1 << m_kind;
    ssInterfaces.SetFilter(u"(ImageIndex and %1) = %1"_s.arg(bit));
    ssInterfaces.SetFiltered(tbFilter->isChecked());
    ScopeDetails();
}

void TZepDocsLayout::AddDivider() {
    TStaticSet& working = Kind(m_kind).Working;
    working.Append();
    try {
        Kind(m_kind).Ref.SetValue(Divider);
        working.Post();
    } catch (...) {
        working.Cancel();
        throw;
    }
}

void TZepDocsLayout::EditOrder() {
    TCurrentSetInfo& set = Kind(m_kind);
    TStaticSet& working = set.Working;
    working.CheckBrowseMode();
    if (working.IsEmpty())
        return;
    const TBookmark current = working.Bookmark();
    {
        const TUpdateScope update(working);
        int id = 0;
        for (working.First(); !working.Eof(); working.Next()) {
            working.Edit();
            working[u"ID"_s].SetValue(++id);
            working.Post();
        }
    }
    working.TryGotoBookmark(current);
    TModal<TfDocsOrder> dialog;
    const TDetailKindInfo& info = set.Info;
    dialog->ShowCodes(info.CodeMask);
    PumpMappedData(dialog->ssReports, working,
                   u"DOC_REF=%1, DOCNAME=%2, NOTE=%3, ORDERBY=%4, ID=ID"_s.arg(
                       info.RefField, info.LookupField, info.CaptionField, info.OrderField));
    dialog->SortOrder();
    if (!dialog.Execute())
        return;
    TStaticSet& ordered = dialog->ssReports;
    std::vector<std::pair<int, int>> orders;
    ordered.ForEachRecord([&] {
        orders.emplace_back(ordered[u"ID"_s].AsInteger(), ordered[u"ORDERBY"_s].AsInteger());
    });
    {
        const TUpdateScope update(working);
        for (const auto& [id, order] : orders) {
            if (!working.Locate(u"ID"_s, id))
                throw Exception(u"Запись с ID = %1 не найдена!"_s.arg(id));
            if (working[info.OrderField].AsInteger() == order)
                continue;
            working.Edit();
            working[info.OrderField].SetValue(order);
            working.Post();
        }
    }
    working.TryGotoBookmark(current);
}

void TZepDocsLayout::SelectFromCatalog() {
    TCurrentSetInfo& set = Kind(m_kind);
    if (ssInterfaces.IsEmpty())
        throw Exception(u"Не выбран текущий интерфейс"_s);
    TStaticSet& catalog = set.Catalog;
    const QString index = catalog.IndexFieldNames();
    const int code = ClassCode(ssInterfaces[u"Cls"_s].AsString());
    std::vector<int> used;
    set.Working.ForEachRecord([&] {
        if (!set.Ref.IsNull())
            used.push_back(set.Ref.AsInteger());
    });
    ssAvailableDocs.Close();
    auto& available = static_cast<TReportIdField&>(ssAvailableDocs[u"CLS"_s]);
    available.HoldsIds = !set.Info.CodeMask.isEmpty();
    available.SetEditMask(available.HoldsIds ? set.Info.CodeMask : set.Info.CatalogMask);
    ssAvailableDocs.Open();
    // The catalog's filter and order come back on every path.
    const auto restore = [&catalog, index] {
        catalog.SetFiltered(false);
        catalog.SetFilter({});
        catalog.SetIndexFieldNames(index);
    };
    bool chosen = false;
    QStringList codes;
    try {
        catalog.SetFilter(
            u"(Cls>= %1) and (Cls<= %2)"_s.arg(code * 10000).arg(code * 10000 + 9999));
        catalog.SetFiltered(true);
        catalog.SetIndexFieldNames(u"CLS"_s);
        catalog.ForEachRecord([&] {
            const int cls = catalog[u"CLS"_s].AsInteger();
            if (std::ranges::find(used, cls) == used.end())
                ssAvailableDocs.AppendRecord({cls, catalog[u"Name"_s].Value()});
        });
        catalog.SetFiltered(false);
        catalog.SetFilter({});
        chosen = SelectRecords(ssAvailableDocs, set.Info.DialogCaption, true, &codes);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    if (!chosen || codes.isEmpty())
        return;
    TStaticSet& working = set.Working;
    // The current row takes the first code that it accepts; the rest get rows of their own.
    qsizetype next = 0;
    for (; next < codes.size(); ++next) {
        try {
            if (!working.IsEditing())
                working.Edit();
            WriteChoice(m_kind, codes[next]);
            working.Post();
            ++next;
            break;
        } catch (...) {
            if (codes.size() == 1)
                throw;
            working.Cancel();
        }
    }
    for (; next < codes.size(); ++next) {
        working.Append();
        try {
            WriteChoice(m_kind, codes[next]);
            working.Post();
        } catch (...) {
            working.Cancel();
        }
    }
}

void TZepDocsLayout::WriteChoice(int kind, const QString& code) {
    TCurrentSetInfo& set = Kind(kind);
    const int value = code.toInt();
    if (!set.Catalog.Locate(u"CLS"_s, value))
        throw Exception(u"Код %1 не найден в справочнике"_s.arg(code));
    set.Ref.SetValue(value);
    if (set.Info.OptionsField.isEmpty())
        return;
    if (const TField* options = set.Catalog.FindField(u"Options"_s)) {
        set.Working[set.Info.OptionsField].SetValue(options->Value());
        const QScopedValueRollback loading(m_loading, true);
        set.ExpandOptions();
    }
}

Ref<IStream> TZepDocsLayout::PackKind(int kind) {
    if (kind < 0 || kind >= DetailKindCount)
        throw Exception(u"TZepDocsLayout.SaveDetail: не допустимый номер детали: %1"_s.arg(kind));
    TCurrentSetInfo& set = Kind(kind);
    const TDetailKindInfo& info = set.Info;
    TStaticSet save;
    const auto field = [&](const QString& name) {
        const TField& from = set.Working[name];
        save.AddField(name,
                      from.DataType() == TFieldType::Boolean && info.DefaultExec == 1
                          ? TFieldType::Integer
                          : from.DataType(),
                      from.Size());
    };
    for (const QString& name : {info.PageField, info.RefField, info.CaptionField, info.OrderField})
        field(name);
    if (!info.OptionsField.isEmpty())
        field(info.OptionsField);
    if (!info.ControlledField.isEmpty())
        field(info.ControlledField);
    if (info.DefaultExec != 0)
        field(u"DefaultExec"_s);
    if (info.StoresId)
        field(u"ID"_s);
    field(u"Enable"_s);
    TStaticSet& working = set.Working;
    working.CheckBrowseMode();
    // The row the user is on stays current: writing a kind follows every stored cell.
    const TBookmark current = working.Bookmark();
    const auto rescope = [&] {
        SetDetailRange(set, working, CurrentInterfaceId());
        working.TryGotoBookmark(current);
    };
    working.CancelRange();
    try {
        PumpMappedData(save, working);
    } catch (...) {
        rescope();
        throw;
    }
    rescope();
    if (!info.SortOrder.isEmpty())
        save.SetIndexFieldNames(info.SortOrder);
    return PackSection(save);
}

void TZepDocsLayout::Apply(const std::vector<int>& kinds) {
    if (!ssInterfaces.Active())
        return;
    std::vector<int> pending;
    for (const int kind : WriteOrder)
        if (std::ranges::find(kinds, kind) != kinds.end() && Kind(kind).Working.Active() &&
            Kind(kind).Working.UpdatesPending())
            pending.push_back(kind);
    if (pending.empty())
        return;
    std::vector<std::pair<int, Ref<IStream>>> sections;
    for (const int kind : pending)
        sections.emplace_back(Kind(kind).Info.Section, PackKind(kind));
    WriteSections(Store(), sections);
    for (const int kind : pending) {
        Kind(kind).Working.ApplyUpdates();
        Kind(kind).Working.CommitUpdates();
    }
}

void TZepDocsLayout::ApplyAll() {
    Apply({dkControls, dkDocuments, dkImports, dkExports, dkGenerations, dkScenarios});
}

QStringList TZepDocsLayout::InterfaceFields() {
    if (ssInterfaces.IsEmpty())
        return {};
    const QString text = ssInterfaces[u"GUID"_s].AsString().trimmed();
    const std::optional<Guid> classId = Guid::FromString(text);
    QStringList names;
    try {
        if (!classId)
            throw Exception(u"Неверный идентификатор класса: %1"_s.arg(text),
                            HResult::InvalidArgument);
        const Ref<IInterfaceObject> object = CreateObject<IInterfaceObject>(*classId);
        if (!object)
            throw Exception(u"Объект интерфейса не дает список полей"_s);
        object->SetInterface(ssInterfaces[u"Cls"_s].AsString());
        const Ref<IInterfaceFields> fields = object->Fields();
        for (int i = 0; fields && i < fields->Count(); ++i)
            names << fields->Name(i);
    } catch (const std::exception& error) {
        ShowException(error);
        return {};
    }
    std::ranges::sort(names,
                      [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
    return names;
}

} // namespace tessara::wpzepadm
