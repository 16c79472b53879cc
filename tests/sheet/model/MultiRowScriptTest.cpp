#include "sheet/model/MultiRowScript.h"
#include "platform/api/ReportColumns.h"

#include <gtest/gtest.h>

namespace tessara::sheet {
namespace {

/// A table from B5 with the columns Имена (B), Сумма (C, a fraction), Счет (D, a text) and
/// Итог (E, a fraction); its rows are "Доход", "Расход" and one without a name.
TMultiRowTable Table() {
    return {.firstRow = 5,
            .firstCol = 2,
            .columnNames = {u"Имена"_s, u"Сумма"_s, u"Счет"_s, u"Итог"_s},
            .valueTypes = {ColumnValueType::String, ColumnValueType::Fraction,
                           ColumnValueType::String, ColumnValueType::Fraction},
            .rowName = [](int index) {
                const QStringList names{u"Доход"_s, u"Расход"_s};
                return ScriptRowName(names.value(index), index);
            }};
}

QString Script(const QString& body) {
    return u"~Формула: Дробное;\r\nначало\r\n  "_s + body + u"\r\nконец."_s;
}

TEST(MultiRowScript, FormulasBecomeRowScripts) {
    const struct {
        QString formula;
        int record;
        QString script;
    } cases[] = {
        // references to the own row, and other rows by name, by kind of column
        {u"C5*2"_s, 0, Script(u"Формула := Сумма.КакДробное*2"_s)},
        {u"C6+D7"_s, 0,
         Script(u"Формула := ПолучитьЧисло(\"Расход\", \"Сумма\") +"
                u"ПолучитьЗначение(\"Строка2\", \"Счет\") "_s)},
        // brackets stay where no IF began the script
        {u"C5*(E5+C6)"_s, 0,
         Script(u"Формула := Сумма.КакДробное*(Итог.КакДробное+"
                u"ПолучитьЧисло(\"Расход\", \"Сумма\") )"_s)},
        {u"SUM(C5:E5)"_s, 0, Script(u"Формула := SUM(Сумма.КакДробное:Итог.КакДробное)"_s)},
        // a reference outside the table adds nothing, a decimal comma becomes a point
        {u"A5+C6*1,5"_s, 1, Script(u"Формула := +Сумма.КакДробное*1.5"_s)},
        {u"C5*$"_s, 0, Script(u"Формула := Сумма.КакДробное*Параметр(\"Уровень_ФинОргана\")"_s)},
        // an IF with its condition and both values
        {u"IF(C5>0;E5;C6)"_s, 0,
         Script(u"Если (Сумма.КакДробное>0)\r\n    тогда \r\n      Формула := Итог.КакДробное"
                u"\r\n    иначе \r\n      Формула := ПолучитьЧисло(\"Расход\", \"Сумма\") "_s)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormulaToScript(c.formula, c.record, Table()), c.script)
            << c.formula.toStdString();
}

TEST(MultiRowScript, ReferencesAreFoundByNameOrNumber) {
    const struct {
        QString script;
        bool found;
    } cases[] = {
        {u"Формула := ПолучитьЧисло(\"доход\", \"Сумма\");"_s, true},
        {u"Формула := получитьзначение(0, \"Счет\");"_s, true},
        {u"Формула := ПолучитьЧисло(\"Расход\", \"Доход\");"_s, false},
        {u"Формула := ПолучитьЧисло(1, \"Сумма\");"_s, false},
        {u"// ПолучитьЧисло(\"Доход\")\r\nФормула := 1;"_s, false},
        {u"Формула := \"Доход\";"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptRefersToRow(c.script, u"Доход"_s, 0), c.found) << c.script.toStdString();
}

TEST(MultiRowScript, OptionsAndOneLineScripts) {
    EXPECT_EQ(OptionsText({u"после"_s, u"Итог"_s}), u"итог,после");
    EXPECT_EQ(OptionsText({}), u"");
    EXPECT_TRUE(HasOption(u"Итог, после"_s, u"после"_s));
    EXPECT_FALSE(HasOption(u"итог,после"_s, u"пусто"_s));
    EXPECT_EQ(ScriptOnOneLine(u"~начало\r\nконец."_s), u"~начало\\nконец.");
    EXPECT_EQ(ScriptOnOneLine(u"две\r\nстроки"_s), u"две\r\nстроки");
    EXPECT_EQ(ScriptRowName({}, 3), u"Строка3");
}

} // namespace
} // namespace tessara::sheet
