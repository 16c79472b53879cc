#include "editors/guardedit/ControlTmpEditor.h"

#include "platform/grid/CoolGrid.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ulx/QuickCPU.h"
#include "templates/CustomContainer.h"
#include "templates/PageOptions.h"
#include "templates/Preview.h"
#include "templates/StubMatrix.h"

#include <QAction>
#include <QToolBar>

namespace tessara::guardedit {
namespace {

const QString ClearFilter = u"Очистить"_s;
const QStringList PreControlFilters = {u"Все записи"_s, u"Введенные"_s, u"Ошибочные"_s};
const QStringList Groupings = {u"Не группировать"_s, u"Группировать"_s, u"Переносить суммы"_s,
                               u"Отключить стандартный контроль (с группировкой) "_s,
                               u"Отключить стандартный контроль (без группировки)"_s};
const QString FilterScriptCaption = u"Скрипт фильтрации проверяемого множества"_s;
const QString FilterScriptBody =
    u"  //да - запись остается в проверяемом множестве, нет - запись исключается\r\n"
    u"  Значение.КакЦелое := да;"_s;

} // namespace

TControlTemplate& TControlTmpEditor::ControlPage() const {
    return dynamic_cast<TControlTemplate&>(*Page());
}

Qt::WindowFlags TControlTmpEditor::WindowButtons() const {
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
}

QString TControlTmpEditor::ItemHint(const TProperty& item) const {
    if (Page() && item.Tab() == u"ControlFilterScript")
        return ControlPage().ControlFilterScript;
    return TCustomPageEditor::ItemHint(item);
}

void TControlTmpEditor::FormCreate() {
    TCustomPageEditor::FormCreate();
    templates::TPageOptions& options = PageOptions();
    m_controlLevel = options.Item(u"ControlLevel"_s);
    m_checkId = options.Item(u"CheckID"_s);
    m_deleteFilter = options.Item(u"DelFilter"_s);
    m_controlFilter = options.Item(u"ControlFilter"_s);
    m_captionFilter = options.Item(u"CaptionFilter"_s);
    ColumnControl()->InitProperties(enmXLM);
    ColumnControl()->SetEnabledMainTabs(Variant::Array({0, 1, 3, 2, 4, 5, 6}));
    templates::TStubMatrix& stub = Stub();
    // Of the matrix bar, a control page keeps the hidden-columns switch and the grid's rotation.
    for (const QStringView name :
         {u"tbPaste", u"tbCopy", u"tbAdd", u"tbDelete", u"tbUp", u"tbDown", u"tbEditInExcel"}) {
        if (QAction* action = stub.Widget()->findChild<QAction*>(name.toString()))
            action->setVisible(false);
    }
    stub.Grid().Columns()[0].SetVisible(false);
    stub.Grid().OnModifyQuery = [](TModifyKind, bool& allow) { allow = false; };
}

void TControlTmpEditor::BuildOptions() {
    TObjectInspector& inspector = Options();
    templates::TPageOptions& options = PageOptions();
    auto text = [&](const QString& caption, const QString& tab) -> TProperty& {
        return inspector.Add({.name = caption, .tab = tab});
    };
    auto check = [&](const QString& caption, const QString& tab, const QString& on,
                     const QString& off) -> TProperty& {
        TProperty& item =
            inspector.Add({.name = caption, .tab = tab, .style = ebsCheck, .readOnly = true});
        item.OnGetValue = [&item, on, off] { return item.Checked() ? on : off; };
        return item;
    };

    TProperty& controlFilter = inspector.Add({.name = u"Фильтр проверяемого множества"_s,
                                              .tab = u"ControlFilter"_s,
                                              .style = ebsPickList,
                                              .pickList = {ClearFilter}});
    controlFilter.OnCloseUpList = [&controlFilter](const QStringList& items, int index) {
        if (items.value(index) == ClearFilter)
            controlFilter.SetValue({});
        return true;
    };
    controlFilter.OnSetValue = [this, &controlFilter](const QString& value) {
        controlFilter.SetValue(value == ClearFilter ? QString() : value);
        ControlPage().ControlFilter = controlFilter.Value();
        SetModified(true);
    };

    TProperty& script = inspector.Add({.name = FilterScriptCaption,
                                       .tab = u"ControlFilterScript"_s,
                                       .style = ebsEllipsis,
                                       .readOnly = true});
    script.OnGetValue = [this] {
        return Page() ? SplitLines(ControlPage().ControlFilterScript).join(u"\\n"_s) : QString();
    };
    script.OnEditButtonClick = [this] { EditFilterScript(); };

    TProperty& deleteFilter =
        text(u"Фильтр исходного множества перед удалением пересечений"_s, u"DelFilter"_s);
    deleteFilter.OnSetValue = [this, &deleteFilter](const QString& value) {
        deleteFilter.SetValue(value);
        ControlPage().DeleteFilter = value;
    };
    TProperty& filter = text(u"Фильтр исходного множества после группировки"_s, u"Filter"_s);
    filter.OnSetValue = [this, &filter](const QString& value) {
        filter.SetValue(value);
        Page()->SetFilter(value);
        SetModified(true);
    };
    text(u"Фильтр для заголовка"_s, u"CaptionFilter"_s);

    TProperty& rows = inspector.Add({.name = u"Фильтр на форме предконтроля"_s,
                                     .tab = u"PreControlFormFilter"_s,
                                     .style = ebsPickList,
                                     .pickList = PreControlFilters,
                                     .readOnly = true});
    rows.OnGetValue = [this] {
        return Page() ? PreControlFilters.value(ControlPage().ShowRows) : QString();
    };
    rows.OnCloseUpList = [this](const QStringList&, int index) {
        ControlPage().ShowRows = index;
        return true;
    };

    TProperty& grouping = inspector.Add({.name = u"Группировать данные проверяемого множества"_s,
                                         .tab = u"GroupControlDataSet"_s,
                                         .style = ebsPickList,
                                         .pickList = Groupings,
                                         .readOnly = true});
    grouping.OnGetValue = [this] {
        if (!Page())
            return QString();
        const int value = ControlPage().GroupControlDataSet;
        return value == templates::ControlGrouping::NoStandardUngrouped ? Groupings.last()
                                                                        : Groupings.value(value);
    };
    grouping.OnCloseUpList = [this, &inspector](const QStringList&, int index) {
        ControlPage().GroupControlDataSet =
            index > templates::ControlGrouping::NoStandardGrouped
                ? int(templates::ControlGrouping::NoStandardUngrouped)
                : index;
        inspector.RefreshProps();
        SetModified(true);
        return true;
    };

    options.AddItem(u"Project"_s);
    check(u"Уровень контроля"_s, u"ControlLevel"_s, u"Расширенный"_s, u"Стандартный"_s);
    check(u"Проверять уникальность ID"_s, u"CheckID"_s, u"Да"_s, u"Нет"_s);
    TProperty& newRecords = check(u"Запретить вставлять новые записи"_s, u"DisableNewRecords"_s,
                                  u"Запретить"_s, u"Разрешить"_s);
    newRecords.OnGetCheckState = [this] {
        return CheckStateOf(Page() && ControlPage().DisableNewRecords);
    };
    newRecords.OnSetCheckState = [this](TMultiCheckState state) {
        ControlPage().DisableNewRecords = state == mcsChecked;
    };
    options.AddItem(u"Script"_s);
    options.AddItem(u"SortBeforeGroup"_s);

    TProperty& caption = inspector.Add(
        {.name = u"Поля заголовка"_s, .tab = u"Caption"_s, .style = ebsEllipsis, .readOnly = true});
    caption.OnGetValue = [this] {
        QStringList names;
        if (Page()) {
            for (const Ref<IColumnInfoX>& column : ControlPage().CaptionColumns->Items())
                names.append(column->Name());
        }
        return ToCommaText(names);
    };
    caption.OnEditButtonClick = [this] { EditCaptionColumns(); };
    options.AddItem(u"DisplayNulls"_s);
    options.AddItem(u"InheritanceMode"_s);
}

void TControlTmpEditor::SetModified(bool value) {
    // Only a change reaches the main window: loading or storing a page must not clear the mark
    // of the whole template, which the main window clears itself after opening and saving.
    TCustomPageEditor::SetModified(value);
}

QString TControlTmpEditor::StubCellGetText(int column) {
    try {
        const Ref table = Page()->Table();
        if (column < 0 || column >= table->Count())
            return {};
        const Ref info = table->Item(column);
        if (info->ValueType() != ColumnValueType::Integer)
            return TCustomPageEditor::StubCellGetText(column);
        return info->HighDigit() > 0 ? QString(info->HighDigit(), u'0') : u" "_s;
    } catch (const std::exception&) {
        return {};
    }
}

void TControlTmpEditor::UpdateExcelViewState() {
    const TControlTemplate& page = ControlPage();
    ColumnControl()->SetInformation(page.Info);
    if (m_controlLevel)
        m_controlLevel->SetChecked(page.ControlLevel);
    if (m_checkId)
        m_checkId->SetChecked(page.CheckID);
    if (m_controlFilter)
        m_controlFilter->SetValue(page.ControlFilter);
    if (m_deleteFilter)
        m_deleteFilter->SetValue(page.DeleteFilter);
    if (m_captionFilter)
        m_captionFilter->SetValue(page.CaptionFilter);
}

void TControlTmpEditor::StoreExcelView() {
    TCustomPageEditor::StoreExcelView();
    TControlTemplate& page = ControlPage();
    page.Info = ColumnControl()->Information();
    if (m_controlLevel)
        page.ControlLevel = m_controlLevel->Checked();
    // The tick of "Проверять уникальность ID" is the user's too, and goes into the file.
    if (m_checkId)
        page.CheckID = m_checkId->Checked();
    page.IndicatorSize = StubGrid().Dimensions().indicatorSize;
    page.TitleHeight = StubGrid().Dimensions().titleSize;
    if (m_controlFilter)
        page.ControlFilter = m_controlFilter->Value();
    if (m_deleteFilter)
        page.DeleteFilter = m_deleteFilter->Value();
    if (m_captionFilter)
        page.CaptionFilter = m_captionFilter->Value();
}

void TControlTmpEditor::EditFilterScript() {
    TControlTemplate& page = ControlPage();
    QString script = page.ControlFilterScript;
    if (script.trimmed().isEmpty())
        script = ulx::BuildUlxCode({}, {}, FilterScriptBody);
    script = SplitLines(script).join(u"\r\n"_s);
    if (!ColumnControl()->EnterScript(FilterScriptCaption, script, 1))
        return;
    page.ControlFilterScript = script;
    Options().RefreshProps();
    SetModified(true);
}

void TControlTmpEditor::EditCaptionColumns() {
    // Confirmed caption fields are part of the page and must reach the file.
    if (!ColumnControl()->EditTableInfo(ControlPage().CaptionColumns, {}, enmKitC))
        return;
    Options().RefreshProps();
    SetModified(true);
}

void TControlTmpEditor::Preview() {
    ColumnControl()->ApplyUpdates();
    const Ref copy = Page()->Table()->Clone();
    copy->SetProperty(u"TitleHeight"_s, StubGrid().Dimensions().titleSize);
    templates::TStubMatrix& stub = Stub();
    for (int i = 0; i < copy->Count() && i < stub.ColumnCount(); ++i)
        copy->Item(i)->SetWidth(stub.GetColumn(i)->Width());
    templates::ShowTablePreview(copy);
}

} // namespace tessara::guardedit
