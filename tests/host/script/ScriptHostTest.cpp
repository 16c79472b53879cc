#include "platform/api/ScriptHost.h"
#include "platform/api/Registry.h"
#include "platform/com/Activation.h"
#include "platform/core/Encoding.h"
#include "platform/core/Installation.h"
#include "platform/report/Report.h"
#include "support/Sandbox.h"

#include <QProcess>

namespace tessara::test {
namespace {

QString Sample(const QString& name) {
    return DecodeTextFile(ReadFile(SourcePath(u"tests/platform/ulx/samples/%1.ulx"_s.arg(name))));
}

class TTextProgram : public TInterfacedObject<IUlxProgram> {
public:
    explicit TTextProgram(QString text) : m_text(std::move(text)) {}

    int Kind() override { return 1; }
    int Flags() override { return 0; }
    QString GetName() override { return m_name; }
    void SetName(const QString& name) override { m_name = name; }
    QString GetText() override { return m_text; }
    void SetText(const QString& text) override { m_text = text; }
    QString GetFullName() override { return m_name; }
    bool GetReadOnly() override { return false; }

private:
    QString m_name = "Событие";
    QString m_text;
};

class ScriptServerTest : public testing::Test {
protected:
    void Compile(const QString& text) {
        server->Execute(UlxAction::Compile, MakeRef<TTextProgram>(text));
    }

    Ref<IUlxServer> server = CreateObject<IUlxServer>(CLSID_UlxServer);
};

TEST_F(ScriptServerTest, DefaultScriptsPassWithNoSetUp) {
    for (const QString name : {"Event", "ColumnButton", "ReportButton", "Macro"})
        EXPECT_NO_THROW(Compile(Sample(name))) << name.toStdString();
}

TEST_F(ScriptServerTest, NamedValuesAreDeclaredAndErrorsNameTheLine) {
    const QString script = "включить 'project';\r\nначало\r\n  Project.Name\r\nконец.";
    EXPECT_EQ(ErrorOf([&] { Compile(script); }), "Строка 3: Неизвестное имя \"Project\"");
    Require<IUlxEnvironment>(server)->SetValue("Project", CreateObject(CLSID_UlxProject));
    EXPECT_NO_THROW(Compile(script));
}

TEST_F(ScriptServerTest, IncludesComeFromTheProvidersRegistry) {
    const auto registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    ASSERT_TRUE(Require<IRegistryFile>(registry)->Open(WriteTempFile("other.sqlite", "")));
    const auto folder = registry->Key()->OpenNode("%root%\\Ресурсы\\Свои");
    folder->Entry("А.lib")->SetAsString("включить 'б.LIB'; константы А = Б;");
    folder->Entry("Б.lib")->SetAsString("включить 'Зеп\\Ресурсы\\Свои\\А.lib'; константы Б = 1;");
    const QString script = "включить '\\свои\\а.lib'; начало результат := А конец.";
    EXPECT_THAT(ErrorOf([&] { Compile(script); }), HasText(u"не найден"));

    Require<IServiceClient>(server)->SetServiceProvider(registry);
    EXPECT_NO_THROW(Compile(script));

    folder->Entry("А.lib")->SetAsString("");
    server->Reset();
    EXPECT_THAT(ErrorOf([&] { Compile(script); }), HasText(u"Неизвестное имя \"А\""));
}

/// The exit status and what was written to the standard error stream.
std::pair<int, QString> ExecUlx(const QStringList& arguments) {
    QProcess process;
    process.start(SuiteProgram("ExecUlx"), arguments);
    EXPECT_TRUE(process.waitForFinished() && process.exitStatus() == QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(ExecUlx, DefaultMacroChangesATemplateFile) {
    const QString path = TempPath("шаблон 1.kit");
    const auto templates = report::NewTemplates();
    templates->Add();
    templates->Add();
    templates->SaveToFile(path);
    const QByteArray before = ReadFile(path);

    QString macro = Sample("Macro");
    EXPECT_EQ(ExecUlx({WriteTempFile("м.ulx", ToWin1251(macro)), path}), std::pair(0, QString()));
    EXPECT_EQ(ReadFile(path), before);

    macro.replace("// дейстивия над шаблоном", "Шаблон(Ы).Ident := 'Лист' + (Ы + 1)");
    EXPECT_EQ(ExecUlx({WriteTempFile("м.ulx", macro.toUtf8()), path}), std::pair(0, QString()));
    templates->LoadFromFile(path);
    EXPECT_EQ(templates->Item(1)->Ident(), "Лист2");
}

TEST(ExecUlx, ReportsFailuresWithTheirPlace) {
    WriteTempFile("Общее.lib", "функция Ф;\nначало\n  ошибка 'ой'\nконец;");
    const std::pair<QByteArray, QString> cases[] = {
        {"начало\n\n Ы\nконец.", "м.ulx. Строка 3: Неизвестное имя \"Ы\"\n"},
        {"включить '\\общее.lib'; начало Ф конец.", "Общее.lib. Строка 3: ой\n"},
        {"функция Ф; начало\nФ конец; начало Ф конец.", "Строка 2: Слишком глубокая рекурсия"},
        {Sample("Macro").toUtf8(), "Строка 12: "},
    };
    for (const auto& [script, message] : cases) {
        EXPECT_THAT(ExecUlx({WriteTempFile("м.ulx", script), TempPath("нет.kit")}),
                    testing::Pair(1, HasText(message)));
    }
    EXPECT_THAT(ExecUlx({TempPath("нет.ulx")}), testing::Pair(1, HasText(u"нет.ulx")));
    EXPECT_THAT(ExecUlx({}), testing::Pair(2, HasText(u"Запуск")));
    EXPECT_THAT(ExecUlx({TempPath("нет.ulx"), "-EDIT"}), testing::Pair(1, HasText(u"не найден")));
}

} // namespace
} // namespace tessara::test
