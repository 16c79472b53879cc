#include "columnedit/MultiDlg.h"
#include "columnedit/ToolFunctions.h"

#include "columnedit/ColumnGrid.h"
#include "columnedit/model/ToolFunctions.h"
#include "platform/data/RecordPeek.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

namespace tessara::columnedit {
namespace {

enum Row {
    rDinamic = 1,
    rType,
    rNotTotal,
    rAutoHide,
    rValueType,
    rSize,
    rGroup,
    rFunction,
    rSort,
    rUpper,
    rCalc,
    rStyle,
    rWidth,
    rLevel,
    rRound,
    rVisibility
};
// Marks of their own: the check and the list of "Требуется" and of "Расположение результата".
constexpr int AutoHideList = 100, UpperList = 101, Grouping = 102, StyleAndWidth = 103;

const QStringList AutoHideChoices = {u"Всегда выводить в отчет"_s, u"Создать поле для вычислений"_s,
                                     u"Выводить только видимое поле"_s};
const QStringList FunctionChoices = {u"Нет"_s, u"Суммировать"_s, u"Минимум"_s, u"Максимум"_s,
                                     u"Последнее"_s};
const QStringList VisibilityChoices = {u"Используемая в наследнике"_s,
                                       u"Недоступная в наследнике"_s,
                                       u"Неиспользуемая, но доступная в наследнике"_s,
                                       u"Используемая, но неизменяемая в наследнике"_s};

struct TMultiRow {
    const char16_t* caption;
    const char16_t* tab;
    int classes;
    TEditorButtonStyles style;
    bool collapsed = false;
};

const TMultiRow MultiRows[] = {
    {u"Скрывать в динамических настройках", u"HideDinamic", 1023, ebsCheck},
    {u"Тип поля", u"Type", 1008, ebsPickList},
    {u"Попадает в итоги", u"NotTotal", 529, ebsCheck},
    {u"Требуется", u"AutoHide", 1008, ebsCheck | ebsPickList, true},
    {u"Тип значения", u"ValueType", 1008, ebsPickList},
    {u"Размер значения", u"Size", 1008, {}},
    {u"Группировать", u"Group", 1008, ebsPickList},
    {u"Функция", u"Function", 4, ebsPickList},
    {u"Сортировать", u"Sort", 1008, ebsPickList},
    {u"Расположение результата", u"UpperResult", 64, ebsCheck | ebsPickList, true},
    {u"Вычислять до группировки", u"Calc", 0, ebsCheck},
    {u"Стиль и авторазмер", u"Style", 1015, ebsCheck | ebsPickList},
    {u"Ширина колонки", u"ColWidth", 1023, {}},
    {u"Уровень колонки", u"KitColLevel", 1023, {}},
    {u"Округлять", u"Round", 1023, ebsCheck},
    {u"Область видимости колонки", u"Visibility", 1023, ebsPickList},
};

int ParseInteger(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(u"\"%1\" - неверное целое число"_s.arg(text));
    return value;
}

} // namespace

TMultiDlg::TMultiDlg(TEditorContext& context, TColumnGrid& grid)
    : m_context(context), m_grid(grid) {}

TMultiDlg::~TMultiDlg() = default;

QDialog* TMultiDlg::Dialog() {
    if (!m_dialog)
        Build();
    return m_dialog.get();
}

TObjectInspector& TMultiDlg::Inspector() {
    Dialog();
    return *ioMultiProperty;
}

void TMultiDlg::Build() {
    m_dialog = std::make_unique<QDialog>(m_context.form);
    m_dialog->setObjectName(u"MultiDlg"_s);
    // two blanks, as the window has always been called
    m_dialog->setWindowTitle(u"Изменение свойств нескольких  колонок"_s);
    m_dialog->resize(401, 375);
    ioMultiProperty = Make<TObjectInspector>(u"ioMultiProperty");
    ioMultiProperty->SetSplitPosition(216);
    ioMultiProperty->SetRowHeight(16);
    for (const TMultiRow& info : MultiRows) {
        TProperty& row =
            ioMultiProperty->Add({.name = QString::fromUtf16(info.caption),
                                  .tab = QString::fromUtf16(info.tab),
                                  .style = info.style,
                                  .readOnly = bool(info.style & (ebsCheck | ebsPickList)),
                                  .collapsed = info.collapsed,
                                  .tag = info.classes});
        m_rows.push_back(&row);
    }
    // The names are read whole; the dialog grows by what they take beyond the usual split.
    FitRowNames(*ioMultiProperty, 320);
    m_dialog->resize(401 + ioMultiProperty->SplitPosition() - 216, 375);
    Column{ioMultiProperty}.Tight().AttachTo(m_dialog.get());
    (new TFormSaver(m_dialog.get(), u"Software\\tovena\\Tessara\\ZorEdit\\MultiProps"_s))->Load();

    const TColumnRecords& f = m_context.columns.Fields();
    const auto row = [this](int number) -> TProperty& { return *m_rows[number - 1]; };
    const auto pending = [this](int key) { return m_pending[key]; };
    const auto changed = [this](int key) { return m_changed[key]; };

    // 1 "Скрывать в динамических настройках"
    row(rDinamic).OnGetCheckState = [this, changed] {
        return CheckStateOf(changed(rDinamic) && (m_requiredBits & 0x80));
    };
    row(rDinamic).OnGetValue = [this, changed] {
        return !changed(rDinamic)        ? QString()
               : (m_requiredBits & 0x80) ? u"Скрывать"_s
                                         : u"Показывать"_s;
    };
    row(rDinamic).OnSetCheckState = [this](TMultiCheckState state) {
        const bool on = state == mcsChecked;
        m_requiredBits = on ? m_requiredBits | 0x80 : m_requiredBits & ~0x80;
        SetBits(on ? 0x80 : 0, on ? 0 : 0x80);
        MarkChanged(rDinamic);
    };
    // 2 "Тип поля"
    row(rType).OnDropDownList = [this](QStringList& items) {
        items =
            FillMaskedList(m_typeMask, {1, 2, 4, 8, 16, 32}, TypeItems(), m_context.modes.admin);
    };
    row(rType).OnGetValue = [changed, pending] {
        return changed(rType) ? TypeItems().value(pending(rType).ToInt()) : QString();
    };
    row(rType).OnCloseUpList = [this, &f](const QStringList& items, int index) {
        const int position = TypeItems().indexOf(items.value(index));
        if (position >= 0) {
            m_pending[rType] = position;
            ApplyToSelected(f.Type, 0, position);
        }
        MarkChanged(rType);
        m_groupMask = -1;
        ioMultiProperty->BeginUpdate();
        for (TProperty* each : m_rows)
            each->SetEnabled(true);
        ForEachSelectedColumn([this] { GatherSelected(); });
        ioMultiProperty->EndUpdate();
        return true;
    };
    // 3 "Попадает в итоги"
    row(rNotTotal).OnGetCheckState = [this, changed] {
        return CheckStateOf(changed(rNotTotal) && !(m_requiredBits & 0x40));
    };
    row(rNotTotal).OnGetValue = [this, changed] {
        return !changed(rNotTotal) ? QString() : (m_requiredBits & 0x40) ? u"Нет"_s : u"Да"_s;
    };
    row(rNotTotal).OnSetCheckState = [this](TMultiCheckState state) {
        const bool totalled = state == mcsChecked;
        m_requiredBits = totalled ? m_requiredBits & ~0x40 : m_requiredBits | 0x40;
        SetBits(totalled ? 0 : 0x40, totalled ? 0x40 : 0);
        MarkChanged(rNotTotal);
    };
    // 4 "Требуется"
    row(rAutoHide).OnGetCheckState = [this, changed] {
        return CheckStateOf(changed(rAutoHide) && (m_requiredBits & 0x01));
    };
    row(rAutoHide).OnSetCheckState = [this](TMultiCheckState state) {
        const bool on = state == mcsChecked;
        m_requiredBits = on ? m_requiredBits | 0x01 : m_requiredBits & ~0x01;
        SetBits(on ? 0x01 : 0, on ? 0 : 0x01);
        MarkChanged(rAutoHide);
    };
    row(rAutoHide).SetPickList(AutoHideChoices);
    row(rAutoHide).OnCloseUpList = [this, row](const QStringList&, int index) {
        if (index == 0) {
            m_requiredBits = (m_requiredBits | 0x02) & ~0x04;
            SetBits(0x02, 0x04);
        } else if (index == 1) {
            m_requiredBits = (m_requiredBits | 0x04) & ~0x03;
            SetBits(0x04, 0x03);
        } else if (index == 2) {
            m_requiredBits &= ~0x06;
            SetBits(0, 0x06);
        } else {
            return false;
        }
        row(rAutoHide).SetEditStyle(ebsCheck, index != 1);
        m_changed[AutoHideList] = true;
        MarkChanged(rAutoHide);
        return true;
    };
    row(rAutoHide).OnGetValue = [this] {
        if (!m_changed[AutoHideList] && !m_changed[rAutoHide])
            return QString();
        QString text = AutoHideChoices[2];
        if (m_requiredBits & 0x02)
            text = AutoHideChoices[0];
        if (m_requiredBits & 0x04)
            text = AutoHideChoices[1];
        if (m_requiredBits & 0x01)
            text += u" (Авто)"_s;
        return text;
    };
    // 5 "Тип значения", 6 "Размер значения", 9 "Сортировать"
    row(rValueType).SetPickList(ValueTypeItems().mid(0, 6));
    row(rValueType).OnGetValue = [changed, pending] {
        return changed(rValueType) ? ValueTypeItems().value(pending(rValueType).ToInt())
                                   : QString();
    };
    row(rValueType).OnCloseUpList = [this, &f](const QStringList&, int index) {
        m_pending[rValueType] = index;
        ApplyToSelected(f.ValueType, 0, index);
        MarkChanged(rValueType);
        return true;
    };
    row(rSize).OnGetValue = [changed, pending] {
        return changed(rSize) ? pending(rSize).ToString() : QString();
    };
    row(rSize).OnSetValue = [this, &f](const QString& text) {
        const int value = ParseInteger(text);
        m_pending[rSize] = value;
        ApplyToSelected(f.ValueSize, 0, value);
        MarkChanged(rSize);
    };
    row(rSort).SetPickList(SortItems());
    row(rSort).OnGetValue = [changed, pending] {
        return changed(rSort) ? SortItems().value(pending(rSort).ToInt()) : QString();
    };
    row(rSort).OnCloseUpList = [this, &f](const QStringList&, int index) {
        m_pending[rSort] = index;
        ApplyToSelected(f.Sort, 0, index);
        MarkChanged(rSort);
        return true;
    };
    // 7 "Группировать" and 8 "Функция" share the pending grouping
    const auto groupText = [this] {
        return m_changed[Grouping] ? GroupItems().value(m_pending[Grouping].ToInt()) : QString();
    };
    row(rGroup).OnGetValue = groupText;
    row(rFunction).OnGetValue = groupText;
    row(rGroup).OnDropDownList = [this](QStringList& items) {
        items = FillMaskedList(m_groupMask, {1, 2, 4, 8, 16, 32, 64, 128}, GroupItems(),
                               m_context.modes.admin);
    };
    row(rGroup).OnCloseUpList = [this, &f](const QStringList& items, int index) {
        const int position = GroupItems().indexOf(items.value(index));
        if (position >= 0) {
            m_pending[Grouping] = position;
            ApplyToSelected(f.Group, 0, position);
        }
        m_changed[Grouping] = true;
        MarkChanged(rGroup);
        return true;
    };
    row(rFunction).SetPickList(FunctionChoices);
    row(rFunction).OnCloseUpList = [this, &f](const QStringList& items, int index) {
        const int position = GroupItems().indexOf(items.value(index));
        if (position >= 0) {
            m_pending[Grouping] = position;
            ApplyToSelected(f.Group, 0, position);
            SetBits(index == 0 ? 0x40 : 0, index == 0 ? 0 : 0x40);
        }
        m_changed[Grouping] = true;
        MarkChanged(rFunction);
        return true;
    };
    // 10 "Расположение результата"
    row(rUpper).OnGetCheckState = [changed, pending] {
        return CheckStateOf(changed(rUpper) && pending(rUpper).ToBool());
    };
    row(rUpper).OnSetCheckState = [this, &f](TMultiCheckState state) {
        m_pending[rUpper] = state == mcsChecked;
        ApplyToSelected(f.Total, 0, state == mcsChecked ? 1 : 0);
        MarkChanged(rUpper);
    };
    row(rUpper).SetPickList(UpperResultItems());
    row(rUpper).OnGetValue = [this] {
        return m_changed[UpperList] ? UpperResultItems().value(m_pending[UpperList].ToInt())
                                    : QString();
    };
    row(rUpper).OnCloseUpList = [this, &f](const QStringList&, int index) {
        m_pending[UpperList] = index;
        m_changed[UpperList] = true;
        ApplyToSelected(f.UpperResult, 0, index);
        MarkChanged(rUpper);
        return true;
    };
    // 11 "Вычислять до группировки"
    row(rCalc).OnGetCheckState = [changed, pending] {
        return CheckStateOf(changed(rCalc) && pending(rCalc).ToBool());
    };
    row(rCalc).OnGetValue = [changed, pending] {
        return changed(rCalc) ? (pending(rCalc).ToBool() ? u"Да"_s : u"Нет"_s) : QString();
    };
    row(rCalc).OnSetCheckState = [this, &f](TMultiCheckState state) {
        m_pending[rCalc] = state == mcsChecked;
        ApplyToSelected(f.Calc, 0, state == mcsChecked ? 1 : 0);
        MarkChanged(rCalc);
    };
    // 12 "Стиль и авторазмер"
    TProperty& style = row(rStyle);
    style.SetCheckCycle({mcsUnchecked, mcsHorizontal, mcsVertical});
    style.OnDropDownList = [this](QStringList& items) { items = m_context.StyleChoices(); };
    style.OnCloseUpList = [this, &f](const QStringList& items, int index) {
        const QString name = index <= 0 ? QString() : items.value(index);
        const Ref<IZorStorage> styles = m_context.styles ? m_context.styles() : nullptr;
        m_pending[rStyle] = name;
        ApplyToSelected(f.Style, 0, name);
        // The style's number format goes with it, and is what the host is told.
        ApplyToSelected(f.TextFormat, 0,
                        styles && !name.isEmpty() ? styles->NumberFormat(name) : QString(),
                        prStyle);
        m_changed[StyleAndWidth] = true;
        MarkChanged(rStyle);
        return true;
    };
    style.OnGetValue = [this] {
        return m_changed[StyleAndWidth] ? m_pending[rStyle].ToString() : QString();
    };
    style.OnGetCheckState = [this] {
        const int size = m_changed[StyleAndWidth] ? m_pending[-rStyle].ToInt() : 0;
        return size == 1 ? mcsHorizontal : size == 2 ? mcsVertical : mcsUnchecked;
    };
    style.OnSetCheckState = [this, &f](TMultiCheckState state) {
        const int size = state == mcsHorizontal ? 1 : state == mcsVertical ? 2 : 0;
        m_pending[-rStyle] = size;
        ApplyToSelected(f.AutoSize, 0, size, prAutoSize);
        m_changed[StyleAndWidth] = true;
        MarkChanged(rStyle);
    };
    // 13 "Ширина колонки", 14 "Уровень колонки"
    row(rWidth).OnGetValue = [this] {
        return m_changed[StyleAndWidth] && m_pending.count(rWidth) ? m_pending[rWidth].ToString()
                                                                   : QString();
    };
    row(rWidth).OnSetValue = [this, &f](const QString& text) {
        const int value = ParseInteger(text);
        m_pending[rWidth] = value;
        ApplyToSelected(f.ColWidth, 0, value, prColWidth);
        m_changed[StyleAndWidth] = true;
        MarkChanged(rWidth);
    };
    row(rLevel).OnGetValue = [changed, pending] {
        return changed(rLevel) ? pending(rLevel).ToString() : QString();
    };
    row(rLevel).OnSetValue = [this, &f](const QString& text) {
        const int value = ParseInteger(text);
        m_pending[rLevel] = value;
        ApplyToSelected(f.KitColLevel, 0, value);
        MarkChanged(rLevel);
    };
    // 15 "Округлять"
    row(rRound).OnGetCheckState = [this] { return CheckStateOf(m_optionBits & 0x20000); };
    row(rRound).OnSetCheckState = [this, &f](TMultiCheckState state) {
        const bool on = state == mcsChecked;
        m_optionBits = on ? 0x20000 : 0;
        ApplyToSelected(f.Options, -2, on ? 0x20000 : 0);
        ApplyToSelected(f.Options, -3, on ? 0 : 0x20000);
        MarkChanged(rRound);
    };
    // 16 "Область видимости колонки"
    row(rVisibility).SetPickList(VisibilityChoices);
    row(rVisibility).OnGetValue = [changed, pending] {
        return changed(rVisibility) ? VisibilityItems().value(pending(rVisibility).ToInt())
                                    : QString();
    };
    row(rVisibility).OnCloseUpList = [this, &f](const QStringList& items, int index) {
        const int position = VisibilityItems().indexOf(items.value(index));
        if (position >= 0) {
            m_pending[rVisibility] = position;
            ApplyToSelected(f.Visibility, 0, position);
        }
        MarkChanged(rVisibility);
        return true;
    };
}

void TMultiDlg::SetBits(int set, int clear) {
    TField& required = m_context.columns.Set().FieldByName(u"Required"_s);
    ApplyToSelected(required, -2, set);
    ApplyToSelected(required, -3, clear);
}

void TMultiDlg::MarkChanged(int row) {
    m_changed[row] = true;
    m_rows[row - 1]->SetNameColor(m_dialog->palette().color(QPalette::WindowText));
    ioMultiProperty->RefreshProps();
}

bool TMultiDlg::Locked() const {
    const TColumnList& columns = m_context.columns;
    const TColumnRecords& f = columns.Fields();
    if (!m_context.modes.derive || !columns.BaseHolds(f.Ref.AsString()))
        return false;
    const int visibility = f.Visibility.AsInteger();
    return visibility == ColumnVisibility::Unused || visibility == ColumnVisibility::Locked;
}

void TMultiDlg::ForEachSelectedColumn(const std::function<void()>& visit) {
    TStaticSet& set = m_context.columns.Set();
    const auto scrolled = std::exchange(set.OnDataScrolled, {});
    const auto restore = qScopeGuard([&] { set.OnDataScrolled = scrolled; });
    const TBookmark current = set.IsEmpty() ? NoBookmark : set.Bookmark();
    for (TBookmark record : m_grid.SelectedRecords()) {
        if (!set.TryGotoBookmark(record))
            continue;
        visit();
    }
    if (current != NoBookmark)
        set.TryGotoBookmark(current);
}

void TMultiDlg::ApplyToSelected(TField& field, int operation, const Variant& value,
                                std::optional<TxProperty> tell) {
    m_context.Changed();
    TColumnList& columns = m_context.columns;
    ForEachSelectedColumn([&] {
        // Inherited columns that derived mode locks keep their settings.
        if (Locked())
            return;
        TStaticSet& set = columns.Set();
        set.Edit();
        if (operation == -2)
            field.SetValue(field.AsInteger() | value.ToInt());
        else if (operation == -3)
            field.SetValue(field.AsInteger() & ~value.ToInt());
        else
            field.SetValue(value);
        set.Post();
        if (tell && m_context.events.setProperty)
            m_context.events.setProperty(*tell, field.Value(), columns.ColumnIndex());
    });
}

void TMultiDlg::GatherSelected() {
    const TColumnRecords& f = m_context.columns.Fields();
    const auto enabled = [this](std::initializer_list<TxProperty> properties) {
        return m_context.Enabled(properties);
    };
    const int bit = ClassBit(ColumnClass(f));
    for (TProperty* row : m_rows)
        row->SetEnabled(row->Enabled() && (row->Tag() & bit) &&
                        m_context.modes.enabled.HasTab(row->Tab()));
    m_groupMask &= f.EnumGroup.AsInteger();
    m_typeMask &= f.EnumColumnType.AsInteger();
    const int type = f.ColumnType.AsInteger();
    TProperty& calc = *m_rows[rCalc - 1];
    calc.SetEnabled((calc.Enabled() || enabled({prControlCalc})) && type == ColType::Computed);
    for (int number : {rValueType, rSize})
        m_rows[number - 1]->SetEnabled(m_rows[number - 1]->Enabled() && type == ColType::Computed);
    TProperty& group = *m_rows[rGroup - 1];
    group.SetEnabled(group.Enabled() || enabled({prControlGroup}));
    TProperty& autoHide = *m_rows[rAutoHide - 1];
    autoHide.SetEnabled(autoHide.Enabled() || enabled({prRequired}));
    if (f.Required.AsInteger() & ColumnRequired::CalcField)
        autoHide.SetEditStyle(ebsCheck, false);
    TProperty& width = *m_rows[rWidth - 1];
    width.SetEnabled(width.Enabled() || enabled({prColWidth}));
    m_rows[rVisibility - 1]->SetEnabled(true);
    if (type == ColType::Formula || type == ColType::Script) {
        TProperty& style = *m_rows[rStyle - 1];
        style.SetEditStyle(ebsCheck, false);
        style.SetName(u"Стиль"_s);
    }
}

void TMultiDlg::ResetChangeMarks() {
    Dialog();
    ioMultiProperty->BeginUpdate();
    const auto done = qScopeGuard([this] { ioMultiProperty->EndUpdate(); });
    m_changed.clear();
    m_pending.erase(rLevel);
    m_requiredBits = 0;
    m_optionBits = 0;
    m_groupMask = -1;
    m_typeMask = -1;
    TProperty& style = *m_rows[rStyle - 1];
    style.SetName(u"Стиль и авторазмер"_s);
    style.SetEditStyle(ebsCheck, true);
    m_rows[rAutoHide - 1]->SetEditStyle(ebsCheck, true);
    for (TProperty* row : m_rows) {
        row->SetEnabled(true);
        row->SetNameColor(m_dialog->palette().color(QPalette::Disabled, QPalette::Text));
    }
    ForEachSelectedColumn([this] { GatherSelected(); });
}

void TMultiDlg::Execute() {
    ResetChangeMarks();
    ioMultiProperty->RefreshProps();
    m_dialog->exec();
}

} // namespace tessara::columnedit
