#include "plugins/tuneedit/TuneEditor.h"

#include "platform/core/Errors.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBMemo.h"
#include "platform/grid/DBNavigator.h"
#include "platform/grid/UpdatesButton.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

namespace tessara::tuneedit {
namespace {

const QStringList NavigatorHints{
    u"Первая запись"_s,    u"Предыдущая запись"_s, u"Следующая запись"_s,
    u"Последняя запись"_s, u"Добавить"_s,          u"Удалить"_s,
    u"Редактировать"_s,    u"Сохранить запись"_s,  u"Отмена"_s};

QStringList Names(const TStaticSet& set) {
    QStringList names;
    set.ForEachRecord([&] { names << set[u"Name"_s].AsString(); });
    names.removeDuplicates();
    return names;
}

QStringList TypeNames() {
    QStringList names;
    for (const QStringView name : ObjectTypeNames)
        names << name.toString();
    return names;
}

} // namespace

TTuneEditor::TTuneEditor()
    : TDecoratedProjectSection(u"TTuneEditor"_s), m_buttons(new TButtonList(&Form())),
      m_updates(Make<TUpdatesButton>(u"btUpdates")),
      pnNotLoaded(Make<QLabel>(u"pnNotLoaded", u"Конфигурация не загружена...."_s)),
      pcMain(Make<QTabWidget>(u"pcMain")) {
    m_config.OnConfirm = [](const QString& question) {
        return MessageView(question, u"Внимание"_s, MsgType::Warning, Button::Yes | Button::No,
                           Button::No) == Button::Yes;
    };
    for (TStaticSet* set : m_config.Tables())
        m_updates->Link(*set);
    m_updates->OnApply = [this] { Apply(); };
    m_buttons->AddSeparator();
    m_updates->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_buttons->AddWidget(m_updates);

    pnNotLoaded->setAlignment(Qt::AlignCenter);
    pcMain->addTab(BuildWorkPlacesTab(), u"Рабочие места"_s);
    pcMain->addTab(BuildObjectsTab(), u"Объекты и раскладки страниц"_s);
    pcMain->hide();
    Column{LayoutItem(pnNotLoaded).Grow(), LayoutItem(pcMain).Grow()}.Tight().AttachTo(&Form());
    SetToolButtonList(m_buttons);
}

TTuneEditor::~TTuneEditor() = default;

TCoolGrid* TTuneEditor::MakeGrid(QStringView name, TStaticSet& set) {
    auto* grid = Make<TCoolGrid>(name);
    grid->SetDataSet(&set);
    grid->SetOptions(DefaultGridOptions | goStretchLast);
    grid->OnKeyMission = [this](TKeyMission mission) {
        if (mission == kmApply)
            m_updates->ApplyUpdates();
        else if (mission == kmCancel)
            m_updates->CancelUpdates();
        else
            return false;
        return true;
    };
    return grid;
}

QWidget* TTuneEditor::WithNavigator(QStringView name, TCoolGrid* grid) {
    auto* navigator = Make<TDBNavigator>(name, grid);
    navigator->SetHints(NavigatorHints);
    return Column{navigator, LayoutItem(grid).Grow()}.Tight().ToWidget();
}

TGridColumn& TTuneEditor::AddLookupColumn(TCoolGrid& grid, const QString& field,
                                          const QString& keyField, TDataSource& source) {
    TGridColumn& column =
        grid.Columns().Add({.fieldName = field, .width = 200, .style = ebsPickList});
    auto& set = static_cast<TStaticSet&>(*grid.DataSet());
    auto& names = static_cast<TStaticSet&>(*source.DataSet());
    column.OnSetText = [&set, &names, keyField](const QString& text) {
        const Variant id = names.Lookup(u"Name"_s, text, u"ID"_s);
        if (!set.IsEditing())
            set.Edit();
        set[keyField].SetValue(id);
    };
    // The list offers what the looked-up table holds now.
    TDataLink& link = m_lookupLinks.emplace_back();
    link.OnReset = link.OnDataChanged = [&column, &names] { column.SetPickList(Names(names)); };
    link.SetDataSource(&source);
    column.SetPickList(Names(names));
    return column;
}

QWidget* TTuneEditor::BuildWorkPlacesTab() {
    cgWorkPlaces = MakeGrid(u"cgWorkPlaces", m_config.ssWorkPlaces);
    // Wide enough for a workplace name such as "Планово-экономический отдел".
    cgWorkPlaces->Columns().Add({.fieldName = u"Name"_s, .width = 215});
    cgWorkPlaces->Columns().Add({.fieldName = u"OrderNum"_s, .width = 55});

    cgPages = MakeGrid(u"cgPages", m_config.ssPages);
    cgPages->Columns().Add({.fieldName = u"Name"_s, .width = 170});
    AddLookupColumn(*cgPages, u"MapName"_s, u"MapID"_s, m_config.dsPlaces).SetWidth(150);
    cgPages->Columns().Add<TCheckColumn>({.fieldName = u"OnlyAdmin"_s, .width = 190});
    cgPages->Columns().Add({.fieldName = u"OrderNum"_s, .width = 50});

    cgEntry = MakeGrid(u"cgEntry", m_config.ssEntry);
    BuildEntryColumns();

    auto* spPages = Make<QSplitter>(u"spPages", Qt::Vertical);
    Split(spPages, {WithNavigator(u"nvPages", cgPages), WithNavigator(u"nvEntry", cgEntry)});
    auto* spWorkPlaces = Make<QSplitter>(u"spWorkPlaces", Qt::Horizontal);
    Split(spWorkPlaces, {cgWorkPlaces, LayoutItem(spPages).Grow()});
    spWorkPlaces->setSizes({295, 505});
    return spWorkPlaces;
}

void TTuneEditor::BuildEntryColumns() {
    TGridColumn& position = cgEntry->Columns().Add({.fieldName = u"Position"_s, .width = 90});
    position.OnGetText = [this] {
        return PositionText(m_config.EntryObjectType(), m_config.ssEntry[u"Position"_s].Value());
    };
    position.OnCanEdit = [this] {
        const Variant type = m_config.EntryObjectType();
        return type.HasValue() && IsPlaced(type.ToInt());
    };
    AddLookupColumn(*cgEntry, u"ObjectName"_s, u"ObjectID"_s, m_config.dsObjects);
    cgEntry->Columns().Add({.fieldName = u"ReportName"_s, .width = 200});
}

QWidget* TTuneEditor::BuildObjectsTab() {
    cgObjects = MakeGrid(u"cgObjects", m_config.ssObjects);
    cgObjects->Columns().Add({.fieldName = u"Name"_s, .width = 180});
    cgObjects->Columns().Add(
        {.fieldName = u"Type"_s, .width = 90, .style = ebsPickList, .pickList = TypeNames()});
    cgObjects->Columns().Add({.fieldName = u"Guid"_s, .width = 290});
    cgObjects->Columns().Add({.fieldName = u"Cls"_s, .width = 60});
    cgObjects->Columns().Add({.fieldName = u"Param"_s, .width = 120});
    cgObjects->Columns().Add({.fieldName = u"SharedParam"_s, .width = 160});

    cgAuto = MakeGrid(u"cgAuto", m_config.ssAuto);
    cgAuto->Columns().Add({.fieldName = u"Comment"_s, .width = 200});
    cgAuto->Columns().Add({.fieldName = u"Class"_s, .width = 280});
    cgAuto->Columns().Add({.fieldName = u"IID"_s, .width = 280});
    cgAuto->Columns().Add({.fieldName = u"Alias"_s, .width = 120});
    cgAuto->Columns().Add({.fieldName = u"Primary"_s,
                           .width = 80,
                           .style = ebsPickList,
                           .pickList = {u"Да"_s, u"Нет"_s}});

    cgPlaces = MakeGrid(u"cgPlaces", m_config.ssPlaces);
    cgPlaces->Columns().Add({.fieldName = u"Name"_s, .width = 250});
    auto* mmDefinition = Make<TDBMemo>(u"mmDefinition");
    mmDefinition->SetDataSource(&m_config.dsPlaces);
    mmDefinition->SetFieldName(u"Definition"_s);
    auto* spPlaces = Make<QSplitter>(u"spPlaces", Qt::Vertical);
    Split(spPlaces, {WithNavigator(u"nvPlaces", cgPlaces), mmDefinition});

    auto* pcObjects = Make<QTabWidget>(u"pcObjects");
    pcObjects->addTab(WithNavigator(u"nvObjects", cgObjects), u"Объекты"_s);
    pcObjects->addTab(WithNavigator(u"nvAuto", cgAuto), u"Автозагрузка"_s);
    pcObjects->addTab(spPlaces, u"Раскладки страниц"_s);
    return pcObjects;
}

IConfigStore& TTuneEditor::Store() {
    if (!m_store)
        m_store = Require<IConfigStore>(Project());
    return *m_store;
}

Variant TTuneEditor::DoPrimary(const Variant& params) {
    TDecoratedProjectSection::DoPrimary(params);
    // Loading again drops whatever has not been applied: the user decides, and No keeps it.
    if (m_updates->UpdatesPending() &&
        MessageView(u"Изменения не применены. Загрузить конфигурацию заново без них?"_s,
                    u"Внимание"_s, MsgType::Warning, Button::Yes | Button::No,
                    Button::No) != Button::Yes)
        return true;
    m_config.LoadData(Store());
    pnNotLoaded->hide();
    pcMain->show();
    return true;
}

bool TTuneEditor::CloseQuery() {
    return m_updates->AskToApply();
}

void TTuneEditor::Done(const Variant& params) {
    TDecoratedProjectSection::Done(params);
    m_store = nullptr;
}

void TTuneEditor::Apply() {
    // The button has posted every pending edit by now; a post that failed stopped it.
    TStaticSet* kept[] = {&m_config.ssWorkPlaces, &m_config.ssPages, &m_config.ssEntry};
    std::vector<TBookmark> bookmarks;
    for (const TStaticSet* set : kept)
        bookmarks.push_back(set->Bookmark());
    const auto restore = [&] {
        for (size_t i = 0; i < std::size(kept); ++i)
            kept[i]->TryGotoBookmark(bookmarks[i]);
    };
    try {
        m_config.Apply(Store());
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace tessara::tuneedit
