#include "platform/com/Activation.h"
#include "platform/com/ClassTable.h"
#include "platform/com/Counter.h"
#include "platform/com/PluginLibrary.h"
#include "platform/core/Files.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

QString PluginFile() {
    return FindClassEntry(CLASS_PluginCounter)->file;
}

TEST(PluginTest, ServesItsClassUnregisteredAndStaysOpenWhileInUse) {
    auto counter = Require<ICounter>(CreateOleObject(u"test.plugincounter"_s));
    int seen = 0;
    const TEventConnection connection = Listen(counter, [&](int value, bool&) { seen = value; });
    counter->SetValue(3);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(FreeUnusedLibraries(), 1);

    const TPluginLibrary library(PluginFile());
    library.GetClassObject(CLASS_PluginCounter)->LockServer(true);
    counter = nullptr;
    EXPECT_EQ(FreeUnusedLibraries(), 1);
    library.GetClassObject(CLASS_PluginCounter)->LockServer(false);
    EXPECT_EQ(FreeUnusedLibraries(), 0);
    EXPECT_THROW(library.GetClassObject(CLASS_ServerCounter), Exception);
}

TEST(PluginTest, RegistrationLiesOverTheInstalledTable) {
    const QString installed = PluginFile();
    const QString copy = WriteTempFile("Copy.so", ReadFile(installed));
    EXPECT_EQ(FindClassEntry(CLASS_PluginCounter)->description, u"Счётчик для проверок");
    const TPluginLibrary library(copy);
    library.UpdateRegistry(true);
    EXPECT_EQ(PluginFile(), copy);
    const TClassEntry registered = *FindClassEntry(CLASS_PluginCounter);
    EXPECT_EQ(registered.progId, u"Test.PluginCounter");
    EXPECT_EQ(registered.description, u"Счётчик для проверок");
    library.UpdateRegistry(false);
    EXPECT_EQ(PluginFile(), installed);

    library.UpdateRegistry(true);
    QFile::remove(copy);
    EXPECT_EQ(PluginFile(), installed);
}

TEST(PluginTest, FailuresGiveTheCallersText) {
    const Guid classId = Guid::New();
    const auto create = [&] { CreateObject<ICounter>(classId, u"Не могу создать счётчик"_s); };
    EXPECT_THAT(ErrorOf([&] { CreateObject(classId); }), HasText(u"не зарегистрирован"));
    EXPECT_EQ(ErrorOf(create), u"Не могу создать счётчик");
    for (const ServerKind kind : {ServerKind::Library, ServerKind::Program}) {
        RegisterClass({classId, {}, kind, WriteTempFile("Broken", "broken")});
        EXPECT_THAT(ErrorOf([&] { CreateObject(classId); }), HasText(u"Broken"));
        EXPECT_EQ(ErrorOf(create), u"Не могу создать счётчик");
    }
}

TEST(PluginTest, ErrorTextOfAConstructorPassesThroughTheFactory) {
    struct TFailing : TCounter {
        void Initialize() override { throw Exception(u"Нет памяти"_s); }
    };
    const TClassOverride standIn(FactoryOf<TFailing>(CLASS_PluginCounter));
    EXPECT_EQ(ErrorOf([] { CreateObject(CLASS_PluginCounter); }), u"Нет памяти");
}

} // namespace
} // namespace tessara::test
