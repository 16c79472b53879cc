#pragma once

#include "platform/grid/EditStyles.h"

#include <QString>

#include <array>

/// The rows of the column inspector, in display order. A row is offered for a column whose class
/// bit is in its class mask; mask 0 rows are switched on by rules only.
namespace tessara::columnedit {

struct TInspectorRow {
    const char16_t* caption;
    const char16_t* tab;
    const char16_t* field; ///< empty when the handlers compute the value
    TEditorButtonStyles style;
    int classes;
    bool readOnly = false;
    bool collapsed = false;
};

namespace ClassMask {
enum : int {
    All = 1023,
    None = 0,
    Fields = 1016,        // 3 to 9
    Named = 1008,         // 4 to 9
    NotField = 1015,      // 0 to 2 and 4 to 9
    Totalled = 529,       // 0, 4 and 9
    Stub = 248,           // 3 to 7
    ScriptOrNamed = 1012, // 2 and 4 to 9
    Dereferenced = 480,   // 5 to 8
    Criterion = 64,       // 6
    ResultScript = 596,   // 2, 4, 6 and 9
    Divided = 528,        // 4 and 9
    Script = 4,           // 2
    Filtered = 492,       // 2, 3 and 5 to 8
};
}

inline constexpr TEditorButtonStyles Text{};
inline constexpr TEditorButtonStyles Check{ebsCheck};
inline constexpr TEditorButtonStyles List{ebsPickList};
inline constexpr TEditorButtonStyles Button{ebsEllipsis};
inline constexpr TEditorButtonStyles CheckedList{ebsCheck | ebsPickList};
inline constexpr TEditorButtonStyles ListButton{ebsPickList | ebsEllipsis};
inline constexpr TEditorButtonStyles CheckButton{ebsCheck | ebsEllipsis};
inline constexpr TEditorButtonStyles TickList{ebsPickList | ebsCheckList};

using namespace ClassMask;

inline const std::array<TInspectorRow, 72> InspectorRows = {{
    {u"Скрывать в динамических настройках", u"HideDinamic", u"Required", Check, All},
    {u"Тип колонки", u"ChartColumnType", u"ColumnType", List, All},
    {u"Тип колонки", u"ColumnType", u"ColumnType", List, All},
    {u"Имя поля с интерфейса", u"ControlInterfaceFieldName", u"InterfaceFieldName", Text, All},
    {u"Имя поля ЭЦП", u"EDSFieldName", u"EDSFieldName", Text, Fields},
    {u"Ссылка", u"Reference", u"Ref", Text, None, true},
    {u"Имя поля", u"FieldName", u"FieldName", Button, Fields},
    {u"Имя поля в БД", u"DBFieldName", u"InterfaceFieldName", Text, Fields},
    {u"Имя таблицы в БД", u"DBTableName", u"InterfaceTableName", Text, Fields},
    {u"Имя поля в БД Зеп", u"ProjectFieldName", u"", Text, All},
    {u"Цвет заголовка", u"TitleColor", u"TitleColor", Button | ebsColor, All},
    {u"Тип поля", u"Type", u"Type", List, Named},
    {u"Заголовок", u"ColTitle", u"Caption", Text, All},
    {u"Алгоритм", u"Category", u"Category", Text, Fields, true},
    {u"Числовой формат", u"TextFormat", u"TextFormat", Text, NotField},
    {u"Фиксированная колонка", u"FixedCol", u"Options", Check, All},
    {u"Стиль и авторазмер", u"Style", u"Style", CheckedList, NotField},
    {u"Попадает в итоги", u"NotTotal", u"Required", Check, Totalled},
    {u"При отсутствии колонки", u"IsStubField", u"Required", Check, Stub},
    {u"Требуется", u"AutoHide", u"Required", CheckedList, ScriptOrNamed, false, true},
    {u"Всегда создавать колонку в сетке данных", u"GridRequired", u"Required", Check,
     ScriptOrNamed},
    {u"Выпадающий список", u"PickList", u"TotalName", Button, ScriptOrNamed},
    {u"Скрипт выпадающего списка", u"PickList", u"DropDownScript", Button, ScriptOrNamed},
    {u"Обработчик нажатия на кнопку", u"EventScript", u"EventScript", Button, ScriptOrNamed},
    {u"Группа", u"SumGroup", u"Offset", Text, None},
    {u"Тип значения", u"ValueType", u"ValueType", List, Named},
    {u"Размер значения", u"Size", u"ValueSize", Text, Named, true},
    {u"Сортировать", u"Sort", u"Sort", List, Named},
    {u"Группировать", u"Group", u"Group", ListButton, Named},
    {u"Разделитель", u"SumSeparator", u"SumSeparator", Text, None},
    {u"Разыменовка", u"Named", u"Code", CheckButton, Dereferenced, false, true},
    {u"Скрипт", u"ControlScript", u"Script", Button, None},
    {u"Разыменовать", u"ChangeField", u"ChangeField", List, Dereferenced},
    {u"Параметры разыменовки", u"DerefParams", u"DerefParams", Text, None},
    {u"Скрипт на изменение значения", u"ControlOnGetTextScript", u"OnChangeScript", Button, None},
    {u"Маска", u"ClsMask", u"", Text, Criterion},
    {u"Скрипт", u"ColScript", u"Script", Button, ScriptOrNamed},
    {u"Скрипт результата", u"ColResultScript", u"ResultScript", Button, ResultScript},
    {u"Расположение результата", u"UpperResult", u"UpperResult", CheckedList, Criterion, false,
     true},
    {u"Уровень колонки", u"KitColLevel", u"KitColLevel", Text, All},
    {u"Только для чтения", u"ReadOnly", u"Options", Check, None},
    {u"Округлять", u"Round", u"Options", Check, Named},
    {u"Не выводить повторяющиеся значения", u"SingleValue", u"", List, Named},
    {u"Округлять с учетом итогов", u"Divider", u"", Button, Divided},
    {u"Строка заголовка", u"PrevName", u"PrevName", List, Criterion, false, true},
    {u"Строка результата", u"TotalName", u"TotalName", List, Criterion, false, true},
    {u"Количество незначимых цифр", u"Offset", u"Offset", TickList, Criterion, false, true},
    {u"Функция", u"Function", u"Group", List, Script},
    {u"Опции", u"Options", u"Options", TickList, Criterion},
    {u"Опции", u"CtrlCritOptions", u"Options", List, Criterion},
    {u"Вычислять", u"Calc", u"Calc", List, None},
    {u"Развёрнуто", u"Collapsed", u"Options", Check, All},
    {u"Переносить", u"CtrlMoveData", u"CtrlMovData", Check, None},
    {u"Вычислять только на интерфейсе", u"LogicControlOnly", u"", Check, None},
    {u"Правило контроля", u"ControlRule", u"ControlRule", Check, None},
    {u"Принадлежность поля", u"ControlItfColumn", u"CtrlTotal", List, None},
    {u"Тип суммы", u"GroupColumnType", u"CtrlTotal", List, None},
    {u"Уровень обобщения", u"Generalization", u"Offset", TickList, Named},
    {u"Строка ошибки", u"ControlNote", u"Note", Text, None},
    {u"Ширина колонки", u"ColWidth", u"", Text, All},
    {u"Примечание", u"Note", u"Note", Text, All},
    {u"Подписывать", u"ResSave", u"SaveToXML", Check, Fields},
    {u"Игнорировать отсутствие в ЭЦП", u"ResIgnoreAbsence", u"IgnoreAbsenceField", Check, Fields},
    {u"Действие при отличии от ЭЦП", u"ResDiffAction", u"", List, Fields},
    {u"Игнорировать отличия при сравнении", u"ResIgnore", u"IgnoreField", Check, Fields},
    {u"Служебное поле", u"ServiceField", u"IsServiceField", Check, Fields},
    {u"Внешний ключ", u"ResForeignKey", u"IsForeignKey", Check, Fields},
    {u"Ключевое поле", u"ResKeyField", u"IsKeyField", Check, Fields},
    {u"Набор данных", u"ResDataSetNum", u"DataSetNumber", List, Fields},
    {u"Параметры", u"Params", u"Parameters", Button, All},
    {u"Область видимости колонки", u"Visibility", u"Visibility", List, None},
    {u"Не использовать фильтрацию", u"FilterColumn", u"FilterColumn", Check, Filtered},
}};

} // namespace tessara::columnedit
