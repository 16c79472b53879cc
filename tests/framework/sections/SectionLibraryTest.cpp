#include "FakeProject.h"
#include "framework/sections/plugin/SampleSection.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassTable.h"
#include "platform/com/PluginExports.h"
#include "platform/com/PluginLibrary.h"
#include "platform/core/Files.h"

namespace tessara::test {
namespace {

using GetClassObjectFunction = HResult(const Guid&, const Guid&, void**);
using StatusFunction = HResult();

class SectionLibraryTest : public testing::Test {
protected:
    QString file = FindClassEntry(CLASS_SampleSection)->file;
    TPluginLibrary library{file};

    HResult GetClassObject(const Guid& classId, const Guid& iid, void*& object) {
        return library.Export<GetClassObjectFunction>("DllGetClassObject")(classId, iid, &object);
    }
    HResult CanUnloadNow() { return library.Export<StatusFunction>("DllCanUnloadNow")(); }
};

TEST_F(SectionLibraryTest, GetClassObjectAnswersTheFactoryOrTellsWhyNot) {
    void* object = &object;
    EXPECT_EQ(GetClassObject(CLASS_SampleSection, IClassFactory::Iid, object), HResult::Ok);
    ASSERT_TRUE(object);
    // The factory came counted: adopting it gives the reference back.
    const Ref<IClassFactory> factory =
        Ref<IClassFactory>::Adopt(static_cast<IClassFactory*>(object));
    EXPECT_EQ(CanUnloadNow(), HResult::False);

    object = &object;
    EXPECT_EQ(GetClassObject(CLASS_SampleSection, IProjectModule::Iid, object),
              HResult::NoInterface);
    EXPECT_FALSE(object);
    object = &object;
    EXPECT_EQ(GetClassObject(Guid::New(), IClassFactory::Iid, object), HResult::ClassNotAvailable);
    EXPECT_FALSE(object);
}

TEST_F(SectionLibraryTest, TheLibraryMayUnloadOnlyWithNoSectionAndNoFactoryHeld) {
    EXPECT_EQ(CanUnloadNow(), HResult::Ok);
    Ref<IProjectModule> section = CreateObject<IProjectModule>(CLASS_SampleSection, u""_s);
    EXPECT_EQ(CanUnloadNow(), HResult::False);
    section = nullptr;
    EXPECT_EQ(CanUnloadNow(), HResult::Ok);

    const Ref<IClassFactory> factory = library.GetClassObject(CLASS_SampleSection);
    EXPECT_EQ(CanUnloadNow(), HResult::False);
    factory->LockServer(true);
    factory->LockServer(false);
    EXPECT_EQ(CanUnloadNow(), HResult::False);
}

TEST_F(SectionLibraryTest, RegisteringWritesOnlyTheSectionsClassEntries) {
    const QString copy = WriteTempFile("Sections.so", ReadFile(file));
    const TPluginLibrary copied(copy);
    EXPECT_EQ(copied.Export<StatusFunction>("DllRegisterServer")(), HResult::Ok);
    const std::optional<TClassEntry> entry = FindClassEntry(CLASS_SampleSection);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->file, copy);
    EXPECT_EQ(entry->kind, ServerKind::Library);
    EXPECT_EQ(entry->progId, u"SectionSample.SampleSection");
    EXPECT_EQ(copied.Export<StatusFunction>("DllUnregisterServer")(), HResult::Ok);
    EXPECT_EQ(FindClassEntry(CLASS_SampleSection)->file, file);
    // No type library names the server: its module does.
    EXPECT_EQ(exports::ServerName(copied.Export<char>("DllCanUnloadNow")), u"Sections");
}

TEST_F(SectionLibraryTest, TheSampleSectionMergesItsMenuAndAClickReachesIt) {
    const Ref<IProjectModule> section =
        CreateObject<IProjectModule>(CLASS_SampleSection, u"Не могу создать секцию"_s);
    const Ref<TFakeProject> host = MakeRef<TFakeProject>();
    section->SetProject(Ref<IUnknown>(static_cast<IProjectManager*>(host.Get())));
    for (const ModuleAction action : {ModuleAction::Init, ModuleAction::Activate})
        section->Execute(action, {});
    EXPECT_EQ(host->TakeCalls(),
              (QStringList{u"InsertMenu 1"_s, u"AddButtonList 3"_s, u"SetStatusPanels 3"_s}));
    const Variant items = host->menu.At(6).At(0).At(6);
    const auto state = [&](int index) { return items.At(index).At(2).ToInt(); };
    EXPECT_EQ(items.At(2).At(1), Variant(0x200));
    EXPECT_EQ(state(2), 8);
    EXPECT_EQ(state(3), 0);

    EXPECT_EQ(section->Execute(MenuCommandAction, SampleCommand::TableView), Variant(true));
    EXPECT_EQ(host->TakeCalls(), (QStringList{u"ReplaceMenu 1"_s, u"SetStatusPanels 3"_s}));
    const Variant after = host->menu.At(6).At(0).At(6);
    EXPECT_EQ(after.At(2).At(2), Variant(0));
    EXPECT_EQ(after.At(3).At(2), Variant(8));
    EXPECT_EQ(host->panels.At(1).At(0), Variant(u"Таблицей"_s));

    section->Execute(ModuleAction::Deactivate, {});
    section->Execute(ModuleAction::Done, {});
}

} // namespace
} // namespace tessara::test
