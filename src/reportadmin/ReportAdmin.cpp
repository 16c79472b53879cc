#include "reportadmin/ReportAdmin.h"

#include "framework/adapters/Adapters.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/SldUtils.h"
#include "platform/core/StringList.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/DBNavigator.h"
#include "platform/grid/GridToolButton.h"
#include "platform/grid/UpdatesButton.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "reportadmin/ConfigExport.h"
#include "reportadmin/GridSettings.h"
#include "reportadmin/InfoPageCommands.h"
#include "reportadmin/RestrictionTools.h"
#include "reportadmin/RulesDialog.h"
#include "reportadmin/ScriptTabs.h"
#include "reportadmin/TemplateCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>

namespace tessara::reportadmin {
namespace {

using namespace ReportOption;

const QStringList NavigatorHints{u"в начало"_s,      u"назад"_s,    u"вперед"_s,
                                 u"в конец"_s,       u"добавить"_s, u"удалить"_s,
                                 u"редактировать"_s, u"принять"_s,  u"отменить"_s};

struct TOptionColumn {
    int bit;
    const char16_t* name;
    const char16_t* caption;
};

const TOptionColumn OptionColumns[] = {
    {Dynamic, u"cgDinamicOptions", u"Динамика"},
    {Enabled, u"cgEnabledOptions", u"Доступен"},
    {NotAudit, u"cgNotAudit", u"Выключить аудит"},
    {PreControl, u"cgPredOptions", u"Предварительный контроль"},
    {PostControl, u"cgPostOptions", u"Пост контроль"},
    {RegControl, u"cgRegOptions", u"Контроль реестра"},
    {Required, u"cgReqOptions", u"Принудительный контроль"},
    {NotRequired, u"cgNotReqOptions", u"Принудительный контроль на снятие"},
    {Check, u"cgCheckOptions", u"Предупреждение"},
    {NotCheck, u"cgNotCheckOptions", u"Предупреждение на снятие"},
};

const QStringList ControlTypes{u"Общий контроль"_s, u"Контроль увеличения сумм"_s,
                               u"Контроль уменьшения сумм"_s, u"Логический контроль"_s};

const QStringList ScriptLists{u"ssGenData"_s, u"ssAlgorithm"_s, u"ssEvent"_s};
/// The registry folders of the script lists, by the path manager's codes.
constexpr int ScriptFolders[] = {PathCode::ScriptFolders + 1, PathCode::ScriptFolders,
                                 PathCode::ScriptFolders + 2};

/// A note as one line: its escapes are for display only.
QString NoteLine(const QString& note) {
    QString line;
    for (const QChar c : note) {
        switch (c.unicode()) {
        case u'\r':
            line += u"\\n"_s;
            break;
        case u'\n':
            break;
        case u'\\':
            line += u"\\\\"_s;
            break;
        case 0x2022:
            line += u"\\i"_s;
            break; // 0x95 in Windows-1251
        case 0xA9:
            line += u"\\c"_s;
            break;
        case 0xAE:
            line += u"\\r"_s;
            break;
        default:
            line += c;
        }
    }
    return line;
}

int Options(const TStaticSet& set) {
    return set[u"Options"_s].AsInteger();
}

} // namespace

TaxReportAdm::TaxReportAdm()
    : Automates(u"TaxReportAdm"_s), m_menu(new TMainMenu(&Form())),
      gtbAll(Make<TUpdatesButton>(u"gtbAll")), tsReports(Make<QTabBar>(u"tsReports")),
      pcDoc(Make<QStackedWidget>(u"pcDoc")), tbCaption(Make<QToolBar>(u"tbCaption")) {
    Form().setWindowTitle(u"Администрирование"_s);
    m_defaultExt = u"xlс"_s; // the last letter is Cyrillic
    m_filter = u"Файлы шаблонов (*.XLC)|*.xlc|Файлы шаблонов контроля (*.xlm)|*.xlm|"
               u"Файлы шаблонов для данных (*.sts)|*.sts|Файлы настроек полей (*.clx)|*.clx|"
               u"Все файлы (*.*)|*.*"_s;
    ssCodeFormat.setObjectName(u"ssCodeFormat"_s);
    ssCodeFormat.AddField<TIntegerField>(u"ID"_s);
    ssCodeFormat.AddField<TStringField>(u"Name"_s, 255);
    ssCodeFormat.AddField<TStringField>(u"NameForUser"_s, 255);
    BuildGrids();
    m_gridSettings = std::make_unique<TGridSettings>(*this);
    BuildPage();
    m_formSaver = new TFormSaver(&Form(), u"Software\\Tovena\\Mergeplan\\"_s + ClassId.ToString(),
                                 foSaveSplitters);
    BuildMenu();
    m_templateCommands = std::make_unique<TTemplateCommands>(*this);
    m_scriptTabs = std::make_unique<TScriptTabs>(*this);
    m_export = std::make_unique<TConfigExport>(*this);
    m_infoPages = std::make_unique<TInfoPageCommands>(*this);
    m_restrictions = std::make_unique<TRestrictionTools>(*this);
    auto* status = new TStatusBarWrapper(&Form());
    status->AddPanel({u"Число записей"_s, 100});
    status->AddPanel({u"---"_s, 100});
    status->AddPanel({{}, 50});
    SetStatusBarWrapper(status);
}

TaxReportAdm::~TaxReportAdm() = default;

TCoolGrid* TaxReportAdm::MakeGrid(QStringView name, TStaticSet& set) {
    auto* grid = Make<TCoolGrid>(name);
    grid->SetDataSet(&set);
    grid->SetOptions(DefaultGridOptions);
    grid->OnKeyMission = [this](TKeyMission mission) {
        if (mission != kmApply)
            return false;
        Apply();
        return true;
    };
    grid->OnEnter = [this, grid] {
        m_lastGrid = grid;
        m_navigator->SetGrid(grid);
    };
    grid->OnDrawRecord = [](TDrawInfo&) {};
    return grid;
}

void TaxReportAdm::AddOptionColumns(TCoolGrid& grid, const std::vector<int>& bits) {
    TStaticSet& set = static_cast<TStaticSet&>(*grid.DataSet());
    for (const TOptionColumn& option : OptionColumns) {
        if (std::ranges::find(bits, option.bit) == bits.end())
            continue;
        const QString caption = &grid == cgDetail && option.bit == Enabled
                                    ? u"Доступна"_s
                                    : QString::fromUtf16(option.caption);
        TGridColumn& column =
            grid.Columns().Add<TCheckColumn>({.name = QString::fromUtf16(option.name),
                                              .fieldName = u"Options"_s,
                                              .caption = caption,
                                              .width = 0,
                                              .visible = option.bit == Dynamic,
                                              .tag = option.bit,
                                              .hint = caption});
        const int bit = option.bit;
        column.OnGetCheckState = [&set, bit] {
            return (Options(set) & bit) ? mcsChecked : mcsUnchecked;
        };
        column.OnGetText = [&set, bit] { return (Options(set) & bit) ? u"Да"_s : u"Нет"_s; };
        column.OnSetCheckState = [&set, bit](TMultiCheckState state) {
            if (!set.IsEditing())
                set.Edit();
            set[u"Options"_s].SetValue(ChangeOption(Options(set), bit, state == mcsChecked));
        };
        column.OnCanEdit = [this, &set, bit] {
            return m_config.CanModifyCell(set, bit, bit == Enabled);
        };
    }
}

void TaxReportAdm::AddCommonColumns(TCoolGrid& grid, TStaticSet& set, bool base) {
    TGridColumn& control = grid.Columns().Add({.name = grid.objectName() + u"ControlType"_s,
                                               .fieldName = u"ControlType"_s,
                                               .width = 200,
                                               .style = ebsPickList,
                                               .pickList = ControlTypes,
                                               .tag = ReportOption::ControlType});
    control.OnGetText = [&set] {
        const TField& field = set[u"ControlType"_s];
        return field.IsNull() ? QString() : ControlTypes.value(field.AsInteger());
    };
    control.OnSetText = [&set](const QString& text) {
        const int index = int(ControlTypes.indexOf(text));
        if (index < 0 || set[u"ControlType"_s].AsInteger() == index)
            return;
        if (!set.IsEditing())
            set.Edit();
        set[u"ControlType"_s].SetValue(index);
    };
    control.OnCanEdit = [this, &set] { return m_config.CanModifyCell(set, 0, false); };
    grid.Columns().Add({.name = grid.objectName() + u"Params"_s,
                        .fieldName = u"Params"_s,
                        .width = 120,
                        .style = ebsEllipsis});
    // The reference is chosen through the ellipsis, whose "Открыть" serves system reports too.
    grid.Columns()
        .Add({.name = grid.objectName() + u"Template"_s,
              .fieldName = u"Template"_s,
              .width = 160,
              .style = ebsEllipsis,
              .readOnly = true})
        .OnCanEdit = [] { return true; };
    grid.Columns().Add({.name = grid.objectName() + u"Generation"_s,
                        .fieldName = u"Generation"_s,
                        .caption = base ? u"Cкрипт"_s : u"Скрипт"_s,
                        .width = 120,
                        .style = ebsPickList | ebsEllipsis,
                        .readOnly = true});
    TGridColumn& note = grid.Columns().Add({.name = grid.objectName() + u"Note"_s,
                                            .fieldName = u"Note"_s,
                                            .caption = u"Дополнительная информация"_s,
                                            .width = 200,
                                            .style = ebsEllipsis,
                                            .readOnly = true});
    note.OnGetText = [&set] { return NoteLine(set[u"Note"_s].AsString()); };
    note.OnGetHint = [&set] { return set[u"Note"_s].AsString(); };
    note.OnEditButtonClick = [&set, &note] {
        const std::optional<QString> text = EnterText(note.Caption(), set[u"Note"_s].AsString());
        if (!text)
            return;
        const bool editing = set.IsEditing();
        if (!editing)
            set.Edit();
        set[u"Note"_s].SetValue(*text);
        if (!editing)
            set.Post();
    };
    grid.Columns().Add({.name = grid.objectName() + u"OptionsPath"_s,
                        .fieldName = u"OptionsPath"_s,
                        .caption = u"Форматы кодов"_s,
                        .width = 120,
                        .style = ebsCheckList});
    for (TGridColumn* column : grid.Columns())
        if (!column->OnCanEdit)
            column->OnCanEdit = [this, &set, column] {
                return m_config.CanModifyCell(set, column->Tag(), false);
            };
}

void TaxReportAdm::PaintEditability(TCoolGrid& grid, TStaticSet& set) {
    for (TGridColumn* column : grid.Columns()) {
        column->OnDrawCell = [this, &grid, &set, column](TDrawInfo& info) {
            const bool editable =
                m_config.CanModifyCell(set, column->Tag(), column->Tag() == Enabled);
            info.color = grid.palette().color(editable ? QPalette::Base : QPalette::Button);
            info.textColor = Qt::black;
        };
    }
}

void TaxReportAdm::BuildGrids() {
    cgCaptions = MakeGrid(u"cgCaptions", m_config.ssCaption);
    cgCaptions->Columns().Add({.name = u"cgCaptionsName"_s,
                               .fieldName = u"Name"_s,
                               .caption = u"Наименование"_s,
                               .width = 260,
                               .sortable = true,
                               .fixed = true});
    cgCaptions->Columns().Add({.name = u"cgCaptionsCLS"_s,
                               .fieldName = u"CLS"_s,
                               .caption = u"Класс"_s,
                               .width = 80,
                               .sortable = true});
    cgDetail = MakeGrid(u"cgDetail", m_config.ssDetail);
    m_navigator = Make<TDBNavigator>(u"nvReports", cgCaptions);
    m_navigator->SetHints(NavigatorHints);
    m_navigator->SetConfirmDelete(false);
    AddOptionColumns(*cgCaptions, {Dynamic, Enabled, NotAudit, PreControl, PostControl, RegControl,
                                   Required, NotRequired, Check, NotCheck});
    AddCommonColumns(*cgCaptions, m_config.ssCaption, true);
    cgCaptions->ChangeDimensions().titleSize = 40;
    cgCaptions->SetOptions(cgCaptions->Options() | goAutoFilter);
    cgCaptions->OnGetTitleText = [this] {
        if (!m_config.ssCaption.Active() || m_config.ssCaption.IsEmpty())
            return QString();
        return u"Описание элемента: \"%1\""_s.arg(m_config.ssCaption[u"Name"_s].AsString());
    };
    cgCaptions->OnModifyQuery = [this](TModifyKind kind, bool& allow) {
        // A deletion is the deletion rule's to refuse, with its reason.
        if (kind == mkInsert || kind == mkDelete ||
            (kind == mkEdit && m_config.ssCaption.State() == TDataSetState::Insert))
            return;
        const TGridColumn* column = cgCaptions->SelectedColumn();
        allow = !column || column->CellEditable();
    };

    cgDetail->Columns().Add(
        {.name = u"cgDetailName"_s, .fieldName = u"Name"_s, .width = 240, .sortable = true});
    cgDetail->Columns().Add(
        {.name = u"cgDetailSubCLS"_s, .fieldName = u"SubCLS"_s, .width = 50, .sortable = true});
    AddOptionColumns(*cgDetail, {Dynamic, Enabled, NotAudit});
    AddCommonColumns(*cgDetail, m_config.ssDetail, false);
    PaintEditability(*cgCaptions, m_config.ssCaption);
    PaintEditability(*cgDetail, m_config.ssDetail);
    cgDetail->OnSortByColumns = [this](const QString& fields) {
        m_config.ssDetail.SetIndexFieldNames(fields.isEmpty() ? u"CLS;SubCLS"_s
                                                              : u"CLS;"_s + fields);
    };
    cgDetail->OnNotify = [this](TGridNotification code) {
        if (code == gnBeforePaste)
            m_config.BulkInsert = true;
        else if (code == gnAfterPaste)
            m_config.BulkInsert = false;
        if (code == gnRecordsDeleted || code == gnAfterPaste)
            UpdateRecordCount();
    };
    cgCaptions->OnNotify = [this](TGridNotification code) {
        if (code == gnAfterFilter)
            tbCancelFilter->setVisible(!cgCaptions->Order().FilterExpression().isEmpty());
        if (code == gnRecordsDeleted)
            UpdateRecordCount();
    };
    for (TStaticSet* set : {&m_config.ssCaption, &m_config.ssDetail}) {
        set->OnStateChange = [this] { UpdateRecordCount(); };
        set->AfterCancel = [this] { UpdateRecordCount(); };
        set->AfterOperation = [this](TOperation operation) {
            if (operation == TOperation::Refresh || operation == TOperation::Delete ||
                operation == TOperation::Post)
                UpdateRecordCount();
        };
    }
    gtbAll->Link(m_config.ssCaption);
    gtbAll->Link(m_config.ssDetail);
    gtbAll->setToolTip(u"Изменения"_s);
    gtbAll->OnApply = [this] { Apply(); };
    gtbAll->OnCancel = [this] { CancelUpdates(); };
}

void TaxReportAdm::ShowMenuArrow(QAction* action) {
    // A click runs the action and its arrow shows the entries; pressing and holding is not
    // something a user finds.
    if (auto* button = qobject_cast<QToolButton*>(tbCaption->widgetForAction(action)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

void TaxReportAdm::BuildPage() {
    tbCaption->addWidget(gtbAll);
    tbCaption->addWidget(m_navigator);
    for (const auto& [tool, name] :
         {std::pair{TGridTool::Columns, u"gtbColumns"}, std::pair{TGridTool::Rotation, u"gtbView"},
          std::pair{TGridTool::Bookmarks, u"gtbBookmarks"},
          std::pair{TGridTool::Editing, u"gtbEditing"}})
        tbCaption->addWidget(Make<TGridToolButton>(name, tool, cgCaptions));
    const auto add = [this](QStringView name, const QString& hint, const QString& icon) {
        QAction* action = tbCaption->addAction(QIcon::fromTheme(icon), hint);
        action->setObjectName(name.toString());
        action->setToolTip(hint);
        return action;
    };
    // What these do comes with the template tools; until then they stay disabled.
    add(u"tbCopy", u"Копировать"_s, u"edit-copy"_s)->setEnabled(false);
    tbSetPath = add(u"tbSetPath", u"Установить путь к шаблонам"_s, u"folder-open"_s);
    tbSetPath->setEnabled(false);
    QAction* rights = add(u"tbRights", u"Права пользователей"_s, u"im-user"_s);
    QObject::connect(rights, &QAction::triggered, rights,
                     [this] { Guard([&] { EditUserRights(); }); });
    const auto withMenu = [this](QAction* action, const QStringList& items) {
        auto* menu = new QMenu(tbCaption);
        for (const QString& item : items)
            menu->addAction(item)->setEnabled(false);
        action->setMenu(menu);
        ShowMenuArrow(action);
        return action;
    };
    withMenu(
        add(u"tbSaveConfig", u"Сохранить конфигурацию базовых отчетов"_s, u"document-export"_s),
        {u"Сохранить базовые отчеты"_s, u"Сохранить выделенные отчеты детализации"_s})
        ->setEnabled(false);
    add(u"tbMoveTemplates",
        u"Переместить шаблоны, отсутствующие в конфигурации, в отдельную папку..."_s,
        u"folder-move"_s)
        ->setEnabled(false);
    tbShowAlgorithms = add(u"tbShowAlgorithms", u"Показать алгоритмы"_s, u"code-function"_s);
    tbFindAlgorithm =
        withMenu(add(u"tbFindAlgorithm", u"Показать все шаблоны, использующие данный алгоритм"_s,
                     u"edit-find"_s),
                 {u"поиск алгоритма"_s, u"поиск секции"_s});
    tbBadRestrictions =
        add(u"tbBadRestrictions", u"Показать список недопустимых ограничений для отчетов"_s,
            u"dialog-warning"_s);
    for (QAction* action : {tbShowAlgorithms, tbFindAlgorithm, tbBadRestrictions}) {
        action->setVisible(false);
        action->setEnabled(false);
    }
    tbScriptsInfo = add(u"tbScriptsInfo", u"Информация о скриптах"_s, u"view-list-text"_s);
    tbVersionsInfo = add(u"tbVersionsInfo", u"Информация о версиях шаблонов"_s, u"view-history"_s);
    tbScriptsInfo->setEnabled(false);
    tbVersionsInfo->setEnabled(false);
    tbDynamic =
        add(u"tbDynamic", u"Изменить динамические настройки базового шаблона"_s, u"configure"_s);
    tbDynamic->setEnabled(false);
    tbDynamic->setVisible(false);

    tbCaption->addWidget(m_gridSettings->MakeButton());

    tbCancelFilter = add(u"tbCancelFilter", u"Отменить автофильтр"_s, u"view-filter"_s);
    tbCancelFilter->setVisible(false);
    QObject::connect(tbCancelFilter, &QAction::triggered, tbCaption,
                     [this] { Guard([&] { cgCaptions->Order().ClearColumnFilters(); }); });

    auto* tbDetail = Make<QToolBar>(u"tbDetail");
    QAction* newDetail =
        tbDetail->addAction(QIcon::fromTheme(u"document-new"_s),
                            u"Создать новый пользовательский шаблон (детализация)"_s);
    newDetail->setObjectName(u"tbNewDetail"_s);
    newDetail->setEnabled(false);

    auto* detailPanel = Column{tbDetail, LayoutItem(cgDetail).Grow()}.Tight().ToWidget();
    auto* spReports = Make<QSplitter>(u"spReports", Qt::Vertical);
    Split(spReports, {LayoutItem(cgCaptions).Grow(), detailPanel});
    spReports->setSizes({400, 200});
    pcDoc->addWidget(Column{tbCaption, LayoutItem(spReports).Grow()}.Tight().ToWidget());

    for (const QString& name : ScriptLists) {
        auto& list = *m_scriptLists.emplace_back(std::make_unique<TStaticSet>());
        list.setObjectName(name);
        list.AddField<TIntegerField>(u"id"_s).SetVisible(false);
        list.AddField<TStringField>(u"Name"_s, 100).SetDisplayLabel(u"Наименование"_s);
        auto* grid = Make<TCoolGrid>(u"cg"_s + name.mid(2));
        grid->SetDataSet(&list);
        grid->SetReadOnly(true);
        grid->Columns().Add({.fieldName = u"Name"_s, .width = 300, .sortable = true});
        pcDoc->addWidget(grid);
    }
    for (const QString& caption :
         {PluralCaption(m_itemName), u"Скрипты"_s, u"Алгоритмы"_s, u"События"_s})
        tsReports->addTab(caption);
    tsReports->setShape(QTabBar::RoundedSouth);
    QObject::connect(tsReports, &QTabBar::currentChanged, tsReports,
                     [this](int index) { TabChanging(index); });
    Column{LayoutItem(pcDoc).Grow(), tsReports}.Tight().AttachTo(&Form());
}

void TaxReportAdm::BuildMenu() {
    TMenuItem* settings = m_menu->Add(u"&Настройки"_s, 1);
    miSetPath = settings->Add(u"Установить путь к шаблонам..."_s, 2);
    miSetPath->setEnabled(false);
    miRights = settings->Add(u"Права пользователей"_s, 3);
    QObject::connect(miRights, &QAction::triggered, miRights,
                     [this] { Guard([&] { EditUserRights(); }); });
    miAlgorithmLimits = settings->Add(u"Ограничения алгоритмов..."_s, 4);
    miAlgorithmLimits->setObjectName(u"miAlgorithmLimits"_s);
    miAlgorithmLimits->setEnabled(false);
    SetMainMenu(m_menu);
}

IPathManager& TaxReportAdm::Paths() {
    if (!m_paths)
        throw Exception(u"Не могу получить \"IPathManager\""_s);
    return *m_paths;
}

void TaxReportAdm::Init(const Variant& params) {
    TDecoratedProjectSection::Init(params);
    m_paths = As<IPathManager>(Project());
    if (!m_paths)
        throw Exception(u"Объект не поддерживает интерфейс \"IPathManager\""_s);
    m_switchingTab = true;
    tsReports->setCurrentIndex(0);
    m_switchingTab = false;
    m_shownTab = 0;
    pcDoc->setCurrentIndex(0);
    m_registryRoot = m_paths->GetPath(PathCode::RegistryRoot);
    const QString dynamic = m_paths->GetPath(PathCode::DynamicSettings);
    bool number = false;
    m_dynamicValue = dynamic.isEmpty() ? -1 : dynamic.toInt(&number);
    if (!number)
        m_dynamicValue = -1;
    tbDynamic->setVisible(!dynamic.isEmpty());
    m_formSaver->Load();
    if (!m_itemNameSet)
        m_gridSettings->LoadAllGridDefaults();
    UpdateRecordCount();
}

bool TaxReportAdm::CloseQuery() {
    return gtbAll->AskToApply();
}

void TaxReportAdm::Done(const Variant& params) {
    m_formSaver->Save();
    TDecoratedProjectSection::Done(params);
    m_paths = nullptr;
    m_layoutClient = nullptr;
}

void TaxReportAdm::Activate(const Variant& params) {
    const bool maker = AppFlag(1);
    if (maker != m_makerMode) {
        m_makerMode = maker;
        m_config.SetUserMask(maker ? MakerUserMask : DefaultUserMask);
        for (QAction* action : {tbShowAlgorithms, tbFindAlgorithm, tbBadRestrictions})
            action->setVisible(maker);
        miAlgorithmLimits->setEnabled(maker);
        PublishMainMenu(false);
        cgCaptions->Invalidate();
    }
    TDecoratedProjectSection::Activate(params);
}

Variant TaxReportAdm::DoPrimary(const Variant& params) {
    TDecoratedProjectSection::DoPrimary(params);
    QString root = Paths().GetPath(PathCode::TemplateRoot).replace(u'/', u'\\');
    if (root.endsWith(u'\\'))
        root.chop(1);
    m_templateRoot = root;
    m_scriptTabs->ForgetDynamic();
    PublishMainMenu(false);
    try {
        const Ref<IDispProgress> progress =
            As<IDispProgress>(Paths().GetObject(PathObject::Progress));
        if (progress)
            progress->Start(u"Загрузка конфигурации"_s);
        try {
            m_config.Load(Paths(), [&](int position, int total) {
                if (progress && total > 0)
                    progress->SetPercent(int(qint64(position) * 100 / total));
            });
        } catch (...) {
            if (progress)
                progress->End();
            throw;
        }
        if (progress)
            progress->End();
        m_config.Build();
        m_config.ssReports.Close();
        // The script lists of the registry.
        const Ref<IRegistryKey> key = RegistryKey();
        for (size_t i = 0; i < m_scriptLists.size(); ++i) {
            const QString folder = Paths().GetPath(ScriptFolders[i]);
            const Ref<IRegistryNode> node =
                key && !folder.isEmpty() ? key->OpenNode(folder) : Ref<IRegistryNode>();
            m_scriptTabs->Load(*m_scriptLists[i], node.Get());
        }
        ssCodeFormat.Close();
        ssCodeFormat.Open();
        LoadRegistryStaticSet(key.Get(), u"%root%\\Объекты\\Настройки"_s, u"СписокФорматов"_s,
                              ssCodeFormat);
    } catch (...) {
        m_config.Close();
        for (const auto& list : m_scriptLists)
            list->Close();
        ssCodeFormat.Close();
        UpdateRecordCount();
        throw;
    }
    m_infoPages->Loaded();
    UpdateRecordCount();
    return true;
}

QString TaxReportAdm::TemplatePath(const QString& reference) const {
    return LocatePath(NativePath(reference), NativePath(m_templateRoot));
}

QString TaxReportAdm::ChooseTemplateFile(const QString& reference, int filterIndex) {
    const QString start = reference.isEmpty() ? QString() : TemplatePath(reference);
    TFileDialog dialog{.title = u"Выберите файл шаблона"_s,
                       .filter = m_filter,
                       .defaultExt = m_defaultExt,
                       .fileName = start,
                       .initialDir = start.isEmpty() ? NativePath(m_templateRoot)
                                                     : QFileInfo(start).absolutePath(),
                       .filterIndex = filterIndex > 0 ? filterIndex : std::max(m_filterIndex, 1)};
    const QString chosen = dialog.Open();
    if (!chosen.isEmpty())
        m_filterIndex = dialog.filterIndex;
    return chosen;
}

void TaxReportAdm::EditUserRights() {
    if (!m_rules)
        m_rules = std::make_unique<TFormRules>();
    QString rules = Paths().GetPath(PathCode::UserRights);
    if (m_rules->EditRules(rules, u"Администратор,\"Опытный пользователь\",Пользователь"_s))
        Paths().SetPath(PathCode::UserRights, rules);
}

QString TaxReportAdm::RecordCountText() const {
    const TStaticSet& set = m_config.ssCaption;
    return set.Active() ? QString::number(set.RecordCount()) : u"---"_s;
}

void TaxReportAdm::UpdateRecordCount() {
    TStatusBarWrapper* status = StatusBarWrapper();
    if (!status || status->Panels().size() < 2)
        return;
    const QString text = RecordCountText();
    if (status->Panels()[1].text == text)
        return;
    status->Panels()[1].text = text;
    UpdateStatusBar(false);
}

void TaxReportAdm::Apply() {
    TStaticSet& caption = m_config.ssCaption;
    if (!caption.Active())
        return;
    const Variant code = caption.IsEmpty() ? Variant() : caption[u"CLS"_s].Value();
    const int row = caption.IsEmpty() ? -1 : caption.RowIndex() - cgCaptions->TopRow();
    const TIdPairs pairs = m_config.Apply(Paths());
    if (code.HasValue() && caption.Locate(u"CLS"_s, code)) {
        if (row >= 0)
            cgCaptions->SetTopRow(std::max(0, caption.RowIndex() - row));
    }
    UpdateRecordCount();
    SendPairs(PairsVariant(pairs));
}

Variant TaxReportAdm::PairsVariant(const TIdPairs& pairs) {
    if (pairs.empty())
        return Variant::Null();
    // Bounds [0..1, 0..n-1]: column i holds a change, its old identifier in row 0, its new one
    // in row 1; the first index changes fastest.
    std::vector<Variant> items;
    for (const auto& [from, to] : pairs) {
        items.emplace_back(from);
        items.emplace_back(to);
    }
    return Variant::Array(std::move(items), {{0, 2}, {0, int(pairs.size())}});
}

void TaxReportAdm::SendPairs(const Variant& pairs) {
    if (m_layoutClient)
        m_layoutClient->LayoutUpdate(pairs);
}

void TaxReportAdm::CancelUpdates() {
    m_config.Cancel();
    UpdateRecordCount();
}

void TaxReportAdm::TabChanging(int index) {
    if (m_switchingTab)
        return;
    if (m_shownTab == 0 && index != 0 && m_config.UpdatesPending()) {
        const Button answer =
            MessageView(u"Есть несохраненные описания документов. Сохранить?"_s, u"Подтверждение"_s,
                        MsgType::Confirmation, Button::Yes | Button::No);
        const bool done = Guard([&] {
            if (answer == Button::Yes)
                Apply();
            else
                CancelUpdates();
        });
        if (!done) {
            m_switchingTab = true;
            tsReports->setCurrentIndex(0);
            m_switchingTab = false;
            return;
        }
    }
    m_shownTab = index;
    pcDoc->setCurrentIndex(index);
    if (index == 0)
        cgCaptions->Invalidate();
}

TCoolGrid* TaxReportAdm::ActiveGrid() const {
    return m_lastGrid == cgDetail && cgDetail->Focused() ? cgDetail : cgCaptions;
}

// The host's registry

Ref<IRegistryKey> TaxReportAdm::RegistryKey() {
    const Ref<IRegistry> registry = As<IRegistry>(Project());
    return registry ? registry->Key() : nullptr;
}

Ref<IRegistryNode> TaxReportAdm::OpenNode(const QString& path) {
    const Ref<IRegistryKey> key = RegistryKey();
    return key ? key->OpenNode(path) : nullptr;
}

// IReportAdm

namespace {

QStringList CommaItems(const QString& text) {
    QStringList items;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

void HideColumn(TGridColumn& column) {
    column.SetVisible(false);
    column.SetOption(coHidden, true);
}

} // namespace

void TaxReportAdm::HideFields(const QString& fields) {
    const QStringList names = CommaItems(fields);
    for (TCoolGrid* grid : {cgCaptions, cgDetail})
        for (TGridColumn* column : grid->Columns())
            if (names.contains(column->FieldName(), Qt::CaseInsensitive))
                HideColumn(*column);
}

void TaxReportAdm::HideColumns(const QString& columns) {
    const QStringList names = CommaItems(columns);
    for (TCoolGrid* grid : {cgCaptions, cgDetail})
        for (TGridColumn* column : grid->Columns())
            if (names.contains(column->objectName(), Qt::CaseInsensitive))
                HideColumn(*column);
}

void TaxReportAdm::SetOptions(int options) {
    for (TCoolGrid* grid : {cgCaptions, cgDetail}) {
        const QList<TGridColumn*> columns(grid->Columns().begin(), grid->Columns().end());
        for (auto column = columns.rbegin(); column != columns.rend(); ++column) {
            const int tag = (*column)->Tag();
            if (tag == 0)
                continue;
            if (options & tag) {
                (*column)->SetVisible(true);
                (*column)->SetOption(coHidden, false);
            } else {
                delete *column;
            }
        }
    }
}

void TaxReportAdm::SetItemName(const QString& name) {
    m_itemName = name.trimmed().isEmpty() ? u"отчет"_s : name.trimmed();
    m_itemNameSet = true;
    tsReports->setTabText(0, PluralCaption(m_itemName));
    m_gridSettings->LoadAllGridDefaults();
}

void TaxReportAdm::SetCLSMask(const QString& mask, const QString& user) {
    m_config.SetCodeMask(mask);
    m_templateCommands->DropNewElementDialog();
    if (!AppFlag(1))
        m_config.SetUserMask(user);
}

void TaxReportAdm::SetPathButtonVisibility(bool visible) {
    tbSetPath->setVisible(visible);
}

Ref<IDispatch> TaxReportAdm::GetCaptionStaticSet() {
    TStaticSet& set = ActiveGrid() == cgDetail ? m_config.ssDetail : m_config.ssCaption;
    return As<IDispatch>(GetDataSetAdapter(Ref<IUnknown>(static_cast<IReportAdm*>(this)), &set));
}

Ref<IDispatch> TaxReportAdm::GetCaptionCoolGrid() {
    return AdapterAs<IDispatch>(ActiveGrid(), Ref<IUnknown>(static_cast<IReportAdm*>(this)));
}

Ref<IDispatch> TaxReportAdm::GetDetailStaticSet(int) {
    return As<IDispatch>(
        GetDataSetAdapter(Ref<IUnknown>(static_cast<IReportAdm*>(this)), &m_config.ssDetail));
}

Ref<IDispatch> TaxReportAdm::GetDetailCoolGrid(int) {
    return AdapterAs<IDispatch>(cgDetail, Ref<IUnknown>(static_cast<IReportAdm*>(this)));
}

} // namespace tessara::reportadmin
