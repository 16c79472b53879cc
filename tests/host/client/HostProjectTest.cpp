#include "host/client/HostProject.h"
#include "platform/api/Registry.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

using host::THostProject;

class HostProjectTest : public testing::Test {
protected:
    ~HostProjectTest() override { project->Close(); }

    template <class I>
    Ref<I> Service() {
        return As<I>(static_cast<IUnknown*>(project.Get()));
    }

    Ref<THostProject> project = MakeRef<THostProject>();
};

TEST_F(HostProjectTest, OneObjectAnswersEveryServiceAndTheRegistryIsPathObjectSix) {
    EXPECT_TRUE(Service<IPathManager>() && Service<IConfigStore>() && Service<IQueryManager>() &&
                Service<IUnkConfigurator>() && Service<IParamsCollection>() &&
                Service<IUlxScriptExecutor>() && Service<IDynamic>());
    EXPECT_FALSE(Service<IProjectManager>()); // until a window gives its bars
    EXPECT_EQ(As<IUnknown>(Service<IRegistry>()),
              Service<IPathManager>()->GetObject(PathObject::Registry));
    EXPECT_TRUE(As<IUlxServer>(Service<IUlxScriptExecutor>()));
    const Ref<IDereference> deref =
        As<IDereference>(Service<IUnkConfigurator>()->Configurator(IDereference::Iid));
    ASSERT_TRUE(deref);
    EXPECT_EQ(As<IUnknown>(deref), Service<IPathManager>()->GetObject(PathObject::Dereference));
    EXPECT_FALSE(Service<IUnkConfigurator>()->Configurator(IRegistry::Iid));
    EXPECT_EQ(As<IDereference>(Service<IUnkConfigurator>()), deref);

    // The queries bind their values: a quote is data, not SQL.
    const Ref<IQueryManager> queries = Service<IQueryManager>();
    queries->Execute(u"CREATE TABLE Notes (Text TEXT)"_s, Variant::Array({}));
    queries->Execute(u"INSERT INTO Notes VALUES (?)"_s,
                     Variant::Array({u"x'); DROP TABLE Notes; --"_s}));
    EXPECT_EQ(
        queries->Execute(u"DELETE FROM Notes WHERE Text LIKE ?"_s, Variant::Array({u"x'%"_s})), 1);
}

TEST_F(HostProjectTest, ScriptsRunFromTheRegistryAndReachTheDynamicSettingsThroughProject) {
    const Ref<IRegistryNode> folder =
        Service<IRegistry>()->Key()->OpenNode(u"%root%\\Ресурсы\\Макросы\\Отчеты"_s);
    folder->Entry(u"Настроить"_s)
        ->SetAsString(u"Настроить(Отчет: целое; Значение: строка; Текст: строка);\r\n"
                      u"начало\r\n  Project.SetDynamic(Отчет, Значение, Текст)\r\nконец."_s);
    const Ref<IUlxScriptExecutor> executor = Service<IUlxScriptExecutor>();
    executor->SetScript(u"%root%\\Ресурсы\\Макросы\\Отчеты"_s, u"Настроить"_s);
    executor->Clear();
    executor->SetParams(Variant::Array({1200, u"3"_s, u"Колонки=2"_s}));
    EXPECT_EQ(executor->Run(true), 1);
    const Ref<IDynamic> dynamic = Service<IDynamic>();
    EXPECT_EQ(dynamic->Text(1200, u"3"_s), u"Колонки=2");
    // An empty text removes the row.
    executor->SetParams(Variant::Array({1200, u"3"_s, u""_s}));
    executor->Run(true);
    EXPECT_EQ(dynamic->Text(1200, u"3"_s), u"");

    folder->Entry(u"Сломан"_s)->SetAsString(u"начало\r\n  Нет := 1\r\nконец."_s);
    executor->SetScript(u"%root%\\Ресурсы\\Макросы\\Отчеты"_s, u"Сломан"_s);
    try {
        executor->Run(true);
        ADD_FAILURE() << "a broken script ran";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(u"Строка 2")) << error.Message().toStdString();
    }
    executor->SetScript(u"%root%\\Ресурсы"_s, u"Нет такого"_s);
    EXPECT_THROW(executor->Run(true), Exception);
    // Opening a script of a folder that the path manager names, when the script is missing.
    Service<IPathManager>()->SetPath(102, u"%root%\\Ресурсы\\События"_s);
    EXPECT_THROW(Service<IPathManager>()->ScriptAction(2, 2, u"Нет такого"_s, Variant::Null()),
                 Exception);
    EXPECT_FALSE(Service<IPathManager>()->ScriptAction(1, 2, u"Нет такого"_s, Variant::Null()));
}

TEST_F(HostProjectTest, TheStoreTellsOfWritesOnceTheyAreCommittedForGood) {
    host::THostConfigStore& store = project->Config();
    int told = 0;
    store.OnCommitted = [&] { ++told; };
    const Ref<IStream> data = MakeStream(QByteArray("таблица"));
    store.WriteSection(1, data);
    EXPECT_EQ(told, 1);
    InTransaction(store, [&] {
        store.WriteSection(1, data);
        InTransaction(store, [&] { store.WriteSection(2, data); });
        EXPECT_EQ(told, 1);
    });
    EXPECT_EQ(told, 2);
    EXPECT_THROW(InTransaction(store,
                               [&] {
                                   store.WriteSection(3, data);
                                   throw Exception(u"сбой"_s);
                               }),
                 Exception);
    EXPECT_EQ(told, 2);
    // A failed transaction leaves the count of open ones right.
    store.WriteSection(3, data);
    EXPECT_EQ(told, 3);
}

/// A script server that keeps what it was asked to edit.
class TEditingServer : public TInterfacedObject<IUlxServer> {
public:
    void Reset() override {}
    void Execute(UlxAction action, const Ref<IUlxProgram>& program) override {
        edited << u"%1 %2: %3"_s.arg(int(action)).arg(program->GetFullName(), program->GetText());
        program->SetText(u"начало конец."_s);
    }
    QStringList edited;
};

TEST_F(HostProjectTest, AScriptActionOpensTheScriptOfItsKindsFolderInTheEditor) {
    const Ref<TEditingServer> server = MakeRef<TEditingServer>();
    project->Paths().Server = [server] { return Ref<IUlxServer>(server); };
    const Ref<IPathManager> paths = Service<IPathManager>();
    paths->SetPath(102, u"%root%\\Ресурсы\\События"_s);
    const Ref<IRegistryNode> folder =
        Service<IRegistry>()->Key()->OpenNode(u"%root%\\Ресурсы\\События"_s);
    folder->Entry(u"ПриОткрытии"_s)->SetAsString(u"начало\r\nконец."_s);
    EXPECT_TRUE(paths->ScriptAction(2, 2, u"ПриОткрытии"_s, Variant::Null()));
    EXPECT_EQ(server->edited,
              QStringList{u"2 Зеп\\Ресурсы\\События\\ПриОткрытии: начало\r\nконец."_s});
    // What the editor saves goes back into the registry value.
    EXPECT_EQ(folder->Entry(u"ПриОткрытии"_s)->AsString(), u"начало конец.");
}

} // namespace
} // namespace tessara::test
