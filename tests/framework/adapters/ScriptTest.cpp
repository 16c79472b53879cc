// Scripts drive the program's data sets through their adapters, as the editors' scripts do.

#include "framework/adapters/Adapters.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/ulx/MemberTables.h"
#include "platform/ulx/QuickCPU.h"
#include "platform/ulx/run/Interpreter.h"
#include "support/grid/GridDriver.h"

namespace tessara::test {
namespace {

Variant RunScript(const QString& text, std::vector<Variant> arguments) {
    ulx::TQuickCPU cpu;
    cpu.OnRegisterFunctions = [](ulx::TLibrary& library) {
        library.AddType(u"IStaticSet"_s, ulx::DescribeMembers(IStaticSet::Members()));
        library.AddType(u"IField"_s, ulx::DescribeMembers(IField::Members()));
        library.AddType(u"IDBOQueryManager"_s, ulx::DescribeMembers(IDBOQueryManager::Members()));
    };
    cpu.Compile(text, u"тест"_s);
    return ulx::TInterpreter(cpu.Program()).Run(std::move(arguments));
}

class ScriptTest : public WindowTest {
protected:
    TStaticSet goods;
    Ref<IStaticSet> adapter = AdapterAs<IStaticSet>(&goods);
};

TEST_F(ScriptTest, BuildsFiltersAndSumsASetThatAGridShows) {
    QWidget window;
    auto* grid = new TCoolGrid(&window);
    grid->SetDataSet(&goods);
    window.resize(400, 300);
    window.show();

    const QString script = uR"(
Обработка(Н: IStaticSet);
переменные Сумма: дробное;
функция Добавить(Имя: строка; Цена: дробное);
начало
  Н.Append;
  Н.FieldByName('Name').AsString := Имя;
  Н.Fields(1).Value := Цена;
  Н.Post;
конец;
начало
  Н.CreateField('Name', 1).Size := 30;
  Н.CreateField('Price', 4);
  Н.Open;
  Добавить('Яблоко', 12.5);
  Добавить('Репа', 3);
  Добавить('Арбуз', 40);
  Н.Filter := 'Price > 10';
  Н.Filtered := Истина;
  Н.First;
  пока не Н.Eof делать
  начало
    Сумма := Сумма + Н.FieldByName('Price').AsFloat;
    Н.Next;
  конец;
  результат := Сумма;
конец.)"_s;
    EXPECT_EQ(RunScript(script, {adapter}).ToDouble(), 52.5);
    grid->Columns().AddAllFields();
    Settle();
    EXPECT_EQ(ColumnTexts(*grid, u"Name"), QStringList({u"Яблоко"_s, u"Арбуз"_s}));
    EXPECT_EQ(goods.RecordCount(), 2);
}

TEST_F(ScriptTest, ChangesARowOfASQLiteTableAndAppliesIt) {
    TQueryManager database;
    database.Connect(TempPath(u"товары.sqlite"_s));
    database.ExecuteScript(u"CREATE TABLE Goods (ID INTEGER PRIMARY KEY, Name TEXT);"
                           "INSERT INTO Goods VALUES (1, 'Яблоко');"
                           "INSERT INTO Goods VALUES (2, 'Репа')"_s);
    const QString script = uR"(
Запрос(Н: IStaticSet; М: IDBOQueryManager);
начало
  Н.QueryManager := М;
  Н.SQL := '[pumpdata]{SELECT ID, Name FROM Goods ORDER BY ID}' +
           '[modify]{UPDATE Goods SET Name = :Name WHERE ID = :OLD_ID}';
  Н.CachedUpdates := Истина;
  Н.Open;
  если Н.Locate('ID', 2, 0) тогда
  начало
    Н.Edit;
    Н.FieldByName('Name').AsString := 'Груша; DROP TABLE Goods';
    Н.Post;
  конец;
  результат := Н.ApplyAndCommitUpdates;
конец.)"_s;
    EXPECT_EQ(RunScript(script, {adapter, AdapterAs<IDBOQueryManager>(&database)}).ToInt(), 1);
    const auto rows = database.Select(u"SELECT Name FROM Goods ORDER BY ID"_s);
    EXPECT_EQ(ListField(*rows, u"Name"_s, u"|"_s), u"Яблоко|Груша; DROP TABLE Goods");
    EXPECT_FALSE(goods.UpdatesPending());
}

TEST_F(ScriptTest, FailuresReachTheScriptWithTheirText) {
    const std::pair<QString, QString> cases[] = {
        {u"Н.CreateField('X', 8)"_s, u"Тип поля [8] не определен"_s},
        {u"Н.PumpData(nil, '')"_s, u"PumpData: Невозможно получить данные"_s},
        {u"Н.GetSQL('-1', 0)"_s, u"Неизвестная секция: -1"_s},
        {u"Н.GotoBookmark(12345)"_s, u"Неверная закладка"_s},
    };
    for (const auto& [statement, message] : cases) {
        const QString script = u"Ф(Н: IStaticSet); начало %1 конец."_s.arg(statement);
        EXPECT_THAT(ErrorOf([&] { RunScript(script, {adapter}); }), HasText(message))
            << statement.toStdString();
    }
}

} // namespace
} // namespace tessara::test
