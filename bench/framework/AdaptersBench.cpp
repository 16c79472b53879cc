// Reading a field of every record: straight from the data set, and as a script does it, through
// the data-set adapter's members by number.

#include "framework/adapters/Adapters.h"
#include "platform/data/NumericFields.h"

#include <benchmark/benchmark.h>

namespace tessara {
namespace {

void FillSet(TStaticSet& set, int count) {
    TField& id = set.AddField<TIntegerField>(u"ID"_s);
    TField& sum = set.AddField<TFloatField>(u"Sum"_s);
    set.Open();
    set.LoadRecords([&, i = 0]() mutable {
        if (i == count)
            return false;
        id.SetAsInteger(i);
        sum.SetAsFloat(i++ * 0.5);
        return true;
    });
}

double ExpectedSum(int count) {
    return 0.5 * count * (count - 1) / 2;
}

void ReadDirect(benchmark::State& state) {
    TStaticSet set;
    FillSet(set, int(state.range()));
    for (auto _ : state) {
        double total = 0;
        TField& sum = set.Fields()[1];
        for (set.First(); !set.Eof(); set.Next())
            total += sum.Value().ToDouble();
        if (total != ExpectedSum(int(state.range())))
            state.SkipWithError("wrong sum");
    }
}

void ReadLateBound(benchmark::State& state) {
    TStaticSet set;
    FillSet(set, int(state.range()));
    const Ref<IDispatch> adapter = AdapterAs<IDispatch>(&set);
    const TInterfaceInfo& members = *adapter->TypeInfo();
    const DispId first = *members.FindMember(u"First"_s);
    const DispId eof = *members.FindMember(u"Eof"_s);
    const DispId next = *members.FindMember(u"Next"_s);
    const DispId fields = *members.FindMember(u"Fields"_s);
    const DispId value = *IField::Members().FindMember(u"Value"_s);
    for (auto _ : state) {
        double total = 0;
        adapter->Invoke(first, InvokeKind::Method, {});
        while (!adapter->Invoke(eof, InvokeKind::Get, {}).ToBool()) {
            Variant index = 1;
            const Ref<IDispatch> field =
                As<IDispatch>(adapter->Invoke(fields, InvokeKind::Get, {&index, 1}).ToObject());
            total += field->Invoke(value, InvokeKind::Get, {}).ToDouble();
            adapter->Invoke(next, InvokeKind::Method, {});
        }
        if (total != ExpectedSum(int(state.range())))
            state.SkipWithError("wrong sum");
    }
}

BENCHMARK(ReadDirect)->Name("Adapters/ReadDirect")->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLateBound)
    ->Name("Adapters/ReadLateBound")
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara
