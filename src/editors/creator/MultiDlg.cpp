#include "editors/creator/MultiDlg.h"

#include "editors/creator/ClmTmpEditor.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QScopeGuard>

namespace tessara::creator {
namespace {

QString SizeSuffix(int autoSize) {
    return autoSize == 1 ? u" (АвтоШирина)"_s : autoSize == 2 ? u" (АвтоВысота)"_s : QString();
}

} // namespace

TMultiDlg::TMultiDlg(TClmTmpEditor& window)
    : QDialog(&window), m_window(window),
      ioMultiProperty(Make<TObjectInspector>(u"ioMultiProperty")) {
    setObjectName(u"MultiDlg"_s);
    // two blanks, as the window has always been called
    setWindowTitle(u"Изменение свойств нескольких  колонок"_s);
    resize(420, 380);
    ioMultiProperty->SetSplitPosition(200);
    const TColumnRows& c = window.Document().C();

    TProperty& required = AddPick(u"Требуется"_s, c.Required, RequiredItems());
    required.SetEditStyle(ebsCheck, true);
    required.OnGetCheckState = [this, &required] {
        return CheckStateOf(m_values.count(&required) && m_autoRequired);
    };
    required.OnSetCheckState = [this, &required, &c](TMultiCheckState state) {
        m_autoRequired = state == mcsChecked;
        SetFieldForSelection(c.AutoRequired, m_autoRequired);
        if (!m_values.count(&required))
            m_values[&required] = QString();
        MarkSet(required);
    };
    AddPick(u"Тип значения"_s, c.ValueType, ValueTypeItems().mid(0, 4));
    AddValue(u"Размер значения"_s, c.ValueSize, true);
    AddOptions(AddPick(u"Группировать"_s, c.Group, GroupItems().mid(0, 7)), c.OptGroup,
               m_groupMask);
    AddOptions(AddPick(u"Тип поля"_s, c.Type, TypeItems()), c.OptType, m_typeMask);
    AddValue(u"Колонка результата"_s, c.Total, true);
    AddValue(u"Строка результата"_s, c.TotalName, false);
    AddPick(u"Строка результата"_s, c.UpperResult, UpperResultItems());
    AddValue(u"Строка заголовка"_s, c.PrevName, false);
    AddPick(u"Попадает в итоги"_s, c.NotTotal, NotTotalItems());
    // the caption has always been spelt so
    AddPick(u"Разымененовать"_s, c.ChangeField, ChangeFieldItems());

    TProperty& style = ioMultiProperty->Add(
        {.name = u"Стиль"_s, .tab = u"Style"_s, .style = ebsCheck | ebsPickList, .readOnly = true});
    style.SetCheckCycle({mcsUnchecked, mcsHorizontal, mcsVertical});
    style.OnDropDownList = [this](QStringList& items) {
        items = QStringList{u"Нет стиля"_s} + m_window.StyleNames();
    };
    style.OnCloseUpList = [this, &style, &c](const QStringList& items, int index) {
        const QString name = index <= 0 ? QString() : items.value(index);
        SetFieldForSelection(c.Style, name);
        m_values[&style] = name;
        MarkSet(style);
        return true;
    };
    style.OnGetValue = [this, &style] {
        return m_values.count(&style) ? m_values[&style] + SizeSuffix(m_autoSize) : QString();
    };
    style.OnGetCheckState = [this] {
        return m_autoSize == 1 ? mcsHorizontal : m_autoSize == 2 ? mcsVertical : mcsUnchecked;
    };
    style.OnSetCheckState = [this, &style, &c](TMultiCheckState state) {
        m_autoSize = state == mcsHorizontal ? 1 : state == mcsVertical ? 2 : 0;
        SetFieldForSelection(c.AutoSize, m_autoSize);
        if (!m_values.count(&style))
            m_values[&style] = QString();
        MarkSet(style);
    };
    // Shown as it always was; choosing a table for several columns at once is not offered.
    ioMultiProperty->Add({.name = u"Имя таблицы в БД"_s, .tab = u"TableName"_s, .readOnly = true});
    Column{ioMultiProperty}.Tight().AttachTo(this);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\Creator"_s, foPlacement, u"MultiDlg"_s))
        ->Load();
}

TProperty& TMultiDlg::AddPick(const QString& caption, TField& field, const QStringList& items) {
    TProperty& item = ioMultiProperty->Add(
        {.name = caption, .style = ebsPickList, .pickList = items, .readOnly = true});
    item.OnCloseUpList = [this, &item, &field](const QStringList& list, int index) {
        if (index < 0)
            return false;
        SetFieldForSelection(field, index);
        m_values[&item] = list.value(index);
        MarkSet(item);
        return true;
    };
    item.OnGetValue = [this, &item] { return m_values.count(&item) ? m_values[&item] : QString(); };
    return item;
}

TProperty& TMultiDlg::AddValue(const QString& caption, TField& field, bool integer) {
    TProperty& item = ioMultiProperty->Add({.name = caption});
    item.OnSetValue = [this, &item, &field, integer](const QString& text) {
        SetFieldForSelection(field, integer ? Variant(StrToInt(text.trimmed())) : Variant(text));
        m_values[&item] = text;
        MarkSet(item);
    };
    item.OnGetValue = [this, &item] { return m_values.count(&item) ? m_values[&item] : QString(); };
    return item;
}

void TMultiDlg::AddOptions(TProperty& item, TField& field, int& mask) {
    item.SetEditStyle(ebsCheckList, true);
    item.OnGetListCheckState = [&mask](const QStringList&, int index) {
        return index >= 0 && index < 31 && (mask >> index & 1);
    };
    item.OnSetListCheckState = [this, &item, &field, &mask](const QStringList&, int index,
                                                            bool checked) {
        if (index < 0 || index >= 31)
            return;
        mask = checked ? mask | (1 << index) : mask & ~(1 << index);
        SetFieldForSelection(field, mask);
        MarkSet(item);
    };
}

void TMultiDlg::MarkSet(TProperty& item) {
    item.SetNameColor(palette().color(QPalette::WindowText));
    ioMultiProperty->RefreshProps();
}

void TMultiDlg::Reset() {
    m_values.clear();
    m_autoRequired = false;
    m_autoSize = 0;
    for (TProperty* item : ioMultiProperty->Properties())
        item->SetNameColor(palette().color(QPalette::Disabled, QPalette::WindowText));
    ioMultiProperty->RefreshProps();
}

void TMultiDlg::Execute() {
    Reset();
    exec();
}

void TMultiDlg::SetFieldForSelection(TField& field, const Variant& value) {
    TClmDocument& document = m_window.Document();
    TStaticSet& set = document.Cols();
    TCoolGrid& grid = *m_window.ColumnGrid();
    set.CheckBrowseMode();
    const TBookmark current = set.IsEmpty() ? NoBookmark : set.Bookmark();
    set.DisableControls();
    const auto restore = qScopeGuard([&] {
        if (set.IsEditing())
            set.Cancel();
        if (current != NoBookmark)
            set.TryGotoBookmark(current);
        set.EnableControls();
        m_window.UpdateStatus();
    });
    for (TBookmark record : grid.Selection().Items()) {
        if (!set.TryGotoBookmark(record) || document.C().ReadOnly.AsBoolean())
            continue;
        set.Edit();
        field.SetValue(value);
        try {
            set.Post();
        } catch (const EAbort&) {
            // The user kept this row as it was; the others still take the value.
            set.Cancel();
        }
    }
}

} // namespace tessara::creator
