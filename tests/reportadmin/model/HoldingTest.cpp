#include "reportadmin/model/Holding.h"
#include "reportadmin/model/AdminUtils.h"

#include "columnedit/model/SectionStreams.h"
#include "host/store/Services.h"
#include "platform/com/Activation.h"
#include "platform/core/SldUtils.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tessara::reportadmin {
namespace {

TEST(Holding, AMissingPathManagerOrStreamLeavesTheSetAsItWas) {
    TStaticSet set;
    set.AddField<TIntegerField>(u"CLS"_s);
    set.Open();
    set.AppendRecord({7});
    EXPECT_FALSE(columnedit::LoadSectionStaticSet(nullptr, set, 0));
    const Ref<host::TPathManager> paths = MakeRef<host::TPathManager>();
    EXPECT_FALSE(columnedit::LoadSectionStaticSet(paths.Get(), set, 77));
    EXPECT_EQ(set.RecordCount(), 1);

    // A stored table comes back whole, and a damaged one raises without touching the set.
    columnedit::SaveSectionStaticSet(*paths, set, 77);
    set.AppendRecord({8});
    ASSERT_TRUE(columnedit::LoadSectionStaticSet(paths.Get(), set, 77));
    EXPECT_EQ(set.RecordCount(), 1);
    set.AppendRecord({9});
    bool done = false;
    paths->SetStream(77,
                     MakeStream(QByteArray("\x01\x02"
                                           "damaged")),
                     done);
    EXPECT_ANY_THROW(columnedit::LoadSectionStaticSet(paths.Get(), set, 77));
    EXPECT_EQ(set.RecordCount(), 2);
}

TEST(Holding, ScriptNamesAreTheProgramsAndStringsOfANode) {
    const Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    const Ref<IRegistryNode> node = registry->Key()->OpenNode(u"Зеп\\Ресурсы\\Алгоритмы"_s);
    const std::pair<QString, int> entries[] = {{u"Число"_s, RegType::Integer},
                                               {u"Первый"_s, RegType::String},
                                               {u"Данные"_s, RegType::Binary},
                                               {u"Второй"_s, RegType::Program}};
    for (const auto& [name, type] : entries)
        node->Entry(name)->SetData(QByteArray("1234"), type);
    TStaticSet names;
    names.AddField<TIntegerField>(u"id"_s);
    names.AddField<TStringField>(u"Name"_s, 100);
    names.Open();
    LoadScriptNames(node.Get(), names);
    QStringList found;
    names.ForEachRecord([&] { found << names[u"Name"_s].AsString(); });
    EXPECT_EQ(found, (QStringList{u"Первый"_s, u"Второй"_s}));
    EXPECT_GT(names[u"id"_s].AsInteger(), 0);
    LoadScriptNames(registry->Key()->OpenNode(u"Зеп\\Пусто"_s).Get(), names);
    EXPECT_TRUE(names.IsEmpty());
}

TEST(AdminUtils, NumbersSectionsAndSplitting) {
    const std::tuple<QString, bool, int> numbers[] = {
        {u"42"_s, true, 42}, {u"-7"_s, true, -7},         {u"$1F"_s, true, 31},
        {u"$"_s, false, 0},  {u"12a"_s, false, 0},        {u"$FFFFFFFF"_s, true, -1},
        {u""_s, false, 0},   {u"99999999999"_s, false, 0}};
    for (const auto& [text, ok, expected] : numbers) {
        int value = 0;
        EXPECT_EQ(TryParseInt(text, value), ok) << text.toStdString();
        EXPECT_EQ(value, expected) << text.toStdString();
    }
    TIniStrings ini(QStringList{u"[Первый]"_s, u"a=1"_s, u" [ВТОРОЙ] "_s, u" b=2"_s, u"c=3"_s});
    EXPECT_EQ(ini.SectionLines(u"первый"_s), QStringList{u"a=1"_s});
    EXPECT_EQ(ini.SectionLines(u"Второй"_s), (QStringList{u" b=2"_s, u"c=3"_s}));
    EXPECT_TRUE(ini.SectionLines(u"Третий"_s).isEmpty());

    QString before, after;
    EXPECT_FALSE(SplitAtChar(u"без знака"_s, u'=', before, after));
    EXPECT_EQ(before, u"без знака");
    EXPECT_TRUE(SplitAtChar(u"a=b=c"_s, u'=', before, after));
    EXPECT_EQ(after, u"b=c");
}

TEST(AdminUtils, TheListerEntersEveryFolderOnceAndListsItsFilesWhereItMetIt) {
    QTemporaryDir root;
    QDir dir(root.path());
    dir.mkpath(u"Отчеты/Счета"_s);
    for (const QString& name : {u"Баланс.XLC"_s, u"Отчеты/Счета/Счет.xlm"_s, u"Отчеты/Прочее.txt"_s,
                                u"Отчеты/Смета.sts"_s})
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // A link back up would otherwise be followed for ever.
    ASSERT_TRUE(QFile::link(root.path(), dir.filePath(u"Отчеты/Счета/Наверх"_s)));
    QStringList found = ListFiles(root.path(), u"*.Xlc;*.Xlm;*.Clx;*.Sts;*.tmf"_s, 1);
    for (QString& path : found)
        path = dir.relativeFilePath(path);
    found.sort();
    EXPECT_EQ(found,
              (QStringList{u"Баланс.XLC"_s, u"Отчеты/Смета.sts"_s, u"Отчеты/Счета/Счет.xlm"_s}));
    QStringList folders = ListFiles(root.path(), u"\\"_s, 1);
    EXPECT_EQ(folders.size(), 3); // the link is listed, and not entered again
}

/// An executor that notes what it was given.
class TNotingExecutor : public TInterfacedObject<IUlxScriptExecutor> {
public:
    void SetScript(const QString&, const QString&) override {}
    void Clear() override { log << u"clear"_s; }
    void SetParams(const Variant& params) override { log << u"params "_s + params.ToString(); }
    int Run(bool execute) override {
        log << u"run %1 with %2"_s.arg(execute).arg(current ? u"object"_s : u"none"_s);
        if (failing)
            throw Exception(u"Ошибка в строке 3"_s);
        return 1;
    }
    Ref<IUnknown> GetCurrentObject() override { return current; }
    void SetCurrentObject(const Ref<IUnknown>& object) override { current = object; }

    QStringList log;
    Ref<IUnknown> current;
    bool failing = false;
};

TEST(AdminUtils, AScriptRunLendsItsObjectAndGivesTheOwnBackAfterAFailure) {
    const Ref<TNotingExecutor> executor = MakeRef<TNotingExecutor>();
    const Ref<IUnknown> own = MakeStream();
    executor->current = own;
    EXPECT_EQ(RunScript(*executor, MakeStream(), 5, true), 1);
    EXPECT_EQ(executor->log, (QStringList{u"clear"_s, u"params 5"_s, u"run 1 with object"_s}));
    EXPECT_EQ(executor->current, own);
    executor->failing = true;
    EXPECT_ANY_THROW(RunScript(*executor, MakeStream(), 5, false));
    EXPECT_EQ(executor->current, own);

    EXPECT_TRUE(GetTemplateFileName(TXmlDocument()).isEmpty());
    EXPECT_EQ(GetTemplateFileName(TXmlDocument::FromText(u"<Dynamic FileName=\"Баланс.xlc\"/>"_s)),
              u"Баланс.xlc");
}

} // namespace
} // namespace tessara::reportadmin
