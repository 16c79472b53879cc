#include "columnedit/InspectorEditing.h"
#include "columnedit/model/ScriptRename.h"

#include "columnedit/model/ToolFunctions.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"

#include <QMenu>

namespace tessara::columnedit {
namespace {

int SetBit(int value, int bit, bool on) {
    return on ? value | bit : value & ~bit;
}

const QStringList SingleValueItems = {u"Выводить все значения"_s,
                                      u"Выводить только первое значение"_s,
                                      u"Объединять повторяющиеся строки"_s};
const QStringList CtrlCritItems = {u"Не подводить итоги"_s, u"Подводить итоги только по нулю"_s,
                                   u"Подводить итоги"_s};
const QStringList AutoHideItems = {u"Выводить только видимое поле"_s, u"Всегда выводить в отчет"_s,
                                   u"Создать поле для вычислений"_s};
const QStringList ResDiffItems = {u"Выдавать ошибку"_s, u"Предупреждать"_s, u"Игнорировать"_s};
const QStringList FunctionItems = {u"Нет"_s, u"Суммировать"_s, u"Минимум"_s, u"Максимум"_s,
                                   u"Последнее"_s};
const std::vector<int> FunctionGroups = {ColumnGroup::None, ColumnGroup::Sum, ColumnGroup::Min,
                                         ColumnGroup::Max, ColumnGroup::Last};
const QStringList VisibilityChoices = {u"Используемая в наследнике"_s,
                                       u"Недоступная в наследнике"_s,
                                       u"Неиспользуемая, но доступная в наследнике"_s,
                                       u"Используемая, но неизменяемая в наследнике"_s};
const std::vector<int> VisibilityPositions = {0, 2, 4, 5};
/// The bits of the items of the options list, in list order.
const std::vector<int> OptionBits = {0x1, 0x2, 0x4, 0x10000, 0x100, 0x800, 0x400000, 0x8, 0x10};
const QStringList OptionItems = {u"Пустые строки после промежуточных итогов"_s,
                                 u"Не подводить итоги по одной строке"_s,
                                 u"Не выводить заголовок для одной строки"_s,
                                 u"Выводить только в итоги"_s,
                                 u"Выводить в итог колонки, левее текущей"_s,
                                 u"Не изменять стиль неитоговых строк"_s,
                                 u"Объединять итоговые строки"_s,
                                 u"Удалять незначимые заголовки"_s,
                                 u"Удалять незначимые итоги"_s};

constexpr int OptionOnlyFirst = 0x20;
constexpr int OptionMergeRepeated = 0x800000;
constexpr int OptionReadOnly = 0x400;
constexpr int NoTotals = 0x40000, TotalsOnZero = 0x80000, Totals = 0x100000;

/// The offered positions of a split list: row 47 the allowed ones, row 58 also the digit count
/// and never position 0.
std::vector<int> SplitPositions(int allowed, int digits, bool generalization) {
    std::vector<int> positions;
    for (int bit = 0; bit <= digits && bit < 32; ++bit) {
        const bool offered = (allowed & (1 << bit)) || (generalization && bit == digits);
        if (offered && !(generalization && bit == 0))
            positions.push_back(bit);
    }
    return positions;
}
} // namespace

void TInspectorValueRows::Bind() {
    BindFlags();
    BindTexts();
    BindLists();
}

void TInspectorValueRows::BindFlags() {
    struct TFlagRow {
        int row;
        TField* field;
        int bit;
        QString set, clear;
    };
    const std::vector<TFlagRow> flags = {
        {1, &f.Required, 0x80, u"Скрывать"_s, u"Показывать"_s},
        {16, &f.Options, 0x200000, u"Да"_s, u"Нет"_s},
        {18, &f.Required, 0x40, u"Нет"_s, u"Да"_s},
        {19, &f.Required, 0x08, u"Игнорировать в скриптах"_s, u"Генерировать ошибку"_s},
        {21, &f.Required, 0x10, u"Да"_s, u"Нет"_s},
        {42, &f.Options, 0x20000, u"Округлять"_s, u"Нет"_s},
        {52, &f.Options, 0x1000, u"Свёрнуто"_s, u"Развёрнуто"_s},
        {41, &f.Options, OptionReadOnly, u"Да"_s, u"Нет"_s},
    };
    for (const TFlagRow& flag : flags) {
        TProperty& row = Row(flag.row);
        TField* field = flag.field;
        const int bit = flag.bit;
        row.OnGetCheckState = [this, field, bit] {
            return CheckStateOf(Open() && (field->AsInteger() & bit));
        };
        row.OnGetValue = [this, field, bit, set = flag.set, clear = flag.clear] {
            return Open() ? ((field->AsInteger() & bit) ? set : clear) : QString();
        };
        row.OnSetCheckState = [this, field, bit](TMultiCheckState state) {
            field->SetValue(SetBit(field->AsInteger(), bit, state == mcsChecked));
            Post();
            m_context.Changed();
        };
    }
    struct TBoolRow {
        int row;
        TField* field;
        QString yes, no;
        bool refresh = false;
    };
    const std::vector<TBoolRow> booleans = {
        {53, &f.CtrlMovData, u"Переносить"_s, u"Не переносить"_s},
        {55, &f.ControlRule, u"Да"_s, u"Нет"_s, true},
        {62, &f.SaveToXML, u"Да"_s, u"Нет"_s},
        {63, &f.IgnoreAbsenceField, u"Да"_s, u"Нет"_s},
        {65, &f.IgnoreField, u"Да"_s, u"Нет"_s},
        {66, &f.IsServiceField, u"Да"_s, u"Нет"_s},
        {67, &f.IsForeignKey, u"Да"_s, u"Нет"_s},
        {68, &f.IsKeyField, u"Да"_s, u"Нет"_s},
        {72, &f.FilterColumn, u"Да"_s, u"Нет"_s},
    };
    for (const TBoolRow& flag : booleans) {
        TProperty& row = Row(flag.row);
        TField* field = flag.field;
        row.OnGetCheckState = [this, field] { return CheckStateOf(Open() && field->AsBoolean()); };
        row.OnGetValue = [this, field, yes = flag.yes, no = flag.no] {
            return Open() ? (field->AsBoolean() ? yes : no) : QString();
        };
        row.OnSetCheckState = [this, field, refresh = flag.refresh](TMultiCheckState state) {
            field->SetValue(state == mcsChecked);
            Post();
            m_context.Changed();
            if (refresh)
                m_context.Refresh();
        };
    }
    // "Вычислять только на интерфейсе": a sum type outside the five items
    TProperty& logic = Row(54);
    logic.OnGetCheckState = [this] {
        const int total = f.CtrlTotal.IsNull() ? -1 : f.CtrlTotal.AsInteger();
        return CheckStateOf(Open() && (total < 0 || total > 4));
    };
    logic.OnGetValue = [this] {
        const int total = f.CtrlTotal.IsNull() ? -1 : f.CtrlTotal.AsInteger();
        return Open() ? ((total < 0 || total > 4) ? u"Да"_s : u"Нет"_s) : QString();
    };
    logic.OnSetCheckState = [this](TMultiCheckState state) {
        f.CtrlTotal.SetValue(state == mcsChecked ? -1 : 0);
        Post();
        m_context.Changed();
    };
}

void TInspectorValueRows::BindTexts() {
    // rows that store as typed and tell the host only that something changed
    for (int number : {4, 8, 25, 27, 45, 46}) {
        TProperty& row = Row(number);
        TField* field = &f.DataSet().FieldByName(row.FieldName());
        row.OnSetValue = [this, field](const QString& text) {
            field->SetText(text);
            Post();
            m_context.Touched();
        };
    }
    Row(13).OnSetValue = [this](const QString& text) {
        f.Caption.SetValue(text);
        Post();
        m_context.SetProperty(prColTitle, text);
        m_context.Changed();
    };
    Row(15).OnSetValue = [this](const QString& text) {
        f.TextFormat.SetValue(text);
        f.Style.Clear();
        Post();
        m_context.Changed();
        m_context.SetProperty(prStyle, text);
        if (!text.trimmed().isEmpty() && !SameText(text.trimmed(), u"General"_s) &&
            m_context.showTooltip)
            m_context.showTooltip(
                u"Вместо числового формата рекомендуется использовать \"Стиль\"."_s,
                m_inspector->mapToGlobal(m_inspector->ValueRect(Row(15)).bottomLeft()));
    };
    Row(34).OnSetValue = [this](const QString& text) {
        f.DerefParams.SetValue(text);
        Post();
        m_context.Changed();
    };
    for (int number : {59, 61})
        Row(number).OnSetValue = [this](const QString& text) {
            f.Note.SetValue(text);
            Post();
            m_context.Refresh();
            m_context.Changed();
        };
    Row(40).OnSetValue = [this](const QString& text) {
        bool ok = false;
        const int level = text.trimmed().toInt(&ok);
        const int value = ok ? level : 0;
        if (value == f.KitColLevel.AsInteger() && !f.KitColLevel.IsNull())
            return;
        f.KitColLevel.SetValue(value);
        Post();
        m_context.SetProperty(prColLevel, value);
        m_context.Changed();
    };
    TProperty& width = Row(60);
    width.OnGetValue = [this] { return Open() ? f.ColWidth.AsString() : QString(); };
    width.OnSetValue = [this](const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok)
            return;
        f.ColWidth.SetValue(value);
        Post();
        m_context.SetProperty(prColWidth, value);
    };
    for (int number : {45, 46})
        Row(number).SetPickList(
            {QString(), u"Итого по <*>"_s, u"Итого по <*~Стиль>"_s, u"Пусто"_s});
    // "Имя поля в БД Зеп": a parameter of the column, or the database name
    TProperty& project = Row(10);
    project.OnGetValue = [this] {
        if (!Open())
            return QString();
        const Ref<IVariables> list = NewParameterList();
        list->SetText(f.Parameters.AsString());
        return list->Exists(u"ИмяПоляЗеп"_s) ? list->Value(u"ИмяПоляЗеп"_s).ToString()
                                             : f.InterfaceFieldName.AsString();
    };
    project.OnSetValue = [this](const QString& text) {
        const Ref<IVariables> list = NewParameterList();
        list->SetText(f.Parameters.AsString());
        if (SameText(text, f.InterfaceFieldName.AsString()))
            list->Remove(u"ИмяПоляЗеп"_s);
        else
            list->SetValue(u"ИмяПоляЗеп"_s, text);
        f.Parameters.SetValue(list->Text());
        Post();
        m_context.Changed();
    };
    // "Маска": the split mask of a code
    TProperty& mask = Row(36);
    mask.OnGetValue = [this] {
        if (!Open())
            return QString();
        const int type = f.ColumnType.AsInteger();
        const bool script = type == ColType::Formula || type == ColType::Script;
        if (type != ColType::Field && type != ColType::Computed &&
            !(script && m_context.Enabled({prScriptMask})))
            return QString();
        return ClsMaskText(f.HighDigit.AsInteger(), f.EnumOffset.AsInteger());
    };
    mask.OnSetValue = [this](const QString& text) {
        const TClsMask parsed = ParseClsMask(text);
        f.HighDigit.SetValue(parsed.digits);
        f.EnumOffset.SetValue(parsed.allowed);
        f.Offset.SetValue(f.Offset.AsInteger() & parsed.allowed);
        Post();
        m_context.SetProperty(prMask, text.trimmed());
        m_context.Changed();
    };
}

void TInspectorValueRows::BindLists() {
    // "Тип колонки" in its two forms
    Row(3).SetPickList(ColumnTypeItems());
    Row(3).OnCloseUpList = [this](const QStringList&, int index) {
        ChooseColumnType(index, false);
        return true;
    };
    const QStringList chartTypes = {ColumnTypeItems()[ColType::Field],
                                    ColumnTypeItems()[ColType::Computed],
                                    ColumnTypeItems()[ColType::Query]};
    Row(2).SetPickList(chartTypes);
    Row(2).OnCloseUpList = [this](const QStringList&, int index) {
        ChooseColumnType(ColType::Field + index, true);
        return true;
    };
    // "Тип поля"
    TProperty& type = Row(12);
    type.OnDropDownList = [this](QStringList& items) {
        int mask = f.EnumColumnType.IsNull() ? -1 : f.EnumColumnType.AsInteger();
        if (m_context.modes.checkType == CheckControlTemplate ||
            m_context.modes.checkType == CheckKitTemplate) {
            mask &= ~((1 << FieldType::Result) | (1 << FieldType::Belt) | (1 << FieldType::Cross) |
                      (1 << FieldType::CrossResult));
            if (mask == 0)
                mask = 1 << FieldType::Standard;
        }
        items = FillMaskedList(mask, {1, 2, 4, 8, 16, 32}, TypeItems(), m_context.modes.admin);
    };
    type.OnCloseUpList = [this](const QStringList& items, int index) {
        const int chosen = TypeItems().indexOf(items.value(index));
        if (chosen < 0 || chosen == f.Type.AsInteger())
            return false;
        m_context.Changed();
        f.Type.SetValue(chosen);
        if (f.Sort.AsInteger() == 0 &&
            (chosen == FieldType::Criterion || chosen == FieldType::Belt))
            f.Sort.SetValue(1);
        if (chosen != FieldType::Result && chosen != FieldType::Criterion &&
            chosen != FieldType::CrossResult)
            f.ResultScript.Clear();
        Post();
        m_context.Refresh();
        return true;
    };
    // "Тип значения"
    TProperty& valueType = Row(26);
    valueType.SetPickList(ValueTypeItems());
    valueType.OnCloseUpList = [this](const QStringList&, int index) {
        if (index == f.ValueType.AsInteger() && !f.ValueType.IsNull() && !Row(26).Value().isEmpty())
            return false;
        f.ValueType.SetValue(index);
        m_context.Changed();
        if (index != ColumnValueType::Integer)
            f.HighDigit.SetValue(0);
        f.ValueSize.SetValue(index == ColumnValueType::String ? 255 : 0);
        f.SumSeparator.SetValue(QString());
        Post();
        m_context.Refresh();
        if (m_context.Enabled({prMask}))
            m_context.SetProperty(prMask, Row(36).Enabled() ? Row(36).Value() : QString());
        return true;
    };
    Row(28).SetPickList(SortItems());
    Row(28).OnCloseUpList = [this](const QStringList&, int index) {
        f.Sort.SetValue(index);
        Post();
        m_context.Changed();
        return true;
    };
    // "Группировать"
    TProperty& group = Row(29);
    group.OnDropDownList = [this](QStringList& items) {
        const int type = f.ColumnType.AsInteger();
        int mask =
            type == ColType::Computed || type == ColType::Query ? 0xFF : f.EnumGroup.AsInteger();
        if (m_context.Enabled({prControlGroup}))
            mask &= 0x3F;
        if (m_context.Enabled({prChartGroup}))
            mask = 0x3F;
        items = FillMaskedList(mask, {1, 2, 4, 8, 16, 32, 64, 128}, GroupItems(),
                               m_context.modes.admin);
    };
    group.OnCloseUpList = [this](const QStringList& items, int index) {
        const int chosen = GroupItems().indexOf(items.value(index));
        if (chosen < 0 || chosen == f.Group.AsInteger())
            return false;
        m_context.Changed();
        if (m_context.Enabled({prControlGroupColumnType}) && chosen == ColumnGroup::Key &&
            f.CtrlTotal.IsNull())
            f.CtrlTotal.SetValue(0);
        f.Group.SetValue(chosen);
        f.SumSeparator.SetValue(QString());
        Post();
        m_context.Refresh();
        return true;
    };
    group.OnGetValue = [this] {
        if (!Open() || f.Group.IsNull())
            return QString();
        try {
            const int kind = f.Group.AsInteger();
            const QString name = GroupItems().value(kind);
            const int digits = f.HighDigit.AsInteger();
            if ((kind == ColumnGroup::Key || kind == ColumnGroup::Generalization ||
                 kind == ColumnGroup::OtherLevelTotal) &&
                digits > 1 && !m_context.Enabled({prControlGroup}))
                return u"%1 (%2)"_s.arg(
                    name, GroupCodeMask(digits, f.Div.AsInteger(),
                                        f.ValueType.AsInteger() == ColumnValueType::Integer));
            const int valueType = f.ValueType.AsInteger();
            if (kind == ColumnGroup::Sum &&
                (valueType == ColumnValueType::String || valueType == ColumnValueType::Data) &&
                !f.SumSeparator.AsString().isEmpty())
                return u"Конкатенация через \"%1\""_s.arg(f.SumSeparator.AsString());
            return name;
        } catch (const std::exception&) {
            return QString();
        }
    };
    group.OnEditButtonClick = [this] {
        const int kind = f.Group.AsInteger();
        if (kind != ColumnGroup::None && kind != ColumnGroup::Key &&
            kind != ColumnGroup::Generalization && kind != ColumnGroup::OtherLevelTotal)
            return;
        m_context.Changed();
        const bool integer = f.ValueType.AsInteger() == ColumnValueType::Integer;
        const int digits = f.HighDigit.AsInteger();
        QMenu menu(m_inspector);
        qint64 value = integer ? 1 : 0;
        for (int cut = 0; cut <= digits; ++cut) {
            QAction* item = menu.addAction(QString(digits - cut, u'D') + QString(cut, u'X'));
            item->setCheckable(true);
            item->setChecked(value == f.Div.AsInteger());
            item->setData(value);
            value = integer ? std::min<qint64>(value * 10, INT_MAX) : value + 1;
        }
        const QRect rect = m_inspector->ValueRect(Row(29));
        if (QAction* chosen = menu.exec(m_inspector->mapToGlobal(rect.bottomLeft()))) {
            if (!f.DataSet().IsEditing())
                f.DataSet().Edit();
            f.Div.SetValue(chosen->data().toInt());
            Post();
            m_inspector->RefreshProps();
        }
    };
    // "Функция" of a script column
    TProperty& function = Row(48);
    function.SetPickList(FunctionItems);
    function.OnGetValue = [this] {
        if (!Open())
            return QString();
        const auto found =
            std::find(FunctionGroups.begin(), FunctionGroups.end(), f.Group.AsInteger());
        return found == FunctionGroups.end() ? QString()
                                             : FunctionItems[found - FunctionGroups.begin()];
    };
    function.OnCloseUpList = [this](const QStringList&, int index) {
        if (index < 0 || index >= int(FunctionGroups.size()))
            return false;
        f.Group.SetValue(FunctionGroups[index]);
        f.Required.SetValue(
            SetBit(f.Required.AsInteger(), ColumnRequired::NotInTotals, index == 0));
        Post();
        m_context.Refresh();
        m_context.Changed();
        return true;
    };
    // "Разыменовать" and "Вычислять" keep "before grouping" together
    const auto linkCalc = [this] {
        if (f.ChangeField.AsInteger() == ChangeFieldItem::BeforeGroup &&
            f.Calc.AsInteger() == CalcItem::Standard)
            f.Calc.SetValue(CalcItem::BeforeGroup);
    };
    Row(33).SetPickList(ChangeFieldItems());
    Row(33).OnCloseUpList = [this, linkCalc](const QStringList&, int index) {
        f.ChangeField.SetValue(index);
        linkCalc();
        Post();
        m_context.Changed();
        return true;
    };
    Row(51).OnDropDownList = [this](QStringList& items) {
        items = CalcItems();
        if (!m_context.Enabled({prControlCalc}))
            items.removeLast();
    };
    Row(51).OnCloseUpList = [this, linkCalc](const QStringList&, int index) {
        if (index == f.Calc.AsInteger())
            return false;
        f.Calc.SetValue(index);
        linkCalc();
        Post();
        m_context.Changed();
        return true;
    };
    // "Расположение результата": the list places the result, the check box is Total
    TProperty& upper = Row(39);
    upper.SetPickList(UpperResultItems());
    upper.OnGetCheckState = [this] {
        return CheckStateOf(Open() &&
                            (m_context.columns.ColumnIndex() == 0 || f.Total.AsBoolean()));
    };
    upper.OnSetCheckState = [this](TMultiCheckState state) {
        if (m_context.columns.ColumnIndex() == 0 || f.Total.AsBoolean() == (state == mcsChecked))
            return;
        f.Total.SetValue(state == mcsChecked);
        Post();
        m_context.Changed();
    };
    // "Не выводить повторяющиеся значения"
    TProperty& single = Row(43);
    single.SetPickList(SingleValueItems);
    single.OnGetValue = [this] {
        if (!Open())
            return QString();
        const int options = f.Options.AsInteger();
        if ((options & OptionOnlyFirst) && (options & OptionMergeRepeated))
            return SingleValueItems[2];
        return options & OptionOnlyFirst ? SingleValueItems[1] : SingleValueItems[0];
    };
    single.OnCloseUpList = [this](const QStringList&, int index) {
        int options = f.Options.AsInteger() & ~(OptionOnlyFirst | OptionMergeRepeated);
        if (index >= 1)
            options |= OptionOnlyFirst;
        if (index == 2)
            options |= OptionMergeRepeated;
        f.Options.SetValue(options);
        Post();
        m_context.Changed();
        return true;
    };
    // "Опции" of a criterion
    TProperty& options = Row(49);
    options.SetPickList(OptionItems);
    options.OnGetListCheckState = [this](const QStringList&, int index) {
        return index >= 0 && index < int(OptionBits.size()) &&
               (f.Options.AsInteger() & OptionBits[index]);
    };
    options.OnSetListCheckState = [this](const QStringList&, int index, bool checked) {
        if (index < 0 || index >= int(OptionBits.size()))
            return;
        f.Options.SetValue(SetBit(f.Options.AsInteger(), OptionBits[index], checked));
        m_context.Changed();
    };
    options.OnGetValue = [this] {
        QString text;
        if (!Open())
            return text;
        for (size_t index = 0; index < OptionBits.size(); ++index)
            if (f.Options.AsInteger() & OptionBits[index])
                text += OptionItems[int(index)] + u';';
        return text;
    };
    TProperty& crit = Row(50);
    crit.SetPickList(CtrlCritItems);
    crit.OnGetValue = [this] {
        if (!Open())
            return QString();
        const int o = f.Options.AsInteger();
        if (o & NoTotals)
            return CtrlCritItems[0];
        if (o & TotalsOnZero)
            return CtrlCritItems[1];
        return o & Totals ? CtrlCritItems[2] : CtrlCritItems[0];
    };
    crit.OnCloseUpList = [this](const QStringList&, int index) {
        int o = f.Options.AsInteger();
        const int bits[] = {NoTotals, TotalsOnZero, Totals};
        if (index < 0 || index > 2 || (o & bits[index]))
            return false;
        if (index == 2)
            o = (o & ~(TotalsOnZero | NoTotals)) | Totals;
        else
            o = (o & ~(bits[1 - index] | Totals)) | bits[index];
        f.Options.SetValue(o);
        Post();
        m_context.Changed();
        return true;
    };
    // "Требуется"
    TProperty& autoHide = Row(20);
    autoHide.OnDropDownList = [this](QStringList& items) {
        items = AutoHideItems;
        if (f.ColumnType.AsInteger() == ColType::Script)
            items.removeLast();
    };
    autoHide.OnCloseUpList = [this](const QStringList& items, int index) {
        const int chosen = AutoHideItems.indexOf(items.value(index));
        int r = f.Required.AsInteger();
        if (chosen == 0)
            r &= ~(ColumnRequired::AlwaysOutput | ColumnRequired::CalcField);
        else if (chosen == 1)
            r = (r & ~ColumnRequired::CalcField) | ColumnRequired::AlwaysOutput;
        else if (chosen == 2)
            r = (r & ~(ColumnRequired::Automatic | ColumnRequired::AlwaysOutput)) |
                ColumnRequired::CalcField;
        else
            return false;
        f.Required.SetValue(r);
        Post();
        m_context.Refresh();
        m_context.Changed();
        return true;
    };
    autoHide.SetPartHint(TCellPart::Check, u"Автопростановка свойства"_s);
    autoHide.OnGetCheckState = [this] {
        return CheckStateOf(Open() && (f.Required.AsInteger() & ColumnRequired::Automatic));
    };
    autoHide.OnSetCheckState = [this](TMultiCheckState state) {
        f.Required.SetValue(
            SetBit(f.Required.AsInteger(), ColumnRequired::Automatic, state == mcsChecked));
        Post();
        m_context.Changed();
    };
    autoHide.OnGetValue = [this] {
        if (!Open())
            return QString();
        const int r = f.Required.AsInteger();
        QString text = r & ColumnRequired::CalcField      ? AutoHideItems[2]
                       : r & ColumnRequired::AlwaysOutput ? AutoHideItems[1]
                                                          : AutoHideItems[0];
        if ((r & ColumnRequired::Automatic) && m_context.Enabled({prAutoHide}))
            text += u" (Авто)"_s;
        return text;
    };
    // "Принадлежность поля" and "Тип суммы"
    TProperty& owner = Row(56);
    owner.SetPickList({u"Интерфейс"_s, u"Алгоритмы"_s});
    owner.OnGetValue = [this] {
        return Open() ? (f.CtrlTotal.AsInteger() == 1 ? u"Алгоритмы"_s : u"Интерфейс"_s)
                      : QString();
    };
    owner.OnCloseUpList = [this](const QStringList&, int index) {
        f.CtrlTotal.SetValue(index == 1 ? 1 : 0);
        Post();
        m_context.Changed();
        return true;
    };
    Row(57).SetPickList(CtrlTotalItems());
    Row(57).OnCloseUpList = [this](const QStringList&, int index) {
        f.CtrlTotal.SetValue(index);
        Post();
        m_context.Refresh();
        m_context.Changed();
        return true;
    };
    // "Действие при отличии от ЭЦП"
    TProperty& diff = Row(64);
    diff.SetPickList(ResDiffItems);
    diff.OnGetValue = [this] {
        if (!Open())
            return QString();
        return f.IsServiceField.AsBoolean() ? ResDiffItems[2]
               : f.IgnoreField.AsBoolean()  ? ResDiffItems[1]
                                            : ResDiffItems[0];
    };
    diff.OnCloseUpList = [this](const QStringList&, int index) {
        f.IgnoreField.SetValue(index == 1);
        f.IsServiceField.SetValue(index == 2);
        Post();
        m_context.Changed();
        return true;
    };
    // "Набор данных"
    TProperty& dataSet = Row(69);
    const auto pageNames = [this] {
        const Ref<ITableInfoX>& table = m_context.columns.Table();
        if (table && table->Properties()->Exists(u"_DSPageNames"_s))
            return FromCommaText(NamedText(table, u"_DSPageNames"_s));
        return QStringList{u"Заголовок"_s};
    };
    dataSet.OnDropDownList = [pageNames](QStringList& items) { items = pageNames(); };
    dataSet.OnGetValue = [this, pageNames] {
        return Open() ? pageNames().value(f.DataSetNumber.AsInteger()) : QString();
    };
    dataSet.OnCloseUpList = [this, pageNames](const QStringList& items, int index) {
        f.DataSetNumber.SetValue(std::max<int>(0, pageNames().indexOf(items.value(index))));
        Post();
        m_context.Changed();
        return true;
    };
    // "Область видимости колонки": four of the six items; the others are set by code only
    TProperty& visibility = Row(71);
    visibility.SetPickList(VisibilityChoices);
    visibility.OnCloseUpList = [this](const QStringList&, int index) {
        if (index < 0 || index >= int(VisibilityPositions.size()))
            return false;
        f.Visibility.SetValue(VisibilityPositions[index]);
        Post();
        m_context.Changed();
        return true;
    };
    // "Количество незначимых цифр" and "Уровень обобщения"
    for (int number : {47, 58}) {
        const bool generalization = number == 58;
        TProperty& row = Row(number);
        row.OnDropDownList = [this, generalization](QStringList& items) {
            items.clear();
            const int digits = f.HighDigit.AsInteger();
            for (int bit : SplitPositions(f.EnumOffset.AsInteger(), digits, generalization))
                items << DigitMaskText(bit, digits);
        };
        row.OnGetListCheckState = [this, generalization](const QStringList&, int index) {
            const auto positions =
                SplitPositions(f.EnumOffset.AsInteger(), f.HighDigit.AsInteger(), generalization);
            return index >= 0 && index < int(positions.size()) &&
                   (f.Offset.AsInteger() & (1 << positions[index]));
        };
        row.OnSetListCheckState = [this, generalization](const QStringList&, int index,
                                                         bool checked) {
            const auto positions =
                SplitPositions(f.EnumOffset.AsInteger(), f.HighDigit.AsInteger(), generalization);
            if (index < 0 || index >= int(positions.size()))
                return;
            f.Offset.SetValue(SetBit(f.Offset.AsInteger(), 1 << positions[index], checked));
            if (!generalization)
                m_context.Changed();
        };
        row.OnGetValue = [this, generalization] {
            if (!Open())
                return QString();
            const int offset = f.Offset.AsInteger();
            if (generalization && offset <= 1)
                return u"Нет обобщения"_s;
            return OffsetMaskText(offset, f.HighDigit.AsInteger());
        };
        row.OnCloseUpList = [this](const QStringList&, int) {
            Post();
            m_context.Touched();
            return true;
        };
    }
    Row(49).OnCloseUpList = [this](const QStringList&, int) {
        Post();
        m_context.Touched();
        return true;
    };
}

void TInspectorValueRows::ChooseColumnType(int type, bool chart) {
    const int old = f.ColumnType.AsInteger();
    if (type == old && !f.ColumnType.IsNull())
        return;
    TColumnList& columns = m_context.columns;
    m_context.Changed();
    QString script;
    if (!chart) {
        const bool translate = ((old == ColType::Script && type == ColType::Computed) ||
                                (old == ColType::Computed && type == ColType::Script)) &&
                               !f.Script.AsString().isEmpty();
        if (translate) {
            // Names in a script of a column are column names, in a computed field field names.
            script = f.Script.AsString();
            const Ref<ITableInfoX>& table = columns.Table();
            if (table) {
                columns.WriteColumns();
                script = type == ColType::Computed ? NamesToFieldNames(script, table)
                                                   : FieldNamesToNames(script, table);
            }
        }
    }
    if (!f.DataSet().IsEditing())
        f.DataSet().Edit();
    columns.Fields().ClearSettings();
    f.ColumnType.SetValue(type);
    if (!chart) {
        f.Script.SetValue(script);
        if (m_context.Enabled({prStyle}) && (type == ColType::Formula || type == ColType::Script) &&
            columns.ClmTemplate())
            f.Style.SetValue(NamedText(columns.ClmTemplate(), u"ScriptStyle"_s));
        if (type == ColType::Script) {
            f.Group.SetValue(ColumnGroup::Sum);
            f.ValueType.SetValue(ColumnValueType::Fraction);
        }
        if (type == ColType::Query)
            f.Required.SetValue(1);
        if (type == ColType::Computed ||
            (type == ColType::Field && m_context.modes.defaultTemplate)) {
            // The field name row must be editable before the automatic name is given.
            Post();
            m_context.Refresh();
            f.DataSet().Edit();
            columns.ApplyComputedDefaults();
        }
    } else if (type == ColType::Computed) {
        if (m_context.Enabled({prControlColumnType})) {
            f.EnumGroup.SetValue(-1);
            f.Group.SetValue(ColumnGroup::None);
            f.EnumOffset.SetValue(-1);
            f.HighDigit.SetValue(10);
        }
        if (m_context.Enabled({prChartColumnType})) {
            f.EnumGroup.SetValue(-1);
            f.Group.SetValue(ColumnGroup::Sum);
            f.EnumColumnType.SetValue(-1);
            f.Type.SetValue(FieldType::Standard);
        }
        columns.GiveAutomaticFieldName();
        for (TField* field : {&f.ValueType, &f.Sort, &f.Calc, &f.Visibility, &f.ChangeField})
            field->SetValue(0);
    }
    Post();
    m_context.Refresh();
}

} // namespace tessara::columnedit
