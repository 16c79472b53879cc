// The report administrator's configuration: opening it, changing one code and one option and
// applying, which writes the stored table whole; and a title filter over the opened list and its
// cancelling, painted. The template files that no report uses, and the script page over the
// host's registry.

#include "platform/api/ScriptProperties.h"
#include "platform/com/Activation.h"
#include "platform/core/Checksum.h"
#include "platform/core/Encoding.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "reportadmin/model/InfoPages.h"
#include "reportadmin/model/ReportConfig.h"
#include "reportadmin/model/TemplateFiles.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace tessara::reportadmin {
namespace {

/// The host's streams in memory.
class TMemoryPaths : public TInterfacedObject<IPathManager> {
public:
    Ref<IUnknown> GetObject(int) override { return nullptr; }
    void SetObject(int, const Ref<IUnknown>&) override {}
    QString GetPath(int) override { return {}; }
    void SetPath(int, const QString&) override {}
    void PrepareApply() override {}
    int State() override { return 0; }
    Ref<IUnknown> GetStream(int code, bool& found) override {
        found = streams.contains(code);
        return found ? Ref<IUnknown>(MakeStream(streams[code])) : nullptr;
    }
    void SetStream(int code, const Ref<IUnknown>& stream, bool& done) override {
        streams[code] = As<IStream>(stream)->Data().Bytes();
        done = true;
    }
    bool ScriptAction(int, int, const QString&, const Variant&) override { return false; }

    std::map<int, QByteArray> streams;
};

/// `records` stored records: base reports of user codes, each with four sub-reports.
Ref<TMemoryPaths> Configuration(int records) {
    const Ref paths = MakeRef<TMemoryPaths>();
    TReportConfig config;
    config.ssReports.Open();
    for (int i = 0; i < records; ++i) {
        const int code = 1000 + i / 5;
        const int sub = i % 5;
        config.ssReports.AppendRecord({SubId(code, sub), u"Отчет %1.%2"_s.arg(code).arg(sub),
                                       u"Период,Счет"_s, u"Отчеты\\Отчет%1.xlc"_s.arg(code),
                                       u"Расчет"_s, 1 | (code % 3 == 0 ? 0x10000 : 0), Variant(),
                                       u"1"_s, 0});
    }
    columnedit::SaveSectionStaticSet(*paths, config.ssReports, PathStream::Reports);
    return paths;
}

void LoadAndApply(benchmark::State& state) {
    const int records = int(state.range());
    const Ref paths = Configuration(records);
    const QByteArray original = paths->streams[PathStream::Reports];
    for (auto _ : state) {
        paths->streams[PathStream::Reports] = original;
        TReportConfig config;
        config.Load(*paths);
        config.Build();
        config.ssReports.Close();
        config.ssCaption.Locate(u"CLS"_s, 1001);
        config.ssCaption.Edit();
        config.ssCaption[u"Options"_s].SetValue(1 | 16);
        config.ssCaption.Post();
        // Every base has sub-reports, so the code that changes is a sub-report's.
        config.ssDetail.Locate(u"SubCLS"_s, 4);
        config.ssDetail.Edit();
        config.ssDetail[u"SubCLS"_s].SetValue(9);
        config.ssDetail.Post();
        const TIdPairs pairs = config.Apply(*paths);
        TReportConfig check;
        check.Load(*paths);
        if (pairs.size() != 1 || check.ssReports.RecordCount() != records ||
            check.ssReports.Lookup(u"CLS"_s, 100100, u"Options"_s).ToInt() != (1 | 16) ||
            check.ssReports.Lookup(u"CLS"_s, 100109, u"Options"_s).ToInt() != (1 | 16))
            state.SkipWithError("the configuration was not written whole");
    }
}

void Filter(benchmark::State& state) {
    const int records = int(state.range());
    const Ref paths = Configuration(records);
    TReportConfig config;
    config.Load(*paths);
    config.Build();
    TCoolGrid grid;
    grid.SetDataSet(&config.ssCaption);
    TGridColumn& name = grid.Columns().Add({.fieldName = u"Name"_s, .width = 200});
    grid.Columns().Add({.fieldName = u"CLS"_s, .width = 80});
    grid.resize(800, 600);
    grid.show();
    const int all = config.ssCaption.RecordCount();
    for (auto _ : state) {
        name.ChangeTitle().filter = u"Отчет 1200.0"_s;
        grid.Order().UpdateColumnFilter();
        grid.repaint();
        if (config.ssCaption.RecordCount() != 1)
            state.SkipWithError("the filter did not find the report");
        grid.Order().ClearColumnFilters();
        grid.repaint();
        if (config.ssCaption.RecordCount() != all)
            state.SkipWithError("cancelling the filter did not bring every report back");
    }
}

/// `files` template files in ten folders under a temporary root, half of them named by
/// `files / 2` reports; the list of the unused ones.
void FindUnused(benchmark::State& state) {
    const int files = int(state.range());
    QTemporaryDir dir;
    const QString root = dir.path();
    TStaticSet stored;
    stored.AddField(u"CLS"_s, TFieldType::Integer);
    stored.AddField(u"Template"_s, TFieldType::String, 255);
    stored.Open();
    for (int i = 0; i < files; ++i) {
        const QString folder = u"Папка%1"_s.arg(i % 10);
        QDir().mkpath(root + u'/' + folder);
        QFile(u"%1/%2/Шаблон%3.xlc"_s.arg(root, folder).arg(i)).open(QIODevice::WriteOnly);
        if (i % 2 == 0)
            stored.AppendRecord({BaseId(1000 + i), u"%1\\ШАБЛОН%2.XLC"_s.arg(folder).arg(i)});
    }
    for (auto _ : state) {
        const QStringList unused = UnusedTemplates(root, stored, u"*.xlc;*.xlm;*.sts"_s);
        if (unused.size() != files / 2)
            state.SkipWithError("the used templates were not told apart");
    }
}

void SeedScript(IRegistryNode& folder, const QString& name, const QString& text) {
    const Ref<IRegistryEntry> entry = folder.Entry(name);
    entry->SetData(ToWin1251(text), RegType::Program);
    entry->Param(u"version"_s)->SetAsString(u"1.0"_s);
    entry->Param(u"crc32"_s)->SetAsString(QString::number(Crc32(ToWin1251(text))));
}

/// `scripts` scripts spread over the three folders of a user's branch, each including two of 200
/// libraries; the whole page.
void ScriptPage(benchmark::State& state) {
    const int scripts = int(state.range());
    constexpr int Libraries = 200;
    const Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    const Ref<IRegistryKey> key = registry->Key(u"scripts%1"_s.arg(scripts));
    const QString folders[] = {u"%root%\\Ресурсы\\Алгоритмы"_s, u"%root%\\Ресурсы\\Скрипты"_s,
                               u"%root%\\Ресурсы\\События"_s};
    TStaticSet lists[3];
    for (TStaticSet& list : lists) {
        list.AddField<TIntegerField>(u"id"_s);
        list.AddField<TStringField>(u"Name"_s, 100);
        list.Open();
    }
    InTransaction(*registry, [&] {
        const Ref<IRegistryNode> libraries = key->OpenNode(u"%root%\\Ресурсы\\Библиотеки"_s);
        for (int i = 0; i < Libraries; ++i)
            SeedScript(*libraries, u"Общие%1.lib"_s.arg(i),
                       u"// Библиотека %1\r\nконстанты\r\n  Число%1 = %1;\r\n"_s.arg(i));
        Ref<IRegistryNode> nodes[3];
        for (int kind = 0; kind < 3; ++kind)
            nodes[kind] = key->OpenNode(folders[kind]);
        for (int i = 0; i < scripts; ++i) {
            const QString name = u"Скрипт%1"_s.arg(i);
            SeedScript(*nodes[i % 3], name,
                       u"включить \"\\Библиотеки\\Общие%1.lib\";\r\n"
                       u"включить \"\\Библиотеки\\Общие%2.lib\";\r\n"
                       u"начало\r\n  результат := Число%1 + Число%2;\r\nконец."_s.arg(i % Libraries)
                           .arg((i * 7 + 1) % Libraries));
            lists[i % 3].AppendRecord({0, name});
        }
    });
    const Ref<IScriptPropertyProvider> properties = As<IScriptPropertyProvider>(registry);
    for (auto _ : state) {
        const QString page = ScriptInfoPage(
            *key, properties.Get(), u"Зеп"_s,
            {{folders[0], &lists[0]}, {folders[1], &lists[1]}, {folders[2], &lists[2]}});
        if (page.count(u"<tr><td><font size=\"2\" >"_s) != scripts + Libraries)
            state.SkipWithError("not every script and library was listed once, unmarked");
    }
}

BENCHMARK(LoadAndApply)
    ->Name("RevAdm/LoadAndApply")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Filter)->Name("RevAdm/Filter")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindUnused)
    ->Name("RevAdm/FindUnused")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptPage)
    ->Name("RevAdm/ScriptPage")
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::reportadmin
