// Reading the whole configuration and applying one changed page entry, as TuneEdit does when the
// user edits a position and applies: every section is read, section 7 is written whole.

#include "platform/data/PackedTable.h"
#include "plugins/tuneedit/model/TuneConfig.h"

#include "support/ConfigStore.h"

#include <benchmark/benchmark.h>

#include <map>

namespace tessara::tuneedit {
namespace {

/// A packed table whose rows are numbered from 1.
QByteArray Packed(const QStringList& integers, const QStringList& texts, int count,
                  const std::function<void(TDataSet&, int)>& fill) {
    return bench::PackedTable(integers, texts, count, 1, fill);
}

/// Ten workplaces of ten pages, a hundred objects and `entries` entries spread over the pages.
Ref<bench::TMemoryConfigStore> Configuration(int entries) {
    const Ref store = MakeRef<bench::TMemoryConfigStore>();
    store->sections[1] =
        Packed({u"ID"_s, u"OrderNum"_s}, {u"Name"_s}, 10, [](TDataSet& set, int i) {
            set[u"ID"_s].SetValue(i);
            set[u"OrderNum"_s].SetValue(i);
            set[u"Name"_s].SetValue(u"Место %1"_s.arg(i));
        });
    store->sections[2] =
        Packed({u"ID"_s, u"RecordIndex"_s, u"MapID"_s}, {u"Name"_s}, 100, [](TDataSet& set, int i) {
            set[u"ID"_s].SetValue(i);
            set[u"RecordIndex"_s].SetValue((i - 1) / 10 + 1);
            set[u"MapID"_s].SetValue(1);
            set[u"Name"_s].SetValue(u"Страница %1"_s.arg(i));
        });
    store->sections[3] = Packed({u"ID"_s, u"Type"_s}, {u"Name"_s}, 100, [](TDataSet& set, int i) {
        set[u"ID"_s].SetValue(i);
        set[u"Type"_s].SetValue(i % 5);
        set[u"Name"_s].SetValue(u"Объект %1"_s.arg(i));
    });
    store->sections[6] = Packed({u"ID"_s}, {u"Name"_s}, 1, [](TDataSet& set, int i) {
        set[u"ID"_s].SetValue(i);
        set[u"Name"_s].SetValue(u"Одна секция"_s);
    });
    store->sections[7] =
        Packed({u"ID"_s, u"RecordIndex"_s, u"Position"_s, u"ObjectID"_s},
               {u"ReportName"_s, u"Parameter"_s}, entries, [](TDataSet& set, int i) {
                   set[u"ID"_s].SetValue(i);
                   set[u"RecordIndex"_s].SetValue(i % 100 + 1);
                   set[u"Position"_s].SetValue(i % 7 + 1);
                   set[u"ObjectID"_s].SetValue(i % 100 + 1);
                   set[u"ReportName"_s].SetValue(u"Отчет %1"_s.arg(i));
                   set[u"Parameter"_s].SetValue(u"Вид=%1"_s.arg(i));
               });
    return store;
}

void LoadAndApply(benchmark::State& state) {
    const int entries = int(state.range());
    const Ref store = Configuration(entries);
    const QByteArray original = store->sections[7];
    for (auto _ : state) {
        store->sections[7] = original;
        TTuneConfig config;
        config.LoadData(*store);
        config.ssEntry.Edit();
        config.ssEntry[u"ReportName"_s].SetValue(u"Изменённый"_s);
        config.ssEntry.Post();
        config.Apply(*store);
        TStream written(store->sections[7]);
        const TTransporter table(written);
        if (table.RecordCount() != entries || table.FieldByName(u"Parameter"_s).IsNull())
            state.SkipWithError("section 7 was not written whole");
    }
}

BENCHMARK(LoadAndApply)
    ->Name("TuneEdit/LoadAndApply")
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::tuneedit
