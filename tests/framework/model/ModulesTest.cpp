#include "framework/model/AutoObjectModule.h"
#include "framework/model/IntfUnkModule.h"
#include "framework/model/MultiFactory.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

using enum ModuleAction;
constexpr Guid CLASS_Sample = "{5B0D7E10-1A2B-4C3D-8E4F-000000000020}";

struct TPlainModule : TIntfUnkModule {
    TPlainModule() : TIntfUnkModule(u"TPlainModule"_s) {}
    void ProjectChanged() override { calls += u'p'; }
    void DoDone() override { calls += u'd'; }
    QString calls;
};

struct TSampleModule : TAutoObjectModule {
    static Guid GetClassID() { return CLASS_Sample; }
    void Init(const Variant&) override { calls += u'i'; }
    void Done(const Variant&) override { calls += u'd'; }
    QString calls;
};

TEST(ModulesTest, PlainModuleLetsGoOfProjectAndHostWhenDone) {
    const auto module = MakeRef<TPlainModule>();
    const Ref<IUnknown> project = MakeRef<TSafeInterfacedObject>();
    EXPECT_TRUE(module->CanExecute(Init, {}) && !module->CanExecute(Primary, {}));
    module->SetProject(project);
    module->SetProject(project);
    module->SetHost(project);
    EXPECT_TRUE(module->CanExecute(Primary, {}));
    EXPECT_EQ(module->Execute(Done, {}), Variant(true));
    EXPECT_FALSE(module->GetProject() || module->GetHost());
    EXPECT_EQ(module->calls, u"ppd");
    EXPECT_THAT(ReadFile(TLog::FileName()).toStdString(),
                testing::ContainsRegex(R"(TPlainModule\([0-9A-F]+\) Class.Done)"));
}

TEST(ModulesTest, AutomationModuleFollowsItsLifeCycle) {
    TComServer server;
    TAutoObjectModule::CreateFactory<TSampleModule>(server);
    const TClassOverride served(server.FindFactory(CLASS_Sample));
    const auto module = CreateObject<IProjectModule>(CLASS_Sample);
    EXPECT_EQ(ErrorOf([&] { module->Execute(Init, {}); }), u"Не установлена ссылка на project");
    module->SetProject(MakeRef<TSafeInterfacedObject>());
    EXPECT_EQ(ErrorOf([&] { module->Execute(Activate, {}); }),
              u"Объект \"TSampleModule\" не был инициализирован");

    const std::pair<ModuleAction, Variant> steps[] = {
        {Done, {}},      {Init, true},       {Init, true},          {Activate, true},
        {Primary, true}, {Deactivate, true}, {ModuleAction{9}, {}}, {Done, {}},
    };
    for (const auto& [action, result] : steps)
        EXPECT_EQ(module->Execute(action, {}), result);
    EXPECT_EQ(dynamic_cast<TSampleModule&>(*module).calls, u"id");
    EXPECT_FALSE(module->CanExecute(Primary, {}));
}

TEST(ModulesTest, MultiFactorySharesOneObjectUntilItsLastClientLeaves) {
    const TComServer server{FactoryOf<TMultiObject, TMultiFactory>(CLASS_Sample)};
    const TClassOverride served(server.Factories()[0]);
    Ref<IUnknown> first;
    EXPECT_EQ(server.Factories()[0]->CreateInstance(nullptr, IDispatch::Iid, first),
              HResult::NoInterface);
    EXPECT_EQ(server.ObjectCount(), 0);

    first = CreateObject(CLASS_Sample);
    EXPECT_EQ(Ref<IUnknown>(CreateObject<IDispatch>(CLASS_Sample)), first);
    EXPECT_EQ(CreateObject(CLASS_Sample), first);
    first = nullptr;
    EXPECT_EQ(server.ObjectCount(), 0);
    EXPECT_TRUE(CreateObject(CLASS_Sample));
}

} // namespace
} // namespace tessara::test
