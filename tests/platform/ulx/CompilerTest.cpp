#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/ulx/QuickCPU.h"
#include "support/Sandbox.h"

namespace tessara::ulx {
namespace {

using test::HasText;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class CompilerTest : public testing::Test {
protected:
    CompilerTest() {
        cpu.OnCompileMessage = [this](auto kind, const QString& text, const TLexeme& at) {
            messages << u"%1 %2:[%3] %4"_s.arg(kind).arg(at.Line).arg(at.Text, text);
        };
        cpu.OnError = [](const QString&, const TLexeme&) {};
        cpu.OnInclude = [this](const TLexeme& directive, const TModule&) -> std::optional<TModule> {
            if (!modules.contains(directive.Text))
                return std::nullopt;
            return TModule{directive.Text, modules[directive.Text]};
        };
        cpu.OnRegisterFunctions = DeclareReportNames;
    }

    static void DeclareReportNames(TLibrary& library) {
        const QStringList columns{"Сумма", "Значение"};
        library.AddType("Колонка", QStringList{"КакЦелое: Целое", "Соседняя(Шаг: Целое): Колонка"});
        library.AddValues({"Колонка", [=](const QString& name) { return columns.contains(name); },
                           [=] { return columns; }});
        library.AddFunction("ПолучитьЧисло(Стр, Кол: Строка): Дробное", "Число из ячейки");
        library.AddFunction("ПолучитьЗначение(Стр, Кол: Строка): БезТипа");
        library.AddFunction("Параметр(Имя: Строка): БезТипа");
    }

    QStringList MessagesOf(const QString& text) {
        messages.clear();
        cpu.Compile(text);
        return messages;
    }

    TQuickCPU cpu;
    QStringList messages;
    QHash<QString, QString> modules;
};

TEST_F(CompilerTest, AcceptsTheScriptsThatTheEditorsWrite) {
    QStringList scripts{
        "",
        " // пусто",
        BuildUlxCode(),
        "Формула: Дробное;\r\n" + BuildUlxCode(),
        BuildUlxCode({}, {},
                     "  //да - запись остается в проверяемом множестве, нет - запись исключается"
                     "\r\n  Значение.КакЦелое := да;"),
        BuildUlxCode("Модуль", "А, Б: целое; В: IField"),
        "language eng; общая var a: pointer; общая function f(): void; begin end; begin a.end end;"};
    for (const QString name : {"RowFormula", "RowCondition", "CodeTemplates"}) {
        const QString path = test::SourcePath(u"tests/platform/ulx/samples/%1.ulx"_s.arg(name));
        scripts << DecodeTextFile(ReadFile(path));
    }
    for (const QString& script : scripts)
        EXPECT_THAT(MessagesOf(script), IsEmpty()) << script.toStdString();
    EXPECT_EQ(BuildUlxCode(), "начало\r\nконец.");
}

TEST_F(CompilerTest, PointsAtTheFaultyLexeme) {
    const std::pair<QString, QString> cases[] = {
        {"начало\nЫ := 1 конец.", "0 1:[Ы] Неизвестное имя \"Ы\""},
        {"переменные А: Число; начало конец.", "[Число] Неизвестный тип"},
        {"переменные А, а: целое;", "[а] Имя \"а\" уже описано"},
        {"начало Сумма.А Сумма конец.", "[Сумма] Ожидается \";\", но встречено \"Сумма\""},
        {"начало результат = 1 конец.", "[=] Ожидается \":=\""},
        {"начало если да 1 конец.", "[1] Ожидается \"тогда\""},
        {"начало конец", "Ожидается \".\", но текст закончился"},
        {"Имя;", "Ожидается \"начало\""},
        {"начало да := 1 конец.", "[да] Нельзя присвоить"},
        {"константы К = 1; начало от К := 1 до 2 делать конец.", "[К] Счетчиком цикла"},
        {"начало Параметр конец.", "[Параметр] Неверное число параметров"},
        {"начало break конец.", "[break] Оператор \"break\" допустим только внутри цикла"},
        {"начало попытка конец конец.", "Ожидается \"неудача\" или \"обязательно\""},
        {"начало результат := 1 < 2 < 3 конец.", "[<] Ожидается \";\""},
        {"начало результат := 99999999999999999999 конец.", "Число вне допустимых пределов"},
        {"начало результат := 'а конец.", "Строка не закрыта"},
        {"функция Ф; переменные Л: целое; начало Л := 1 конец; начало Л := 2 конец.", "[Л] Неизв"},
        {"включить 'нет';", "[нет] Модуль \"нет\" не найден"},
    };
    for (const auto& [script, message] : cases)
        EXPECT_THAT(MessagesOf(script), ElementsAre(HasText(message))) << script.toStdString();
}

TEST_F(CompilerTest, RaisesOnlyWithoutAnErrorHandler) {
    EXPECT_FALSE(cpu.Compile("начало"));
    cpu.OnError = nullptr;
    EXPECT_THROW(cpu.Compile("начало"), ECompileError);
}

TEST_F(CompilerTest, WarningsAndHintsDoNotFailTheCompile) {
    EXPECT_TRUE(cpu.Compile("переменные Г: целое;\nфункция Ф: целое;\nпеременные Л: целое;\n"
                            "начало конец;\nначало конец. хвост"));
    EXPECT_THAT(messages, ElementsAre(HasText(u"2 2:[Л]"), HasText(u"1 1:[Ф]"),
                                      HasText(u"1 4:[хвост]"), HasText(u"2 0:[Г]")));
}

TEST_F(CompilerTest, DeepNestingIsAnErrorButLongChainsAreNot) {
    const int many = 50000;
    for (const QString opening : {"(", "-", "Параметр(", "Сумма[", "1 in ["})
        EXPECT_THAT(MessagesOf("начало результат := " + opening.repeated(many)),
                    ElementsAre(HasText(u"вложенность")));
    for (const QString opening : {"начало ", "если да тогда ", "попытка "})
        EXPECT_THAT(MessagesOf("начало " + opening.repeated(many)),
                    ElementsAre(HasText(u"вложенность")));
    for (const QString link : {"+ 1", ".А"})
        EXPECT_TRUE(cpu.Compile("начало результат := Сумма" + link.repeated(many) + " конец."));
    EXPECT_TRUE(cpu.Compile("начало " + u"если нет тогда иначе "_s.repeated(many) + "конец."));
}

TEST_F(CompilerTest, IncludesEachModuleOnce) {
    modules = {{"а", "включить 'б'; константы А = Б;"},
               {"б", "включить 'а'; переменные Лишняя: целое; константы Б = 1;"},
               {"в", "\n\nфункция Ф; начало Ы конец;"}};
    EXPECT_THAT(MessagesOf("включить 'а'; П; включить 'б'; начало П := А + Б конец."), IsEmpty());
    EXPECT_THAT(MessagesOf("\nвключить 'в';"),
                ElementsAre("0 1:[в] Ошибка в модуле \"в\". Строка 3: Неизвестное имя \"Ы\""));

    int made = 0;
    cpu.OnInclude = [&](auto&, auto&) {
        return TModule{QString::number(++made), "включить 'еще';"};
    };
    EXPECT_THAT(MessagesOf("включить 'еще';"), ElementsAre(HasText(u"вложенность")));
}

TEST_F(CompilerTest, ListsEveryUseOfColumnsAndUnknownNames) {
    QStringList asked;
    cpu.OnUnknownName = [&](const TLexeme& name) { return (asked << name.Text, true); };
    ASSERT_TRUE(
        cpu.Compile("переменные П: Тип; начало П := Ы(Сумма.Ч); от Ы := 1 до Ы делать конец."));
    EXPECT_THAT(asked, ElementsAre("Тип", "Ы", "Ы", "Ы"));
    EXPECT_THAT(cpu.Program()->ExternalUses, ElementsAre("Ы", "Сумма", "Ы", "Ы"));
}

TEST_F(CompilerTest, TellsTheStructure) {
    ASSERT_TRUE(
        cpu.Compile("Прог(А: целое);\nпеременные\n  Г: строка;\nфункция Ф(П: целое);\n"
                    "переменные Л: целое;\nначало\n  Л := П\nконец;\nначало\n  Ф(Г)\nконец."));
    const TProgram& program = *cpu.Program();
    const TRoutine& function = program.Functions.front();
    const auto names = [](const TRoutine& routine) {
        QStringList list;
        for (const TSymbol* variable : routine.Variables)
            list << u"%1 %2"_s.arg(variable->Name).arg(variable->Place.Line);
        return list;
    };
    EXPECT_EQ(program.Main.Name, "Прог");
    EXPECT_EQ(program.Main.BodyLine, 8);
    EXPECT_THAT(names(program.Main), ElementsAre("А 0", "Г 2"));
    EXPECT_THAT(names(function), ElementsAre("П 3", "Л 4"));
    EXPECT_EQ(std::tuple(function.Place.Line, function.BodyLine, function.EndLine),
              std::tuple(3, 5, 7));
    EXPECT_EQ(&program.RoutineAt(program.MainModule(), 6), &function);
    EXPECT_THAT(program.Statements,
                ElementsAre(testing::Field(&TPlace::Line, 6), testing::Field(&TPlace::Line, 9)));
}

TEST_F(CompilerTest, CompletesAtTheEndOfAPrefix) {
    const QString start = "включить 'нет'; переменные Г: Колонка; функция Ф(А, Б: целое): целое; "
                          "переменные Л: строка; начало Опечатка; ";
    const QStringList members{"КакЦелое: Целое", "Соседняя(Шаг: Целое): Колонка"};
    for (const QString tail : {"Г.", "Сумма.Соседняя(1).Как", "Ф(Колонка(Л)."})
        EXPECT_EQ(cpu.Inspect(start + tail).Completions(), members) << tail.toStdString();
    EXPECT_THAT(cpu.Inspect(start + "Г.Нет.").Completions(), IsEmpty());
    EXPECT_EQ(cpu.Inspect(start + "для Г делать ").MemberPrompts(), members);

    const TCaretContext inside = cpu.Inspect(start);
    EXPECT_THAT(inside.VariablePrompts(),
                ElementsAre("А: целое", "Б: целое", "Л: строка", "Г: Колонка"));
    EXPECT_EQ(inside.FunctionPrompts().first(), "Ф(А: целое; Б: целое): целое");
    EXPECT_THAT(inside.Completions(), testing::IsSupersetOf({"Сумма", "ПоследняяОшибка: Строка"}));
    EXPECT_THAT(inside.TypeNames(), testing::IsSupersetOf({"целое", "IField", "Колонка"}));
    EXPECT_THAT(cpu.Inspect(start + "конец; начало ").Completions(), Not(Contains("Л: строка")));
    EXPECT_THAT(messages, IsEmpty());

    const std::pair<QString, QString> hints[] = {{"Ф(", "А: целое; Б: целое"},
                                                 {"Ф(Параметр('а'), (1 + ", "А: целое; Б: целое"},
                                                 {"Ф(1, Г.Соседняя(", "Шаг: Целое"},
                                                 {"Л := (", ""}};
    for (const auto& [tail, hint] : hints)
        EXPECT_EQ(cpu.Inspect(start + tail).ParameterHint(), hint);
}

TEST(Completion, ListsAHostFunctionByItsSignature) {
    TQuickCPU cpu;
    cpu.OnRegisterFunctions = [](TLibrary& library) {
        library.AddFunction("Сумма(Знач: Дробное): Дробное", "Сумма значений");
    };
    EXPECT_THAT(cpu.Inspect("начало ").FunctionPrompts(),
                Contains("Сумма(Знач: Дробное): Дробное"));
    EXPECT_TRUE(cpu.Compile("начало результат := Сумма(1.5) + Сумма(2) конец."));
}

TEST_F(CompilerTest, HelpCoversHostModulesAndTypes) {
    modules = {{"библ", "функция Общ(А: целое); начало конец;"}};
    const QString help = JoinLines(HelpLines(cpu.GenerateHelp("включить 'библ'; начало")));
    for (const QString part :
         {"Дробное\r\n        Число из ячейки", "Модуль библ\r\n    Общ(А: целое)",
          "Объект Колонка\r\n    КакЦелое: Целое"})
        EXPECT_THAT(help, HasText(part));
}

} // namespace
} // namespace tessara::ulx
