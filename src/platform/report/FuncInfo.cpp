#include "platform/report/FuncInfo.h"

#include "platform/ulx/Library.h"

namespace tessara::report {
namespace {

const QString ColumnType = u"КолонкаОтчета"_s;
const QStringList ColumnMembers{u"КакЦелое: Целое"_s, u"КакДробное: Дробное"_s,
                                u"КакСтрока: Строка"_s, u"КакФлаг: Целое"_s};

/// Only the scripts that run on the finished table can reach its other rows.
bool SeesOtherRows(int kind) {
    return kind >= ScriptKind::Column && kind <= ScriptKind::Totals;
}

QStringList ColumnNames(const ITableInfoX& columns) {
    QStringList names;
    for (const Ref<IColumnInfoX>& column : columns.Items())
        names << column->Name() << column->FieldName();
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

ulx::TValueFamily ColumnFamily(const Ref<ITableInfoX>& columns) {
    return {
        .TypeName = ColumnType,
        .Contains =
            [columns](const QString& name) {
                return columns->Find(name) || columns->FindField(name);
            },
        .Names = [columns] { return ColumnNames(*columns); },
        .Value = {},
    };
}

} // namespace

void TFuncInfo::Predefine(ulx::TLibrary& library) const {
    library.AddType(ColumnType, ColumnMembers);
    library.AddValue(u"Значение: "_s + ColumnType, u"Значение, которое вычисляет скрипт"_s);
    library.AddFunction(u"Параметр(Имя: Строка): БезТипа"_s, u"Значение параметра отчета"_s);
    if (SeesOtherRows(m_kind)) {
        library.AddFunction(u"ПолучитьЧисло(ИмяСтроки, ИмяКолонки: Строка): Дробное"_s,
                            u"Число из ячейки таблицы отчета"_s);
        library.AddFunction(u"ПолучитьЗначение(ИмяСтроки, ИмяКолонки: Строка): БезТипа"_s,
                            u"Значение ячейки таблицы отчета"_s);
    }
    if (m_columns)
        library.AddValues(ColumnFamily(m_columns));
}

} // namespace tessara::report
