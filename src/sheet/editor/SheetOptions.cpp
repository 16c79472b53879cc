#include "sheet/editor/SheetOptions.h"

#include "columnedit/model/FormulaRefs.h"
#include "platform/core/Convert.h"
#include "platform/core/Text.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Dialogs.h"
#include "sheet/editor/SheetCommands.h"
#include "sheet/editor/SheetTmpEditor.h"
#include "sheet/model/F1Tools.h"
#include "sheet/model/XLSTemplate.h"
#include "templates/PageOptions.h"

namespace tessara::sheet {
namespace {

using templates::TCustomTemplate;

constexpr int BeltRowsLimit = 65535;

const QStringList ScaleItems = {u"на одной странице"_s, u"на двух  страницах"_s,
                                u"на трех  страницах"_s, u"на четырех страницах"_s,
                                u"на ? страницах"_s};
const QStringList DupItems = {u"Учитывать значения во всех колонках"_s,
                              u"Учитывать значения только в объединяемых колонках"_s,
                              u"Учитывать значения только в главной колонке"_s};

/// A check item of a page flag, with the texts it shows for on and off.
struct TFlagItem {
    const char16_t* caption;
    const char16_t* tab;
    int level;
    bool TXLSTemplate::*sheetFlag;
    bool TCustomTemplate::*pageFlag;
    const char16_t* on = u"Да";
    const char16_t* off = u"Нет";
};

/// The items that the inspector keeps itself between loading and storing.
struct TKeptFlag {
    const char16_t* tab;
    bool TCustomTemplate::*flag;
};
constexpr TKeptFlag KeptFlags[] = {
    {u"HideData", &TCustomTemplate::HideData},
    {u"MultiRowReport", &TCustomTemplate::MultiRowReport},
    {u"DropZeroRow", &TCustomTemplate::DropZeroRow},
    {u"DropEmptyRow", &TCustomTemplate::DropEmptyRow},
    {u"EmptyBelt", &TCustomTemplate::EmptyBelt},
    {u"StdCaption", &TCustomTemplate::StdCaption},
};

int NumberOr(const QString& text, int fallback) {
    return TryStrToInt(text.trimmed()).value_or(fallback);
}

QString Letters(int col) {
    return columnedit::ColumnToLetters(col);
}

QString StripQuotes(QString text) {
    return text.remove(u'"');
}

} // namespace

TSheetOptions::TSheetOptions(TSheetTmpEditor& window, TObjectInspector& inspector)
    : m_window(window), m_inspector(inspector) {
    AddItems();
    m_inspector.OnSetProperty = [this](TProperty& item) {
        m_window.SetModified(true);
        if (item.Tab() == u"SortBeforeGroup" && HasPage())
            Page().SortBeforeGroup = item.Value();
    };
    m_inspector.OnCheckChange = [this](TProperty&) { m_window.SetModified(true); };
    m_inspector.OnHint = [this](TProperty& item, QString& hint) {
        if (!HasPage())
            return;
        if (item.Tab() == u"Script")
            hint = Page().Script;
        else if (item.Tab() == u"ResultScript")
            hint = Page().ResultScript;
    };
}

TXLSTemplate& TSheetOptions::Page() const {
    return *m_window.Page();
}

bool TSheetOptions::HasPage() const {
    return m_window.Page() != nullptr;
}

TProperty* TSheetOptions::Item(const QString& tab) const {
    return m_inspector.FindProp(tab);
}

void TSheetOptions::AddItems() {
    auto text = [this](const QString& caption, const QString& tab) -> TProperty& {
        TProperty& item = m_inspector.Add({.name = caption, .tab = tab, .style = ebsEllipsis});
        item.OnEditButtonClick = [this, &item, caption] { EditText(item, caption); };
        return item;
    };
    text(u"Фильтр"_s, u"Filter"_s);
    text(u"Фильтр до группировки"_s, u"PreFilter"_s);
    AddGroups();
}

void TSheetOptions::EditResultBorders() {
    if (!HasPage() || !Page().Style)
        return;
    // The book's own border dialog edits one scratch cell that wears the page's style.
    const Ref<IF1Book> scratch = CreateF1Book();
    scratch->SetSelection(1, 1, 1, 1);
    Ref<IF1CellFormat> format = scratch->CellFormat();
    ApplyStyleToCellFormat(Page().Style, *format, *scratch);
    scratch->SetCellFormat(format);
    const auto borders = [&scratch] {
        const Ref<IF1CellFormat> now = scratch->CellFormat();
        std::vector<int> sides;
        for (int side = F1Side::Left; side <= F1Side::Bottom; ++side)
            sides.insert(sides.end(), {now->BorderStyle(side), now->BorderColor(side)});
        return sides;
    };
    const std::vector<int> before = borders();
    scratch->BorderDialog();
    // A cancelled dialog leaves the style as it was: copying resets its other attributes.
    if (borders() == before)
        return;
    CopyBordersToStyle(Page().Style, scratch->CellFormat());
    m_window.SetModified(true);
}

void TSheetOptions::AddGroups() {
    // Groups show the captions of their checked items.
    auto group = [this](const QString& caption, const QString& tab) -> TProperty& {
        TProperty& item =
            m_inspector.Add({.name = caption, .tab = tab, .readOnly = true, .collapsed = true});
        item.OnGetValue = [this, &item] {
            QStringList checked;
            const QList<TProperty*> all = m_inspector.Properties();
            const qsizetype at = all.indexOf(&item);
            for (qsizetype i = at + 1; i < all.size() && all[i]->Level() > 0; ++i)
                if (all[i]->Checked())
                    checked.append(all[i]->Name());
            return StripQuotes(ToCommaText(checked));
        };
        return item;
    };
    auto flag = [this](const TFlagItem& info) {
        TProperty& item = m_inspector.Add({.name = QString::fromUtf16(info.caption),
                                           .tab = QString::fromUtf16(info.tab),
                                           .level = info.level,
                                           .style = ebsCheck,
                                           .readOnly = true});
        const QString on = QString::fromUtf16(info.on), off = QString::fromUtf16(info.off);
        item.OnGetValue = [&item, on, off] { return item.Checked() ? on : off; };
        item.OnGetCheckState = [this, info] {
            if (!HasPage())
                return mcsUnchecked;
            return CheckStateOf(info.sheetFlag ? Page().*info.sheetFlag : Page().*info.pageFlag);
        };
        item.OnSetCheckState = [this, info](TMultiCheckState state) {
            if (!HasPage())
                return;
            if (info.sheetFlag)
                Page().*info.sheetFlag = state == mcsChecked;
            else
                Page().*info.pageFlag = state == mcsChecked;
            m_window.SetModified(true);
        };
    };
    using T = TXLSTemplate;
    group(u"Настройки бордюров"_s, u"Borders"_s);
    for (const TFlagItem& info : std::initializer_list<TFlagItem>{
             {u"Использовать стандартные бордюры", u"UseStdBorders", 1, &T::StdBorder, nullptr},
             {u"Тонкие бордюры", u"UseStdBordersThinLine", 2, &T::StdBorderThinLine, nullptr},
             {u"Устанавливать бордюры в заголовке", u"UseCaptionBorders", 1, &T::MoveUpBorder,
              nullptr},
             {u"Использовать горизонтальные бордюры для заполнения области результата",
              u"ResBorder", 1, &T::UseBorder, nullptr},
             {u"Использовать горизонтальные бордюры для заполнения области c данными",
              u"DataBorder", 1, &T::UseBox, nullptr},
             {u"Внешний бордюр для области результата", u"ExResBorder", 1, &T::NeedStyle, nullptr,
              u"Использовать", u"Не использовать"},
             {u"Не менять формат ячеек, если он совпадает с уже установленным", u"DontReapplyStyle",
              1, &T::DontReapplyStyle, nullptr}})
        flag(info);
    TProperty& exResBorder = *Item(u"ExResBorder"_s);
    exResBorder.SetEditStyle(ebsEllipsis, true);
    exResBorder.OnEditButtonClick = [this] { EditResultBorders(); };
    AddTableItems();
    for (const TFlagItem& info : std::initializer_list<TFlagItem>{
             {u"Жирный шрифт в итогах", u"BoldTotal", 0, &T::BoldTotal, nullptr}})
        flag(info);
    TProperty& hideData = m_inspector.Add({.name = u"Удалить основные данные отчета"_s,
                                           .tab = u"HideData"_s,
                                           .style = ebsCheck,
                                           .readOnly = true});
    hideData.OnGetValue = [&hideData] { return templates::StdGetValue(hideData); };
    for (const TFlagItem& info : std::initializer_list<TFlagItem>{
             {u"Использовать стандартное округление", u"StdRound", 0, nullptr,
              &TCustomTemplate::StdRound},
             {u"Округлять суммы до вычисления скриптов", u"RoundSumBeforeScripts", 0, nullptr,
              &TCustomTemplate::RoundSumBeforeScripts},
             {u"Удалять нулевые суммы из отчета", u"DropZero", 0, nullptr,
              &TCustomTemplate::DropZero},
             {u"Отображать пустые суммы", u"DisplayNulls", 0, nullptr,
              &TCustomTemplate::DisplayNulls},
             {u"Не различать пустые и нулевые значения (только для нестроковых колонок)",
              u"OrderEqualForNullAndZero", 0, nullptr, &TCustomTemplate::OrderEqualForNullAndZero}})
        flag(info);
    TProperty& minWidth =
        m_inspector.Add({.name = u"Минимальная ширина отчета"_s, .tab = u"MinWidth"_s});
    minWidth.OnGetValue = [this] { return QString::number(HasPage() ? Page().MinWidth : 0); };
    minWidth.OnSetValue = [this](const QString& text) { Page().MinWidth = NumberOr(text, 0); };
    group(u"Кросс"_s, u"Cross"_s);
    for (const TFlagItem& info :
         std::initializer_list<TFlagItem>{{u"Показавать нулевые суммы", u"CrossZeroValues", 1,
                                           nullptr, &TCustomTemplate::CrossZeroValues},
                                          {u"Не чередовать поля кросс-результаты", u"CrossOneSum",
                                           1, nullptr, &TCustomTemplate::CrossOneSum},
                                          {u"Один заголовок в кросс-отчете", u"OneCrossCaption", 1,
                                           nullptr, &TCustomTemplate::OneCrossCaption},
                                          {u"Выводить итоги слева", u"CrossResultLeft", 1, nullptr,
                                           &TCustomTemplate::CrossResultLeft}})
        flag(info);
    TProperty& offset = m_inspector.Add(
        {.name = u"Количество строк, на которое нужно поднять заголовок в кросс-отчете"_s,
         .tab = u"CrossCaptionsOffset"_s,
         .level = 1});
    offset.OnGetValue = [this] {
        return QString::number(HasPage() ? Page().CrossCaptionsOffset : 0);
    };
    offset.OnSetValue = [this](const QString& text) {
        Page().CrossCaptionsOffset = NumberOr(text, 0);
    };
    flag({u"Расширять объединенные ячейки в заголовке кросс-отчета по ширине отчета",
          u"MergeCellsInCrossCaption", 1, nullptr, &TCustomTemplate::MergeCellsInCrossCaption});
    m_inspector.Add({.name = u"Лента"_s, .readOnly = true, .collapsed = true});
    for (const TFlagItem& info : std::initializer_list<TFlagItem>{
             {u"Разрешить печать заголовков для ленты", u"EnablePrintTitles", 1,
              &T::EnablePrintTitles, nullptr},
             {u"Удалять последний разрыв ленты", u"DelLastPageBreak", 1, &T::DeleteLastPageBreak,
              nullptr},
             {u"Добавлять разрыв страницы перед итогами для ленты", u"EnableResultBeltBreak", 1,
              &T::EnableBeltResultBreak, nullptr},
             {u"Выводить ленту на отдельные страницы", u"BeltSheet", 1, nullptr,
              &TCustomTemplate::BeltSheet},
             {u"Выводить пустую ленту", u"EmptyBelt", 1, nullptr, &TCustomTemplate::EmptyBelt,
              u"Выводить", u"Не выводить"}})
        flag(info);
    TProperty& beltRows =
        m_inspector.Add({.name = u"Максимальное количество строк на одной странице для ленты"_s,
                         .tab = u"BeltMaxRowOnPage"_s,
                         .level = 1});
    beltRows.OnGetValue = [this] {
        return QString::number(HasPage() ? Page().BeltMaxRowOnPage : 0);
    };
    beltRows.OnSetValue = [this](const QString& text) {
        Page().BeltMaxRowOnPage = EnsureRange(0, BeltRowsLimit, NumberOr(text.left(5), 0));
    };
    for (const TFlagItem& info :
         std::initializer_list<TFlagItem>{{u"Вычислять уровни итогов", u"CalcDataLevel", 0, nullptr,
                                           &TCustomTemplate::CalcTotalLevel},
                                          {u"Не объединять колонки-критерии", u"NoKeyColumnSpan", 0,
                                           nullptr, &TCustomTemplate::NoKeyColumnSpan}})
        flag(info);
    AddSpecialItems();
    for (const TFlagItem& info :
         std::initializer_list<TFlagItem>{{u"Запретить редактирование отчета", u"EnableProtection",
                                           0, &T::EnableProtection, nullptr}})
        flag(info);
}

void TSheetOptions::AddTableItems() {
    TProperty& table = m_inspector.Add(
        {.name = u"Настройки таблицы"_s, .tab = u"Table"_s, .readOnly = true, .collapsed = true});
    table.OnGetValue = [this]() -> QString {
        if (!HasPage())
            return {};
        TXLSTemplate& page = Page();
        return u"$%1$%2:$%3$%4"_s.arg(Letters(page.LeftCol))
            .arg(page.Row - page.CopyTopRow)
            .arg(Letters(page.RightCol()))
            .arg(page.Row + page.CopyBottomRow + page.TableRowCount - 1);
    };
    auto number = [this](const QString& caption, const QString& tab, int level,
                         std::function<int(TXLSTemplate&)> get,
                         std::function<void(TXLSTemplate&, const QString&)> set) -> TProperty& {
        TProperty& item =
            m_inspector.Add({.name = caption, .tab = tab, .level = level, .readOnly = !set});
        item.OnGetValue = [this, get] {
            return HasPage() ? QString::number(get(Page())) : QString();
        };
        if (set)
            item.OnSetValue = [this, set](const QString& text) {
                if (HasPage())
                    set(Page(), text);
            };
        return item;
    };
    number(
        u"Количество строк над таблицей, которые нужно сдвигать"_s, u"UpRow"_s, 1,
        [](TXLSTemplate& p) { return p.CopyTopRow; },
        [](TXLSTemplate& p, const QString& t) { p.CopyTopRow = std::max(NumberOr(t, 0), 0); });
    number(
        u"Количество строк под таблицей, которые нужно сдвигать"_s, u"DownRow"_s, 1,
        [](TXLSTemplate& p) { return p.CopyBottomRow; },
        [](TXLSTemplate& p, const QString& t) { p.CopyBottomRow = std::max(NumberOr(t, 0), 0); });
    number(
        u"Строка таблицы"_s, u"TableRow"_s, 1, [](TXLSTemplate& p) { return p.Row; }, nullptr);
    number(
        u"Левая колонка таблицы"_s, u"LeftCol"_s, 1, [](TXLSTemplate& p) { return p.LeftCol; },
        nullptr);
    number(
        u"Правая колонка таблицы"_s, u"RightCol"_s, 1, [](TXLSTemplate& p) { return p.RightCol(); },
        nullptr);
    TProperty& rows = m_inspector.Add(
        {.name = u"Кол-во строчек в таблице"_s, .tab = u"TableRowCount"_s, .level = 1});
    rows.OnGetValue = [this] { return HasPage() ? QString::number(Page().TableRowCount) : u"1"_s; };
    rows.OnSetValue = [this](const QString& text) {
        if (HasPage())
            Page().SetTableRowCount(NumberOr(text, 1));
    };
    number(
        u"Верхняя граница копируемой области"_s, u"CopyTopRow"_s, 0,
        [](TXLSTemplate& p) { return p.TopRow; }, nullptr);
    number(
        u"Нижняя граница копируемой области"_s, u"CopyBottomRow"_s, 0,
        [](TXLSTemplate& p) { return p.BottomRow; }, nullptr);
}

void TSheetOptions::AddSpecialItems() {
    for (const bool totals : {false, true}) {
        TProperty& item = m_inspector.Add({.name = totals ? u"Скрипт итогов"_s : u"Скрипт"_s,
                                           .tab = totals ? u"ResultScript"_s : u"Script"_s,
                                           .style = ebsEllipsis,
                                           .readOnly = true});
        item.OnGetValue = [this, totals]() -> QString {
            if (!HasPage())
                return {};
            return templates::ScriptOnOneLine(totals ? Page().ResultScript : Page().Script);
        };
        item.OnEditButtonClick = [this, &item, totals] { EditScript(item, totals); };
    }
    m_inspector.Add({.name = u"Сортировка до группировки"_s, .tab = u"SortBeforeGroup"_s});
    TProperty& numbers = m_inspector.Add({.name = u"Проставлять номера колонок в заголовке"_s,
                                          .tab = u"SetColNumbers"_s,
                                          .style = ebsCheck,
                                          .readOnly = true});
    numbers.OnGetValue = [&numbers] { return templates::StdGetValue(numbers); };
    numbers.OnGetCheckState = [this] { return CheckStateOf(HasPage() && Page().SetColNumbers); };
    numbers.OnSetCheckState = [this](TMultiCheckState s) {
        Page().SetColNumbers = s == mcsChecked;
    };
    TProperty& header = m_inspector.Add({.name = u"Выводить колонтитул на первой странице"_s,
                                         .tab = u"PrintFirstHeader"_s,
                                         .style = ebsCheck,
                                         .readOnly = true});
    header.OnGetValue = [&header] {
        return header.Checked() ? u"Выводить колонтитул на первой странице"_s
                                : u"Не выводить колонтитул на первой странице"_s;
    };
    header.OnGetCheckState = [this] { return CheckStateOf(HasPage() && Page().PrnFirstHeader); };
    header.OnSetCheckState = [this](TMultiCheckState s) {
        Page().PrnFirstHeader = s == mcsChecked;
    };

    TProperty& breaks = m_inspector.Add({.name = u"Разрывы страницы"_s,
                                         .tab = u"PageBreaks"_s,
                                         .readOnly = true,
                                         .collapsed = true});
    breaks.OnGetValue = [this] {
        QStringList checked;
        for (const QString& tab : {u"Optimization"_s, u"AddResultPageBreak"_s})
            if (TProperty* item = Item(tab); item && item->Checked())
                checked.append(item->Name());
        return StripQuotes(ToCommaText(checked));
    };
    for (const auto& [caption, tab, member] :
         {std::tuple{u"Оптимизировать разрывы"_s, u"Optimization"_s, &TXLSTemplate::Optimization},
          std::tuple{u"Добавлять разрыв страницы перед итогами"_s, u"AddResultPageBreak"_s,
                     &TXLSTemplate::AddResultBreak}}) {
        TProperty& item = m_inspector.Add(
            {.name = caption, .tab = tab, .level = 1, .style = ebsCheck, .readOnly = true});
        item.OnGetValue = [&item] { return templates::StdGetValue(item); };
        item.OnGetCheckState = [this, member] { return CheckStateOf(HasPage() && Page().*member); };
        item.OnSetCheckState = [this, member](TMultiCheckState s) {
            Page().*member = s == mcsChecked;
        };
    }
    TProperty& scale = m_inspector.Add({.name = u"Разместить отчет по ширине"_s,
                                        .tab = u"AutoScale"_s,
                                        .style = ebsCheck | ebsPickList,
                                        .pickList = ScaleItems,
                                        .readOnly = true});
    scale.SetCheckCycle({mcsUnchecked, mcsHorizontal});
    scale.OnGetCheckState = [this] {
        return HasPage() && Page().AutoScale ? mcsHorizontal : mcsUnchecked;
    };
    scale.OnSetCheckState = [this](TMultiCheckState s) { Page().AutoScale = s == mcsHorizontal; };
    scale.OnGetValue = [this]() -> QString {
        if (!HasPage() || !Page().AutoScale)
            return u"Нет"_s;
        const int pages = Page().ScalePages;
        if (pages >= 1 && pages <= 4)
            return ScaleItems[pages - 1];
        return u"На %1 страницах"_s.arg(pages);
    };
    scale.OnCloseUpList = [this](const QStringList&, int index) {
        ChooseScale(index);
        return false;
    };
    TProperty& orient = m_inspector.Add({.name = u"Автоматически подобрать ориентацию страницы"_s,
                                         .tab = u"AutoOrient"_s,
                                         .style = ebsCheck,
                                         .readOnly = true});
    orient.OnGetValue = [&orient] { return templates::StdGetValue(orient); };
    orient.OnGetCheckState = [this] {
        return CheckStateOf(HasPage() && Page().AutoOrient && Page().AutoScale);
    };
    orient.OnSetCheckState = [this](TMultiCheckState s) {
        Page().AutoOrient = s == mcsChecked && Page().AutoScale;
    };
    TProperty& styles = m_inspector.Add({.name = u"Загружать стили для заголовка"_s,
                                         .tab = u"LoadCaptionStyles"_s,
                                         .style = ebsCheck,
                                         .readOnly = true});
    styles.OnGetValue = [&styles] { return templates::StdGetValue(styles); };
    styles.OnGetCheckState = [this] {
        return CheckStateOf(!HasPage() || Page().LoadCaptionStyles);
    };
    styles.OnSetCheckState = [this](TMultiCheckState s) {
        Page().LoadCaptionStyles = s == mcsChecked;
    };
    TProperty& stdCaption = m_inspector.Add({.name = u"Строить стандартные заголовки"_s,
                                             .tab = u"StdCaption"_s,
                                             .style = ebsCheck,
                                             .readOnly = true});
    stdCaption.OnGetValue = [&stdCaption] { return templates::StdGetValue(stdCaption); };
    TProperty& dup = m_inspector.Add({.name = u"Не выводить повторяющиеся значения"_s,
                                      .tab = u"IgnoreDupColumns"_s,
                                      .style = ebsPickList,
                                      .pickList = DupItems,
                                      .readOnly = true});
    dup.OnGetValue = [this]() -> QString {
        if (!HasPage())
            return {};
        return DupItems[Page().IgnoreDupMain ? 2 : Page().IgnoreDupMerged ? 1 : 0];
    };
    dup.OnCloseUpList = [this](const QStringList&, int index) {
        Page().IgnoreDupMerged = index == 1;
        Page().IgnoreDupMain = index == 2;
        m_window.SetModified(true);
        return false;
    };
    TProperty& main = m_inspector.Add(
        {.name = u"Главная колонка"_s, .tab = u"IgnoreAllDupColumnsExcept"_s, .level = 1});
    main.OnGetValue = [this] {
        return HasPage() ? Page().IgnoreAllDupColumnsExceptColumn : QString();
    };
    main.OnSetValue = [this](const QString& text) {
        Page().IgnoreAllDupColumnsExceptColumn = text;
    };
    TProperty& setup = m_inspector.Add({.name = u"Параметры страницы"_s,
                                        .tab = u"PageSetup"_s,
                                        .style = ebsEllipsis,
                                        .readOnly = true});
    setup.OnEditButtonClick = [this] {
        m_window.SetModified(true);
        StartWindowRefresh(u"Параметры страницы"_s);
        m_window.Book()->PageSetupDialog(0x7FFFFFFF);
    };
    TProperty& project = m_inspector.Add(
        {.name = u"Проект"_s, .tab = u"Project"_s, .style = ebsPickList, .readOnly = true});
    project.OnCloseUpList = [this, &project](const QStringList& items, int index) {
        project.SetValue(items.value(index));
        m_window.Control()->SetProject(items.value(index));
        m_window.SetModified(true);
        return true;
    };
    TProperty& ident = m_inspector.Add({.name = u"Идентификатор страницы"_s, .tab = u"Ident"_s});
    ident.OnGetValue = [this] { return HasPage() ? Page().Page()->Ident() : QString(); };
    ident.OnSetValue = [this](const QString& text) {
        const QString value = text.trimmed();
        if (value.isEmpty())
            throw Exception(u"Идентификатор страницы не может быть пустым"_s);
        if (value != Page().Page()->Ident()) {
            Page().Page()->SetIdent(value);
            m_window.SetModified(true);
        }
    };
    TProperty& multi = m_inspector.Add({.name = u"Многострочные отчеты"_s,
                                        .tab = u"MultiRowReport"_s,
                                        .style = ebsCheck,
                                        .readOnly = true});
    multi.OnGetValue = [&multi] {
        return multi.Checked() ? u"Использовать"_s : u"Не использовать"_s;
    };
    multi.OnSetCheckState = [this](TMultiCheckState s) {
        if (HasPage())
            Page().SetMultiRow(s == mcsChecked);
        m_window.Commands().UpdateMultiRowButtons();
    };
    for (const auto& [caption, tab] :
         {std::pair{u"Не выводить строки с нулевыми результатами"_s, u"DropZeroRow"_s},
          std::pair{u"Удалять пустые строки"_s, u"DropEmptyRow"_s}}) {
        TProperty& item = m_inspector.Add(
            {.name = caption, .tab = tab, .level = 1, .style = ebsCheck, .readOnly = true});
        item.OnGetValue = [&item] { return templates::StdGetValue(item); };
    }
}

void TSheetOptions::ChooseScale(int index) {
    if (!HasPage())
        return;
    TXLSTemplate& page = Page();
    if (index >= 0 && index < 4) {
        if (page.ScalePages != index + 1)
            m_window.SetModified(true);
        page.ScalePages = index + 1;
    } else if (index == 4) {
        const std::optional<QString> answer = InputQuery({}, {});
        if (!answer)
            return;
        if (const int pages = NumberOr(*answer, 0); pages > 0) {
            page.ScalePages = pages;
            m_window.SetModified(true);
        }
    }
    if (TProperty* item = Item(u"AutoScale"_s))
        item->Invalidate();
}

void TSheetOptions::EditText(TProperty& item, const QString& caption) {
    if (const std::optional<QString> text = EnterText(caption, item.Value())) {
        item.SetValue(*text);
        m_window.SetModified(true);
    }
}

void TSheetOptions::EditScript(TProperty& item, bool totals) {
    if (!templates::EnterPageScript(*m_window.Control(), Page(), totals))
        return;
    item.Invalidate();
    m_window.SetModified(true);
}

void TSheetOptions::ShowPage() {
    TXLSTemplate& page = Page();
    Item(u"Filter"_s)->SetValue(page.Filter);
    Item(u"PreFilter"_s)->SetValue(page.PreFilter);
    Item(u"SortBeforeGroup"_s)->SetValue(page.SortBeforeGroup);
    Item(u"Project"_s)->SetValue(page.Project);
    for (const TKeptFlag& kept : KeptFlags)
        Item(QString::fromUtf16(kept.tab))->SetChecked(page.*kept.flag);
    m_inspector.setEnabled(true);
    ShowValues();
}

void TSheetOptions::ShowValues() {
    // The values are read as they are painted.
    m_inspector.viewport()->update();
}

void TSheetOptions::StoreToPage() {
    TXLSTemplate& page = Page();
    page.SetFilter(Item(u"Filter"_s)->Value());
    page.SetPreFilter(Item(u"PreFilter"_s)->Value());
    page.SortBeforeGroup = Item(u"SortBeforeGroup"_s)->Value();
    for (const TKeptFlag& kept : KeptFlags)
        page.*kept.flag = Item(QString::fromUtf16(kept.tab))->Checked();
    page.SetMultiRow(page.MultiRowReport);
}

} // namespace tessara::sheet
