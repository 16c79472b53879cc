#include "plugins/wpzepadm/Pathers.h"

#include "platform/api/Dereference.h"
#include "platform/core/Errors.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace tessara::test {
namespace {

using namespace wpzepadm;

/// A host path manager that answers every code by itself and notes what it was asked.
class TFakeHostPaths : public TInterfacedObject<IPathManager> {
public:
    Ref<IUnknown> GetObject(int code) override {
        asked.push_back(code);
        return objects.contains(code) ? objects[code] : nullptr;
    }
    void SetObject(int code, const Ref<IUnknown>&) override { asked.push_back(code); }
    QString GetPath(int code) override { return code == 0 ? root : u"%1 %2"_s.arg(name).arg(code); }
    void SetPath(int code, const QString& path) override { paths[code] = path; }
    void PrepareApply() override { ++prepared; }
    int State() override { return 7; }
    Ref<IUnknown> GetStream(int code, bool& found) override {
        found = true;
        asked.push_back(code);
        return nullptr;
    }
    void SetStream(int code, const Ref<IUnknown>&, bool& done) override {
        done = true;
        asked.push_back(code);
    }
    bool ScriptAction(int, int kind, const QString&, const Variant&) override {
        asked.push_back(kind);
        return true;
    }

    QString root = u"C:\\Шаблоны"_s;
    QString name = u"путь"_s;
    std::vector<int> asked;
    std::map<int, QString> paths;
    std::map<int, Ref<IUnknown>> objects;
    int prepared = 0;
};

/// The host project: it answers its path manager.
class TFakeProject : public TInterfacedObject<IUnkConfigurator> {
public:
    Ref<IUnknown> Configurator(const Guid&) override { return nullptr; }
    void* QueryInterface(const Guid& iid) override {
        if (iid == IPathManager::Iid && paths)
            return paths->QueryInterface(iid);
        return TInterfacedObject<IUnkConfigurator>::QueryInterface(iid);
    }
    Ref<TFakeHostPaths> paths = MakeRef<TFakeHostPaths>();
};

class TFakeProgress : public TInterfacedObject<IDispProgress> {
public:
    void Start(const QString&) override {}
    void SetCaption(const QString&) override {}
    void SetPercent(int) override {}
    void End() override {}
};

class TFakeDereference : public TInterfacedObject<IDereference> {
public:
    Ref<IDereferenceMapper> Info() override { return nullptr; }
};

struct TPatherCase {
    const TPatherCodes& (*codes)();
    // Asked 0, 3, 101, 102 and 400; what the host was asked, or what the pather answered.
    QString root, exported, scripts, events, dynamic;
    int stream0, stream1, kind1, kind2;
    std::vector<int> nullObjects;
};

class PathersTest : public ::testing::Test {
protected:
    Ref<TFakeProject> project = MakeRef<TFakeProject>();

    Ref<IPathManager> Pather(const TPatherCodes& codes, bool withProject = true) {
        const Ref<IPathManager> pather = CreatePather(codes);
        if (withProject)
            Require<IProjectModule>(pather)->SetProject(project);
        return pather;
    }
};

TEST_F(PathersTest, EachPatherMovesTheReportCodesToThoseOfItsKind) {
    const TPatherCase cases[] = {
        {DocsPatherCodes,
         u"C:\\Шаблоны\\Документы"_s,
         u"путь 5"_s,
         u"путь 105"_s,
         u"путь 102"_s,
         u"путь 400"_s,
         4,
         5,
         5,
         2,
         {-1, -2, 2}},
        {CtrlPatherCodes,
         u"путь 302"_s,
         u"путь 4"_s,
         u"путь 103"_s,
         u"путь 104"_s,
         u"4"_s,
         2,
         6,
         3,
         4,
         {-1, 1, 2}},
        {ImportPatherCodes,
         u"путь 308"_s,
         u"путь 6"_s,
         u"путь 107"_s,
         u"путь 102"_s,
         u"путь 400"_s,
         7,
         9,
         7,
         2,
         {-1, -2, 1, 2}},
        {ExportPatherCodes,
         u"путь 307"_s,
         u"путь 7"_s,
         u"путь 106"_s,
         u"путь 102"_s,
         u"путь 400"_s,
         8,
         10,
         6,
         2,
         {-1, -2, 1, 2}},
        {GenPatherCodes,
         u"путь 310"_s,
         u"путь 9"_s,
         u"путь 110"_s,
         u"путь 111"_s,
         u"3"_s,
         13,
         14,
         10,
         11,
         {-1, 1, 2}},
    };
    for (const TPatherCase& expected : cases) {
        const TPatherCodes& codes = expected.codes();
        SCOPED_TRACE(codes.ClassName.toStdString());
        const Ref<IPathManager> pather = Pather(codes);
        TFakeHostPaths& host = *project->paths;
        EXPECT_EQ(pather->GetPath(0), expected.root);
        EXPECT_EQ(pather->GetPath(3), expected.exported);
        EXPECT_EQ(pather->GetPath(101), expected.scripts);
        EXPECT_EQ(pather->GetPath(102), expected.events);
        EXPECT_EQ(pather->GetPath(400), expected.dynamic);
        EXPECT_EQ(pather->GetPath(202), u"путь 202"); // named by no table
        EXPECT_EQ(pather->State(), 7);

        host.asked.clear();
        bool flag = false;
        pather->GetStream(0, flag);
        EXPECT_TRUE(flag);
        pather->SetStream(1, nullptr, flag);
        EXPECT_TRUE(flag);
        pather->GetStream(18, flag);
        EXPECT_TRUE(pather->ScriptAction(2, 1, u"Скрипт"_s, {}));
        EXPECT_TRUE(pather->ScriptAction(2, 2, u"Скрипт"_s, {}));
        EXPECT_EQ(host.asked, (std::vector<int>{expected.stream0, expected.stream1, 18,
                                                expected.kind1, expected.kind2}));

        host.asked.clear();
        for (int code : expected.nullObjects)
            EXPECT_FALSE(pather->GetObject(code)) << code;
        pather->GetObject(6);
        pather->SetObject(6, pather); // the host's objects stay the host's
        EXPECT_EQ(host.asked, std::vector<int>{6});
    }
}

TEST_F(PathersTest, PathsOfTemplateRootsAreMovedOrRefused) {
    TFakeHostPaths& host = *project->paths;
    Pather(CtrlPatherCodes())->SetPath(0, u"К"_s);
    Pather(GenPatherCodes())->SetPath(101, u"Г"_s);
    Pather(DocsPatherCodes())->SetPath(3, u"Д"_s); // 3 is never moved by SetPath
    Pather(ImportPatherCodes())->SetPath(102, u"И"_s);
    EXPECT_EQ(host.paths,
              (std::map<int, QString>{{302, u"К"_s}, {110, u"Г"_s}, {3, u"Д"_s}, {102, u"И"_s}}));
    host.paths.clear();
    for (const auto& [codes, text] :
         {std::pair{&DocsPatherCodes, u"Нельзя изменить путь к печатным документам.\r\nПуть к "
                                      u"документам получается через путь к шаблонам отчетов."_s},
          std::pair{&ImportPatherCodes,
                    u"Нельзя изменить путь к шаблонам импорта.\r\nПуть к шаблонам импорта "
                    u"получается через путь к шаблонам отчетов."_s},
          std::pair{&ExportPatherCodes,
                    u"Нельзя изменить путь к шаблонам экспорта.\r\nПуть к шаблонам экспорта "
                    u"получается через путь к шаблонам отчетов."_s}})
        EXPECT_EQ(ErrorOf([&] { Pather(codes())->SetPath(0, u"X"_s); }), text);
    EXPECT_TRUE(host.paths.empty());

    host.root.clear();
    EXPECT_EQ(Pather(DocsPatherCodes())->GetPath(0), u"\\Документы");
}

TEST_F(PathersTest, WithoutAHostEverythingSucceedsEmptyAndNothingLooksStored) {
    for (const auto codes : {&DocsPatherCodes, &CtrlPatherCodes, &GenPatherCodes}) {
        const Ref<IPathManager> pather = Pather(codes(), false);
        bool found = true;
        EXPECT_FALSE(pather->GetStream(0, found));
        EXPECT_FALSE(found);
        bool done = true;
        pather->SetStream(0, nullptr, done);
        EXPECT_FALSE(done);
        EXPECT_FALSE(pather->ScriptAction(2, 1, u"Скрипт"_s, {}));
        EXPECT_FALSE(pather->GetObject(6));
        EXPECT_NO_THROW(pather->SetPath(101, u"X"_s));
        EXPECT_EQ(pather->GetPath(3), u"");
    }
    EXPECT_EQ(Pather(CtrlPatherCodes(), false)->GetPath(400), u"4");

    // A project without a path manager is asked again on the next call, and so is a new one.
    const Ref<IPathManager> pather = Pather(CtrlPatherCodes());
    const Ref<TFakeHostPaths> host = std::exchange(project->paths, nullptr);
    EXPECT_EQ(pather->GetPath(3), u"");
    project->paths = host;
    EXPECT_EQ(pather->GetPath(3), u"путь 4");
    const Ref<TFakeProject> second = MakeRef<TFakeProject>();
    second->paths->name = u"второй"_s;
    Require<IProjectModule>(pather)->SetProject(second);
    EXPECT_EQ(pather->GetPath(3), u"второй 4");
}

TEST_F(PathersTest, APatherAnswersOnlyTheProgressDisplayAndForDocumentsTheDereference) {
    TFakeHostPaths& host = *project->paths;
    host.objects[PathObject::Progress] = MakeRef<TFakeProgress>();
    host.objects[PathObject::Dereference] = MakeRef<TFakeDereference>();
    const Ref<IPathManager> docs = Pather(DocsPatherCodes());
    const Ref<IPathManager> ctrl = Pather(CtrlPatherCodes());
    for (const Ref<IPathManager>& pather : {docs, ctrl}) {
        EXPECT_TRUE(As<IDispProgress>(pather));
        EXPECT_FALSE(As<IUnkConfigurator>(pather));
        EXPECT_TRUE(As<IProjectModule>(pather));
    }
    EXPECT_TRUE(As<IDereference>(docs));
    EXPECT_FALSE(As<IDereference>(ctrl));

    // The documents' object 1 is their own command target, which reaches nothing of the host.
    const Ref<ICommandTarget> commands = As<ICommandTarget>(docs->GetObject(1));
    ASSERT_TRUE(commands);
    EXPECT_FALSE(As<IDispProgress>(commands));
    EXPECT_EQ(As<IPathManager>(commands), docs);
    EXPECT_TRUE(commands->SupportsCommand(5, 0));
    EXPECT_TRUE(commands->SupportsCommand(6, 0));
    EXPECT_FALSE(commands->SupportsCommand(7, 0));
    EXPECT_EQ(commands->ExecCommand(5, 42), 42);
    EXPECT_EQ(commands->ExecCommandEx(6, 42, nullptr), 0);
    EXPECT_EQ(commands->ExecCommand(1, 42), -1);
}

} // namespace
} // namespace tessara::test
