#include "EditorFixture.h"

#include "columnedit/ScriptEditForm.h"
#include "columnedit/ScriptHostLink.h"
#include "support/Sandbox.h"

#include <QDir>

namespace tessara::test {
namespace {

using columnedit::TScriptHostLink;
using columnedit::TStubZorEdit;

template <class I>
bool Answers(TStubZorEdit& stub) {
    return bool(As<I>(static_cast<IUnknown*>(&stub)));
}

TEST(ScriptServicesTest, BeforeTheRegistryIsConnectedTheLayerServerAndTheMadeServicesAnswer) {
    const Ref<TStubZorEdit> stub = MakeRef<TStubZorEdit>();
    const int references = stub->RefCount();
    EXPECT_TRUE(Answers<IUnknown>(*stub));
    EXPECT_FALSE(Answers<IRegistry>(*stub));
    EXPECT_FALSE(Answers<IPathManager>(*stub));
    EXPECT_FALSE(Answers<IZepLogin>(*stub));
    // The installed settings name the user's layer database.
    EXPECT_TRUE(Answers<IAppServer>(*stub));
    const Ref<IQueryManager> queries = As<IQueryManager>(static_cast<IUnknown*>(stub.Get()));
    ASSERT_TRUE(queries);
    EXPECT_TRUE(queries->Select(u"SELECT Alias FROM Layers"_s, Variant::Array({})));

    // The caches are made once and keep what a script put into them.
    const Ref<ICachesFactory> caches = As<ICachesFactory>(static_cast<IUnknown*>(stub.Get()));
    ASSERT_TRUE(caches);
    caches->Cache(u"Отчет"_s)->SetValue(u"Период"_s, u"2026"_s);
    EXPECT_EQ(As<ICachesFactory>(static_cast<IUnknown*>(stub.Get())), caches);
    EXPECT_EQ(caches->Cache(u"ОТЧЕТ"_s)->Value(u"Период"_s).ToString(), u"2026");
    EXPECT_TRUE(Answers<IUlxServer>(*stub));
    EXPECT_FALSE(stub->QueryInterface("{0E2D7A31-55C4-4B0E-8F63-9A1B2C3D4E5F}"));

    // The caches and the executor hold the stub as their provider until it disconnects them.
    EXPECT_GT(stub->RefCount(), references);
    stub->Disconnect();
    EXPECT_EQ(stub->RefCount(), references);
}

TEST(ScriptServicesTest, AFailedApplicationServerIsNotAskedForAgain) {
    InstallSetting(u"ZorEdit.ini"_s, u"DataBaseKestor"_s, u"AliasName"_s, u" "_s);
    const Ref<TStubZorEdit> stub = MakeRef<TStubZorEdit>();
    EXPECT_FALSE(Answers<IAppServer>(*stub));
    EXPECT_FALSE(Answers<IQueryManager>(*stub));
    InstallSetting(u"ZorEdit.ini"_s, u"DataBaseKestor"_s, u"AliasName"_s, u"Layers.sqlite"_s);
    EXPECT_FALSE(Answers<IAppServer>(*stub));
}

TEST(ScriptServicesTest, AConnectedRegistryBringsTheLoginThePathsAndTheLayers) {
    TScriptHostLink link({});
    link.Connect(false);
    TStubZorEdit& stub = link.Services();
    EXPECT_TRUE(Answers<IRegistry>(stub));
    EXPECT_TRUE(Answers<ILayersManager>(stub));
    const Ref<IZepLogin> login = As<IZepLogin>(static_cast<IUnknown*>(&stub));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->LoginState(), 0);
    EXPECT_EQ(login->LoginValue(u"project"_s).ToString(), u"Зеп");
    EXPECT_TRUE(login->LoginValue(u"User"_s).IsEmpty());
    // A connected registry works without the layer server.
    EXPECT_FALSE(Answers<IAppServer>(stub));

    const Ref<IPathManager> paths = As<IPathManager>(static_cast<IUnknown*>(&stub));
    ASSERT_TRUE(paths);
    // The editor's path manager is the host's, over the host's store.
    paths->SetPath(PathCode::TemplateRoot, u"/данные/Шаблоны"_s);
    EXPECT_EQ(CreateObject<IPathManager>(CLASS_CommonFunctions)->GetPath(PathCode::TemplateRoot),
              u"/данные/Шаблоны");
}

class ColumnButtonScriptTest : public EditorTest {};

TEST_F(ColumnButtonScriptTest, TheButtonScriptGoesToTheServerAndFallsBackToTheLocalDialog) {
    InstallSetting(u"ZorEdit.ini"_s, u"DataBase"_s, u"FileName"_s, u" "_s);
    editor->InitProperties(enmSTS);
    editor->SetZorTemplate(PageWith({u"Цена"_s}));
    Show();
    QString title, text;
    dialogs.ExpectMessage(u"Не задано подключение к удаленному реестру."_s).Handle([&](QWidget&) {
        title = control->ScriptForm().windowTitle();
        text = control->ScriptForm().Editor().Text();
        Trigger(control->ScriptForm(), u"tbOk");
    });
    Row(Inspector(), u"EventScript").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(title, u"Обработчик нажатия на кнопку колонки \"Цена\"");
    EXPECT_TRUE(text.startsWith(u"включить \"\\Библиотеки\\Reports.lib\";"));
    EXPECT_TRUE(text.contains(u"  Поле :IField;"));
    EXPECT_TRUE(
        control->Context().columns.Fields().EventScript.AsString().contains(u"Поле :IField;"));
    EXPECT_GT(modified, 0);
}

} // namespace
} // namespace tessara::test
