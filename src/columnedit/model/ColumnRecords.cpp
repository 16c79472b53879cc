#include "columnedit/model/ColumnRecords.h"

#include "platform/api/ZorEditorTypes.h"
#include "platform/data/FieldBuilders.h"

namespace tessara::columnedit {
namespace {

using fields::Flag;
using fields::Items;
using fields::Memo;
using fields::Number;
using fields::Text;

} // namespace

const QStringList& ColumnTypeItems() {
    static const QStringList items = {u"Формула"_s, u"Счетчик"_s,         u"Скрипт"_s,
                                      u"Поле"_s,    u"Вычислимое поле"_s, u"Колонка запроса"_s};
    return items;
}
const QStringList& TypeItems() {
    static const QStringList items = {u"Результат"_s, u"Стандартное"_s, u"Критерий"_s,
                                      u"Лента"_s,     u"Кросс"_s,       u"Кросс-Результат"_s};
    return items;
}
const QStringList& SortItems() {
    // "Повозрастанию" is stored and shown as one word
    static const QStringList items = {u"Нет"_s, u"Повозрастанию"_s, u"Поубыванию"_s};
    return items;
}
const QStringList& GroupItems() {
    static const QStringList items = {
        u"Нет"_s,     u"Да"_s,       u"Суммировать"_s, u"Последнее"_s,
        u"Минимум"_s, u"Максимум"_s, u"Обобщение"_s,   u"Итог другого уровня"_s};
    return items;
}
const QStringList& UpperResultItems() {
    static const QStringList items = {u"Заголовок"_s, u"Внизу"_s, u"Вверху"_s, u"С заголовком"_s};
    return items;
}
const QStringList& ValueTypeItems() {
    static const QStringList items = {u"Целое"_s, u"Строка"_s, u"Дробное"_s,           u"Данные"_s,
                                      u"Флаг"_s,  u"Дата"_s,   u"Дробное(плавающее)"_s};
    return items;
}
const QStringList& ChangeFieldItems() {
    static const QStringList items = {u"Стандартно"_s, u"До сортировки"_s, u"До группировки"_s};
    return items;
}
const QStringList& CalcItems() {
    static const QStringList items = {u"Стандартно"_s, u"До группировки"_s, u"На форме"_s};
    return items;
}
const QStringList& CtrlTotalItems() {
    static const QStringList items = {u"Стандартная"_s, u"Начальный остаток"_s,
                                      u"Требуемая сумма"_s, u"Конечный остаток"_s,
                                      u"Часть требуемой суммы"_s};
    return items;
}
const QStringList& VisibilityItems() {
    static const QStringList items = {u"Используемая в наследнике"_s,
                                      u"Неиспользуемая, но доступная"_s,
                                      u"Недоступная в наследнике"_s,
                                      u"Неизменяемая"_s,
                                      u"Неиспользуемая, но доступная в наследнике"_s,
                                      u"Используемая, но неизменяемая в наследнике"_s};
    return items;
}

TColumnRecords::TColumnRecords(TStaticSet& s)
    : ID(Number(s, u"ID"_s)), Name(Text(s, u"Name"_s, 100, u"Имя колонки"_s)),
      FieldName(Text(s, u"FieldName"_s, 100)),
      ColumnType(Items(s, u"ColumnType"_s, ColumnTypeItems())),
      Type(Items(s, u"Type"_s, TypeItems())), Required(Number(s, u"Required"_s, u"Обязательное"_s)),
      EnumColumnType(Number(s, u"EnumColumnType"_s)),
      Caption(Text(s, u"Caption"_s, 255, u"Заголовок"_s)), Style(Text(s, u"Style"_s, 64)),
      Sort(Items(s, u"Sort"_s, SortItems())), Group(Items(s, u"Group"_s, GroupItems())),
      EnumGroup(Number(s, u"EnumGroup"_s)), Named(Flag(s, u"Named"_s)),
      Code(Text(s, u"Code"_s, 255)), Codes(Text(s, u"Codes"_s, 512)), Total(Flag(s, u"Total"_s)),
      UpperResult(Items(s, u"UpperResult"_s, UpperResultItems())),
      PrevName(Text(s, u"PrevName"_s, 255)), TotalName(Text(s, u"TotalName"_s, 4096)),
      Offset(Number(s, u"Offset"_s)), EnumOffset(Number(s, u"EnumOffset"_s)),
      HighDigit(Number(s, u"HighDigit"_s)),
      ValueType(Items(s, u"ValueType"_s, ValueTypeItems(), u"Тип значения"_s)),
      ValueSize(Number(s, u"ValueSize"_s, u"Размер значения"_s)),
      AutoSize(Number(s, u"AutoSize"_s)), Div(Number(s, u"Div"_s)), Note(Text(s, u"Note"_s, 1024)),
      Options(Number(s, u"Options"_s, u"Опции"_s)), Script(Memo(s, u"Script"_s, u"Скрипт"_s)),
      ChangeField(Items(s, u"ChangeField"_s, ChangeFieldItems(), u"Разыменовать"_s)),
      Calc(Items(s, u"Calc"_s, CalcItems(), u"Вычислять до группировки"_s)),
      SkipPoint(Number(s, u"SkipPoint"_s, u"Кол-во пропускаемых позиций"_s)),
      Parameters(Memo(s, u"Parameters"_s, u"Параметры"_s)),
      Category(Text(s, u"Category"_s, 255, u"Категория"_s)),
      ResultScript(Memo(s, u"ResultScript"_s)),
      TitleColor(Number(s, u"TitleColor"_s, u"Цвет заголовка"_s)),
      InterfaceFieldName(Text(s, u"InterfaceFieldName"_s, 255)),
      InterfaceTableName(Text(s, u"InterfaceTableName"_s, 255)),
      CtrlTotal(Items(s, u"CtrlTotal"_s, CtrlTotalItems())), CtrlMovData(Flag(s, u"CtrlMovData"_s)),
      ColWidth(Number(s, u"ColWidth"_s)), CalcOrder(Number(s, u"CalcOrder"_s)),
      References(Memo(s, u"References"_s)), InReferences(Memo(s, u"InReferences"_s)),
      EnumErrorNotify(Number(s, u"EnumErrorNotify"_s)), KitColLevel(Number(s, u"KitColLevel"_s)),
      SaveToXML(Flag(s, u"SaveToXML"_s)), IgnoreField(Flag(s, u"IgnoreField"_s)),
      IsKeyField(Flag(s, u"IsKeyField"_s)), IsForeignKey(Flag(s, u"IsForeignKey"_s)),
      TextFormat(Text(s, u"TextFormat"_s, 100)), IsServiceField(Flag(s, u"IsServiceField"_s)),
      IsComplexField(Flag(s, u"IsComplexField"_s)),
      DropDownScript(Memo(s, u"DropDownScript"_s, u"Скрипт на выпадение списка"_s)),
      ErrorText(Text(s, u"ErrorText"_s, 1024)), EventScript(Memo(s, u"EventScript"_s)),
      SumSeparator(Text(s, u"SumSeparator"_s, 1)), OnChangeScript(Memo(s, u"OnChangeScript"_s)),
      EDSFieldName(Text(s, u"EDSFieldName"_s, 255)), DataSetNumber(Number(s, u"DataSetNumber"_s)),
      IgnoreAbsenceField(Flag(s, u"IgnoreAbsenceField"_s)),
      Visibility(Items(s, u"Visibility"_s, VisibilityItems())),
      BaseDiffer(Flag(s, u"BaseDiffer"_s)), BaseHiddenDiffer(Flag(s, u"BaseHiddenDiffer"_s)),
      Ref(Text(s, u"Ref"_s, 255)), FilterColumn(Flag(s, u"FilterColumn"_s)),
      DerefParams(Text(s, u"DerefParams"_s, 255)), ControlRule(Flag(s, u"ControlRule"_s)),
      m_set(s) {
    s.SetIndexFieldNames(u"ID"_s);
    const std::vector<TField*> unfilled = {
        &ID,         &Name,       &CalcOrder,        &References, &InReferences, &EnumErrorNotify,
        &ErrorText,  &BaseDiffer, &BaseHiddenDiffer, &Ref,        &FilterColumn, &DerefParams,
        &ControlRule};
    for (TField* field : s.Fields())
        if (std::find(unfilled.begin(), unfilled.end(), field) == unfilled.end())
            m_compared.push_back(field);
}

void TColumnRecords::ClearSettings() const {
    for (TField* field : m_set.Fields())
        if (field != &ID && field != &Name && field != &Ref && field != &ColumnType &&
            field != &Required)
            field->Clear();
}

int ColumnClass(const TColumnRecords& f) {
    const int type = f.ColumnType.AsInteger();
    const bool noField = f.FieldName.AsString().trimmed().isEmpty();
    switch (type) {
    case ColType::Formula:
    case ColType::Counter:
    case ColType::Script:
        return type;
    case ColType::Field:
        if (noField)
            return 3;
        break;
    case ColType::Query:
        if (noField)
            return 5;
        break;
    default:
        break;
    }
    return 4 + std::clamp(f.Type.AsInteger(), 0, 5);
}

const QStringList& ColumnClassNames() {
    static const QStringList names = {
        u"Формула"_s,          u"Счетчик"_s,  u"Скрипт"_s, u"Поле"_s,  u"Результат"_s,
        u"Стандартное поле"_s, u"Критерий"_s, u"Лента"_s,  u"Кросс"_s, u"Кросс-результат"_s};
    return names;
}

bool HasColumnError(int flags) {
    return (flags & 0x3FF & ~(ernxOKGroup | ernxSecondaryGroup)) != 0;
}

} // namespace tessara::columnedit
