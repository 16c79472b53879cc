#include "framework/adapters/ObjectAdapter.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "viewer/GroupHelper.h"
#include "viewer/ShowStaticSet.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;

/// Rows of an integer, a text, a float, a date and a Boolean; the text and the Boolean make
/// about 1,000 groups of two levels.
void Fill(TStaticSet& set, int rows) {
    set.AddField(u"ID"_s, TFieldType::Integer);
    set.AddField(u"NAME"_s, TFieldType::String, 40);
    set.AddField(u"AMOUNT"_s, TFieldType::Float);
    set.AddField(u"DAY"_s, TFieldType::Date);
    set.AddField(u"FLAG"_s, TFieldType::Boolean);
    set.Open();
    int row = 0;
    set.LoadRecords([&] {
        if (row == rows)
            return false;
        set[u"ID"_s].SetAsInteger(row);
        set[u"NAME"_s].SetAsString(u"Группа %1"_s.arg(row * 7919 % 500));
        set[u"AMOUNT"_s].SetAsFloat(row * 1.25);
        set[u"DAY"_s].SetValue(Variant::Date(40000 + row % 3000));
        set[u"FLAG"_s].SetValue(row % 2 == 0);
        ++row;
        return true;
    });
}

/// Copies a script's static set into the table-data viewer and groups it by two columns.
void OpenAndGroup(benchmark::State& state) {
    const int rows = static_cast<int>(state.range());
    TStaticSet source;
    Fill(source, rows);
    const Ref<IAbstractDataSet> adapter = GetDataSetAdapter(nullptr, &source, false);
    for (auto _ : state) {
        viewer::TFShowStaticSet window;
        window.LoadObject(adapter);
        window.Grid().Order().SetGroupedColumns({u"NAME"_s, u"FLAG"_s});
        if (window.Data().RecordCount() != 500)
            state.SkipWithError("wrong number of groups");
    }
}
BENCHMARK(OpenAndGroup)
    ->Name("Viewer/OpenAndGroup")
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
