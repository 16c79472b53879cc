#include "editors/creator/model/ColumnRows.h"

#include "columnedit/model/ColumnCopy.h"
#include "platform/core/Text.h"
#include "platform/data/FieldBuilders.h"

namespace tessara::creator {
namespace {

using fields::Flag;
using fields::Items;
using fields::Memo;
using fields::Number;
using fields::Text;

int NamedInt(const Ref<IColumnInfoX>& column, const QString& name) {
    return column->Property(name).ToInt();
}

QString Named(const Ref<IColumnInfoX>& column, const QString& name) {
    return columnedit::NamedText(column, name);
}

} // namespace

const QStringList& ChangeFieldItems() {
    static const QStringList items = {u"Стандартно"_s, u"До сортировки"_s, u"До группировки"_s};
    return items;
}
const QStringList& UpperResultItems() {
    static const QStringList items = {u"Заголовок"_s, u"Внизу"_s, u"Вверху"_s, u"С заголовком"_s};
    return items;
}
const QStringList& ValueTypeItems() {
    static const QStringList items = {
        u"Целое"_s, u"Строковое"_s, u"Дробное"_s,           u"Данные"_s,
        u"Флаг"_s,  u"Дата"_s,      u"Дробное(плавающее)"_s};
    return items;
}
const QStringList& NotTotalItems() {
    static const QStringList items = {u"Да"_s, u"Нет"_s};
    return items;
}
const QStringList& RequiredItems() {
    static const QStringList items = {u"Всегда выводить в отчет"_s,
                                      u"Создать поле для вычислений"_s,
                                      u"Выводить только видимое поле"_s};
    return items;
}
const QStringList& CalcFieldItems() {
    static const QStringList items = {u"Поле"_s, u"Вычислимое поле"_s,
                                      u"Вычислимое поле до группировки"_s};
    return items;
}

TColumnRows::TColumnRows(TStaticSet& s)
    : FieldName(Text(s, u"FieldName"_s, 100, u"Имя поля"_s)),
      AliasName(Text(s, u"AliasName"_s, 255, u"Имя поля в БД"_s)),
      TableName(Text(s, u"TableName"_s, 255, u"Имя таблицы в БД"_s)),
      Type(Items(s, u"Type"_s, TypeItems(), u"Тип поля"_s)),
      OptType(Number(s, u"OptType"_s, u"Опции типа"_s)), Style(Text(s, u"Style"_s, 64, u"Стиль"_s)),
      Sort(Items(s, u"Sort"_s, SortItems(), u"Сортировать"_s)),
      Group(Items(s, u"Group"_s, GroupItems(), u"Группировать"_s)),
      OptGroup(Number(s, u"OptGroup"_s)), Code(Text(s, u"Code"_s, 255, u"Разыменовка"_s)),
      Codes(Text(s, u"Codes"_s, 512, u"Все доступные коды"_s)),
      IsName(Flag(s, u"IsName"_s, u"Разыменовать"_s)),
      ChangeField(Items(s, u"ChangeField"_s, ChangeFieldItems(), u"Разыменовать"_s)),
      InterStyle(Text(s, u"InterStyle"_s, 64, u"Стиль промежуточных итогов"_s)),
      UpperResult(Items(s, u"UpperResult"_s, UpperResultItems(), u"Строка результата"_s)),
      Total(Number(s, u"Total"_s, u"Колонка результата"_s)),
      Offset(Number(s, u"Offset"_s, u"Количество незначимых чисел"_s)),
      PrevName(Text(s, u"PrevName"_s, 255, u"Строка заголовка"_s)),
      TotalName(Text(s, u"TotalName"_s, 255, u"Строка результата"_s)),
      EnumOffset(Number(s, u"EnumOffset"_s, u"Возможные смещения"_s)),
      HighDigit(Number(s, u"HighDigit"_s, u"Количество цифр"_s)),
      ValueType(Items(s, u"ValueType"_s, ValueTypeItems(), u"Тип значения"_s)),
      ValueSize(Number(s, u"ValueSize"_s, u"Размер значения"_s)),
      Note(Text(s, u"Note"_s, 255, u"Примечание"_s)),
      NotTotal(Items(s, u"NotTotal"_s, NotTotalItems(), u"Попадает в итоги"_s)),
      Required(Items(s, u"Required"_s, RequiredItems(), u"Вывод в отчет"_s)),
      ReadOnly(Flag(s, u"ReadOnly"_s)), FileName(Text(s, u"FileName"_s, 255, u"Файл"_s)),
      AutoRequired(Flag(s, u"AutoRequired"_s)), Caption(Text(s, u"Caption"_s, 255, u"Заголовок"_s)),
      AutoSize(Number(s, u"AutoSize"_s)), Category(Text(s, u"Category"_s, 100, u"Алгоритм"_s)),
      SaveCategory(Flag(s, u"SaveCategory"_s)), Class(Number(s, u"Class"_s, u"Класс"_s)),
      CalcField(Items(s, u"CalcField"_s, CalcFieldItems(), u"Тип колонки"_s)),
      Script(Memo(s, u"Script"_s, u"Скрипт"_s)),
      ForeignTableName(Text(s, u"ForeignTableName"_s, 255, u"Внешняя таблица"_s)),
      ForeignKey(Text(s, u"ForeignKey"_s, 255, u"Внешний ключ"_s)),
      Restriction(Text(s, u"Restriction"_s, 255, u"Ограничение"_s)), m_set(s) {}

void TColumnRows::Read(const Ref<IColumnInfoX>& c, const QStringList* offeredCodes) const {
    FieldName.SetAsString(c->FieldName());
    CalcField.SetAsInteger(c->CalcKind());
    if (c->CalcKind() != ColumnCalc::Field)
        Script.SetAsString(c->Script());
    Caption.SetAsString(c->Caption().isEmpty() ? c->Name() : c->Caption());
    Type.SetAsInteger(std::max(0, c->Kind() - 1));
    OptType.SetAsInteger(c->EnumColumnType());
    OptGroup.SetAsInteger(c->EnumGroup());
    Style.SetAsString(c->Style());
    Sort.SetAsInteger(c->Sort());
    Group.SetAsInteger(c->Group());
    UpperResult.SetAsInteger(c->TotalsPosition());
    ValueType.SetAsInteger(c->ValueType());
    ChangeField.SetAsInteger(c->DerefMode());
    QStringList codes = FromCommaText(c->Codes());
    if (offeredCodes)
        codes.removeIf([&](const QString& code) { return !offeredCodes->contains(code); });
    Code.SetAsString(c->Code());
    Codes.SetAsString(ToCommaText(codes));
    IsName.SetAsBoolean(c->Named());
    Total.SetAsInteger(c->TotalLink());
    TotalName.SetAsString(c->TotalName());
    PrevName.SetAsString(c->PrevName());
    Note.SetAsString(c->Note());
    ValueSize.SetAsInteger(c->ValueSize());
    const int required = c->Required();
    const bool computed = c->Kind() == ColumnKind::Formula || c->Kind() == ColumnKind::Counter;
    Required.SetAsInteger(computed                                  ? RequiredItem::VisibleOnly
                          : required & ColumnRequired::AlwaysOutput ? RequiredItem::Always
                          : required & ColumnRequired::CalcField    ? RequiredItem::ForCalculation
                                                                    : RequiredItem::VisibleOnly);
    AutoRequired.SetAsBoolean(computed || (required & ColumnRequired::Automatic));
    NotTotal.SetAsInteger(required & ColumnRequired::NotInTotals ? NotTotalItem::No
                                                                 : NotTotalItem::Yes);
    HighDigit.SetAsInteger(c->HighDigit());
    EnumOffset.SetAsInteger(c->EnumOffset());
    Offset.SetAsInteger(c->Offset());
    int autoSize = c->AutoSize() & 3;
    if (autoSize == 0)
        autoSize = (c->ValueType() == ColumnValueType::String && c->ValueSize() > 50) ||
                           c->ValueType() == ColumnValueType::Data
                       ? 2
                       : 1;
    AutoSize.SetAsInteger(autoSize);
    Category.SetAsString(c->Category().trimmed());
    SaveCategory.SetAsBoolean(!c->Category().trimmed().isEmpty());
    AliasName.SetAsString(c->InterfaceFieldName());
    TableName.SetAsString(Named(c, u"_TableName"_s));
    Class.SetAsInteger(NamedInt(c, u"_Class"_s));
    ForeignTableName.SetAsString(Named(c, u"_ForeignTableName"_s));
    ForeignKey.SetAsString(Named(c, u"_ForeignKey"_s));
    Restriction.SetAsString(Named(c, u"_Restriction"_s));
    ReadOnly.SetAsBoolean(VarToBoolDef(c->Property(u"PrivateReadOnly"_s), false));
    FileName.SetAsString(Named(c, u"PrivateFileName"_s));
}

void TColumnRows::Write(const Ref<IColumnInfoX>& c, const QString& algorithm) const {
    c->SetFieldName(FieldName.AsString());
    c->SetName(FieldName.AsString());
    c->SetCalcKind(CalcField.AsInteger());
    if (CalcField.AsInteger() != ColumnCalc::Field)
        c->SetScript(Script.AsString());
    c->SetCaption(Caption.AsString());
    c->SetKind(Type.AsInteger() + 1);
    c->SetEnumColumnType(OptType.AsInteger());
    c->SetEnumGroup(OptGroup.AsInteger());
    c->SetStyle(Style.AsString());
    c->SetSort(Sort.AsInteger());
    c->SetGroup(Group.AsInteger());
    c->SetTotalsPosition(UpperResult.AsInteger());
    c->SetValueType(ValueType.AsInteger());
    c->SetDerefMode(ChangeField.AsInteger());
    const bool coded = !Codes.AsString().trimmed().isEmpty();
    c->SetCodes(Codes.AsString());
    c->SetCode(coded ? Code.AsString() : QString());
    c->SetNamed(coded && IsName.AsBoolean());
    c->SetTotalLink(Total.AsInteger());
    c->SetTotalName(TotalName.AsString());
    c->SetPrevName(PrevName.AsString());
    c->SetNote(Note.AsString());
    c->SetValueSize(ValueSize.AsInteger());
    int required = c->Required() & ~(ColumnRequired::Automatic | ColumnRequired::AlwaysOutput |
                                     ColumnRequired::CalcField | ColumnRequired::NotInTotals);
    if (Required.AsInteger() == RequiredItem::Always)
        required |= ColumnRequired::AlwaysOutput;
    else if (Required.AsInteger() == RequiredItem::ForCalculation)
        required |= ColumnRequired::CalcField;
    if (AutoRequired.AsBoolean())
        required |= ColumnRequired::Automatic;
    if (NotTotal.AsInteger() == NotTotalItem::No)
        required |= ColumnRequired::NotInTotals;
    c->SetRequired(required);
    const int digits = HighDigit.AsInteger();
    const int allowed = EnumOffset.AsInteger() & DigitBits(digits);
    c->SetHighDigit(digits);
    c->SetEnumOffset(allowed);
    c->SetOffset(Offset.AsInteger() & allowed);
    c->SetAutoSize(AutoSize.AsInteger() & 3);
    if (SaveCategory.AsBoolean())
        c->SetCategory(algorithm);
    c->SetInterfaceFieldName(AliasName.AsString());
    c->SetProperty(u"_TableName"_s, TableName.AsString());
    c->SetProperty(u"_Class"_s, Class.AsInteger());
    c->SetProperty(u"_ForeignTableName"_s, ForeignTableName.AsString());
    c->SetProperty(u"_ForeignKey"_s, ForeignKey.AsString());
    c->SetProperty(u"_Restriction"_s, Restriction.AsString());
}

TParamRows::TParamRows(TStaticSet& s)
    : Param(Text(s, u"Param"_s, 255, u"Параметр"_s)),
      Note(Text(s, u"Note"_s, 255, u"Примечание"_s)), External(Flag(s, u"External"_s)),
      FileName(Text(s, u"FileName"_s, 255, u"Файл"_s)), Script(Memo(s, u"Script"_s, u"Скрипт"_s)),
      m_set(s) {}

TAuditRows::TAuditRows(TStaticSet& s)
    : Author(Text(s, u"Author"_s, 30, u"Пользователь"_s)),
      CompName(Text(s, u"CompName"_s, 30, u"Компьютер"_s)),
      UpdateDate(s.AddField<TDateTimeField>(u"UpdateDate"_s)) {
    UpdateDate.SetDisplayLabel(u"Дата изменения"_s);
}

int DigitBits(int highDigit) {
    if (highDigit >= 31)
        return -1;
    return int((2u << std::max(highDigit, 0)) - 1);
}

} // namespace tessara::creator
