#include "platform/ulx/run/Interpreter.h"
#include "platform/com/ComObject.h"
#include "platform/com/Members.h"
#include "platform/ulx/MemberTables.h"
#include "platform/ulx/QuickCPU.h"
#include "support/Sandbox.h"

namespace tessara::ulx {
namespace {

using test::ErrorOf;
using test::HasText;
using testing::ElementsAre;

class IBag : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{3C5A8FF1-7B14-4F6D-A2C9-51D0E84B7A20}";

    virtual Variant Item(const QString& name) const = 0;
    virtual void SetItem(const QString& name, const Variant& value) = 0;
    virtual int Count() const = 0;
    virtual bool Take(const QString& name, Variant& value) = 0;

    static const TInterfaceInfo& Members() {
        static const auto table = MemberTable<IBag>({
            Property(DispIdValue, u"Item", &IBag::Item, &IBag::SetItem, u"Name"),
            Property(1, u"Count", &IBag::Count),
            Method(2, u"Take", &IBag::Take, u"Name, out Value"),
        });
        return table;
    }
};

class TBag : public TAutoObject<IBag> {
public:
    Variant Item(const QString& name) const override { return m_items.value(name); }
    void SetItem(const QString& name, const Variant& value) override { m_items[name] = value; }
    int Count() const override { return int(m_items.size()); }
    bool Take(const QString& name, Variant& value) override {
        value = m_items.take(name);
        return value.HasValue();
    }

private:
    QHash<QString, Variant> m_items;
};

std::shared_ptr<const TProgram> Compiled(const QString& text) {
    TQuickCPU cpu;
    cpu.OnRegisterFunctions = [](TLibrary& library) {
        library.AddType("IBag", DescribeMembers(IBag::Members()));
        library.AddFunction("Мешок: IBag", {},
                            [](const TCall&) { return Variant(MakeRef<TBag>()); });
        library.AddFunction("Массив: БезТипа", {}, [](const TCall&) {
            return Variant::Array({10, 20});
        });
        // [0..1, 0..2], the first index changing fastest.
        library.AddFunction("Таблица: БезТипа", {}, [](const TCall&) {
            return Variant::Array({1, 2, 3, 4, 5, 6}, {{0, 2}, {0, 3}});
        });
        library.AddFunction("Заглушка");
    };
    cpu.Compile(text, "тест");
    return cpu.Program();
}

/// Runs the statements and answers what they leave in `С`.
QString Output(const QString& statements, const QString& functions = {}) {
    const QString text = u"переменные С: строка; Ц: целое; Д: дробное; В: безтипа; М: IBag; "
                         "%1 начало %2; результат := С конец."_s.arg(functions, statements);
    return TInterpreter(Compiled(text)).Run().ToString();
}

TEST(Interpreter, WorksOutExpressions) {
    const std::pair<QString, QString> cases[] = {
        {"2 + 3 * 4 - 10 - 1", "3"},
        {"7 / 2", "3,5"},
        {"-7 цел 2 * 10 + 7 ост -4", "-27"},
        {"мод -1.5e+1 + $FF", "270"},
        {"2147483647 + 1", "2147483648"},
        {"'а' + 1 + 2", "а12"},
        {"(1 < 2) + (2 <= 2) + ('б' > 'а') + (1 <> 1.0) + ('а' = 'А')", "-3"},
        {"(да = Истина) + (true = Истина) + (nil = М)", "-2"},
        {"(не 5) + (2 и 4) + (0 или 3) + (1 xor 2)", "-2"},
        {"(нет и (1 / 0)) + (да или (1 / 0))", "-1"},
        {"(2 in [1, 1 + 1]) + ('а' in ['б'])", "-1"},
        {"ПерМассив + varTypeMask", "12287"},
    };
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(Output("С := " + expression), value) << expression.toStdString();
    EXPECT_EQ(Output("С := 0" + u" + 1"_s.repeated(50000)), "50000");
}

TEST(Interpreter, RunsStatements) {
    const std::pair<QString, QString> cases[] = {
        {"Ц := 2.6; Д := '1,5'; С := Ц + Д", "4,5"},
        {"от Ц := 1 до 3 делать С := С + Ц; от Ц := 2 назад 1 делать С := С + Ц", "12321"},
        {"от Ц := 1 до 0 делать С := 'нет'", ""},
        {"пока да делать начало Ц := Ц + 1; если Ц = 3 тогда break конец; С := Ц", "3"},
        {"если да тогда если нет тогда С := 1 иначе С := 2", "2"},
        {"если нет тогда С := 1 иначе если да тогда С := 2 иначе С := 3", "2"},
        {"от Ц := 1 до 4 делать выбрать Ц из 1, 3: С := С + 'н'; 2: ; иначе С := С + '?' конец",
         "нн?"},
        {"попытка ошибка 'ой'; С := 1 неудача С := ПоследняяОшибка + ВозниклаОшибка конец", "ой-1"},
        {"попытка С := 1 неудача С := 2 конец; С := С + ВозниклаОшибка", "10"},
        {"попытка попытка ВызватьОшибку('а') обязательно С := 'б' конец; С := 'в' "
         "неудача С := С + ПоследняяОшибка конец",
         "ба"},
        {"попытка попытка Ц := 'х' неудача ошибка конец неудача С := ВозниклаОшибка конец", "-1"},
        {"пока да делать попытка break обязательно С := 'убрано' конец", "убрано"},
        {"результат := 'рано'; пока да делать выход", "рано"},
        {"В := Массив; В[1] := 5; С := В[0] + В(1)", "15"},
        {"В := Таблица; В[1, 2] := 60; С := В[0, 1] + ' ' + В[1, 2] + ' ' + В(1, 0)", "3 60 2"},
        {"попытка В := Таблица; С := В[1] неудача С := ПоследняяОшибка конец",
         "У массива 2 измерений, задано индексов: 1"},
    };
    for (const auto& [statements, output] : cases)
        EXPECT_EQ(Output(statements), output) << statements.toStdString();
}

TEST(Interpreter, CallsFunctions) {
    const QString functions = R"(
        константы База = 2 * 5;
        функция Факт(Н: целое): целое;
        переменные Ц: целое;
        начало
          Ц := Н; Факт := 1;
          если Н < 2 тогда выход;
          Факт := Факт(Н - 1); Факт := Факт * Ц
        конец;
        функция Следующее: целое;
        начало Ц := Ц + 1; Следующее := Ц + База конец;)";
    EXPECT_EQ(Output("С := Факт(5) + ' ' + Следующее + Следующее()", functions), "120 1112");

    TInterpreter program(Compiled("П(А: целое; Б: строка): строка; "
                                  "начало П := (А + 1) + Б + ЧислоПараметров конец."));
    EXPECT_EQ(program.Run({u"4"}), Variant(u"51"));
    EXPECT_EQ(program.Run({1, u"б", 3}), Variant(u"2б3"));
}

TEST(Interpreter, BindsMembersAtRunTime) {
    EXPECT_EQ(Output("М := Мешок; М.Item('а') := 1; М['б'] := Мешок; IBag(М('б')).item('в') := 7;"
                     "если М.Take('а', Ц) тогда С := Ц;"
                     "для М делать для Item('б') делать Item('г') := Count + Item('в');"
                     "С := С + М.Count + М('б')('г')"),
              "118");
    QStringList prompts;
    for (const TSignature& member : DescribeMembers(IBag::Members()))
        prompts << member.Prompt();
    EXPECT_THAT(prompts, ElementsAre("Item(Name: строка): безтипа", "Count: целое",
                                     "Take(Name: строка; Value: безтипа): целое"));
}

TEST(Interpreter, FailsWithAReason) {
    const std::pair<QString, QString> cases[] = {
        {"Д := 1 / 0", "Деление на ноль"},
        {"Ц := 1 ост 0", "Деление на ноль"},
        {"Ц := $7FFFFFFFFFFFFFFF * 2", "Переполнение"},
        {"Ц := (-$7FFFFFFFFFFFFFFF - 1) цел -1", "Переполнение"},
        {"Д := 1e308 * 10", "Переполнение"},
        {"М.Count", "\"Count\": объект не задан"},
        {"Ц.Count", "нет свойств"},
        {"Мешок.Нет", "\"Нет\""},
        {"для Мешок делать Такого", "\"Такого\""},
        {"Мешок.Count := 1", "только для чтения"},
        {"Заглушка", "недоступно при выполнении"},
    };
    for (const auto& row : cases)
        EXPECT_THAT(ErrorOf([&] { Output(row.first); }), HasText(row.second));
}

TEST(Interpreter, EndlessRecursionIsAScriptError) {
    const QString deep = u"-("_s.repeated(90) + "Ф(1)" + u")"_s.repeated(90);
    for (const QString& call : {u"Ф(1)"_s, deep}) {
        const QString function = "функция Ф(Н: целое): целое; начало Ф := " + call + " конец;";
        EXPECT_EQ(Output("попытка Ф(1) неудача С := ПоследняяОшибка конец", function),
                  "Слишком глубокая рекурсия");
    }
}

const QString Traced = R"(переменные Г: целое;
функция Дели(Н: целое): целое;
начало
  Дели := 6 цел Н
конец;
функция Вечно: целое; начало пока да делать попытка Г := Г неудача конец; Вечно := 0 конец;
начало
  попытка Дели(0) неудача конец;
  от Г := 1 назад 0 делать
    Дели(Г)
конец.)";

TEST(Interpreter, TellsADebuggerWhereItIs) {
    TInterpreter interpreter(Compiled(Traced));
    QString trace;
    QStringList stops;
    interpreter.OnStatement = [&](const TFrame& frame) {
        trace += QString::number(frame.Place.Line);
    };
    interpreter.OnEnter = [&](const TRoutine&) { trace += u'('; };
    interpreter.OnLeave = [&](const TRoutine&) { trace += u')'; };
    interpreter.OnUnhandledError = [&](const EScriptError&) {
        stops << interpreter.CallStack().back().Routine->Name
              << QString::number(interpreter.CallStack().front().Place.Line)
              << interpreter.Evaluate("Н + Дели(2)").ToString()
              << ErrorOf([&] { interpreter.Evaluate("Н", 1); })
              << ErrorOf([&] { interpreter.Evaluate("Вечно"); });
    };
    try {
        interpreter.Run();
        FAIL();
    } catch (const EScriptError& error) {
        EXPECT_EQ(std::pair(error.Module(), error.Line()), std::pair(u"тест"_s, 3));
    }
    EXPECT_EQ(trace, "(77(3)89(3)89(3))");
    EXPECT_THAT(stops, ElementsAre("Дели", "9", "3", HasText(u"Неизвестное имя"),
                                   HasText(u"слишком долго")));
    EXPECT_TRUE(interpreter.CallStack().empty());
}

TEST(Interpreter, NoScriptOutlivesAStop) {
    for (const QString loop : {"пока да делать", "от Ц := 1 до 1000000 делать"}) {
        TInterpreter interpreter(Compiled("переменные Ц: целое; начало пока да делать попытка " +
                                          loop + " неудача конец конец."));
        int steps = 0;
        interpreter.OnStatement = [&](const TFrame&) {
            if (++steps == 100)
                throw EAbort();
        };
        EXPECT_THROW(interpreter.Run(), EAbort);
        EXPECT_EQ(steps, 100);
    }
}

} // namespace
} // namespace tessara::ulx
