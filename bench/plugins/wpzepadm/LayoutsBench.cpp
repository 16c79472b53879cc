// The two layout sections over configurations of growing size: the documents layout opened,
// moved through a hundred interfaces, one row changed and applied; the reports layout opened with
// the list of reports that no page has yet.

#include "platform/api/SectionClasses.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "plugins/wpzepadm/DocsLayout.h"
#include "plugins/wpzepadm/ReportsLayout.h"

#include "support/ConfigStore.h"

#include <benchmark/benchmark.h>

#include <map>

namespace tessara::wpzepadm {
namespace {

/// A packed table whose rows are numbered from 0.
QByteArray Packed(const QStringList& integers, const QStringList& texts, int count,
                  const std::function<void(TDataSet&, int)>& fill) {
    return bench::PackedTable(integers, texts, count, 0, fill);
}

/// `rows` working rows spread over the six kinds and over a tenth as many interfaces, each row
/// naming an item of its kind's catalog.
Ref<bench::TMemoryConfigStore> DocsConfiguration(int rows) {
    const Ref store = MakeRef<bench::TMemoryConfigStore>();
    const int interfaces = rows / 10;
    store->sections[3] =
        Packed({u"ID"_s}, {u"Cls"_s, u"Name"_s, u"Guid"_s}, interfaces, [](TDataSet& set, int i) {
            set[u"ID"_s].SetValue(i + 1);
            set[u"Cls"_s].SetValue(
                u"%1.%2"_s.arg(i / 100, 2, 10, QChar(u'0')).arg(i % 100, 2, 10, QChar(u'0')));
            set[u"Name"_s].SetValue(u"Интерфейс %1"_s.arg(i));
        });
    for (int kind = 0; kind < DetailKindCount; ++kind) {
        const TDetailKindInfo& info = DetailKinds()[size_t(kind)];
        const int count = rows / DetailKindCount;
        // Item n of interface i has the code i × 10000 + n.
        const auto code = [interfaces](int row) {
            return (row % interfaces) * 10000 + row / interfaces + 1;
        };
        QStringList integers{info.PageField, info.RefField, info.OrderField, u"Enable"_s};
        if (!info.OptionsField.isEmpty())
            integers << info.OptionsField;
        store->sections[info.Section] =
            Packed(integers, {info.CaptionField}, count, [&](TDataSet& set, int row) {
                set[info.PageField].SetValue(row % interfaces + 1);
                set[info.RefField].SetValue(code(row));
                set[info.OrderField].SetValue(row / interfaces + 1);
                set[u"Enable"_s].SetValue(1);
                if (!info.OptionsField.isEmpty())
                    set[info.OptionsField].SetValue(2 | 64);
                set[info.CaptionField].SetValue(u"Строка %1"_s.arg(row));
            });
        if (!info.CatalogIsStream)
            store->sections[info.CatalogSection] =
                Packed({u"CLS"_s}, {u"Name"_s}, count, [&](TDataSet& set, int row) {
                    set[u"CLS"_s].SetValue(code(row));
                    set[u"Name"_s].SetValue(u"Элемент %1"_s.arg(row));
                });
    }
    return store;
}

void DocsLoadAndApply(benchmark::State& state) {
    const int rows = int(state.range());
    const Ref store = DocsConfiguration(rows);
    const QByteArray original = store->sections[13];
    for (auto _ : state) {
        store->sections[13] = original;
        const Ref section = MakeRef<TZepDocsLayout>();
        section->SetProject(Ref<IUnknown>(static_cast<IConfigStore*>(store.Get())));
        section->Execute(ModuleAction::Init, {});
        section->Execute(ModuleAction::Primary, {});
        section->SetCurrentKind(dkDocuments);
        for (int i = 0; i < 100; ++i)
            section->ssInterfaces.Next();
        TStaticSet& docs = section->ssWorking[dkDocuments];
        docs.Edit();
        docs[u"RPRT_NAME"_s].SetValue(u"Изменённая строка"_s);
        docs.Post();
        section->ApplyAll();
        section->Execute(ModuleAction::Done, {});
        TStream written(store->sections[13]);
        const TTransporter table(written);
        if (table.RecordCount() != rows / DetailKindCount)
            state.SkipWithError("section 13 was not written whole");
    }
}

BENCHMARK(DocsLoadAndApply)
    ->Name("DocsLayout/LoadAndApply")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

/// `reports` reports in the catalog, half of them laid out on a thousand pages of a hundred
/// workplaces, each page showing the script-report object.
Ref<bench::TMemoryConfigStore> ReportsConfiguration(int reports) {
    const Ref store = MakeRef<bench::TMemoryConfigStore>();
    constexpr int Pages = 1000, Workplaces = 100;
    store->sections[1] = Packed({u"ID"_s}, {u"Name"_s}, Workplaces, [](TDataSet& set, int i) {
        set[u"ID"_s].SetValue(i + 1);
        set[u"Name"_s].SetValue(u"Место %1"_s.arg(i));
    });
    store->sections[2] = Packed({u"ID"_s, u"RecordIndex"_s, u"MapID"_s}, {u"Name"_s}, Pages,
                                [](TDataSet& set, int i) {
                                    set[u"ID"_s].SetValue(i + 1);
                                    set[u"RecordIndex"_s].SetValue(i % Workplaces + 1);
                                    set[u"MapID"_s].SetValue(1);
                                    set[u"Name"_s].SetValue(u"Страница %1"_s.arg(i));
                                });
    store->sections[3] = Packed({u"ID"_s}, {u"Guid"_s, u"Name"_s}, 1, [](TDataSet& set, int) {
        set[u"ID"_s].SetValue(1);
        set[u"Guid"_s].SetValue(CLASS_HostScriptReports.ToString());
        set[u"Name"_s].SetValue(u"Отчеты страницы"_s);
    });
    store->sections[7] = Packed({u"ID"_s, u"RecordIndex"_s, u"Position"_s, u"ObjectID"_s}, {},
                                Pages, [](TDataSet& set, int i) {
                                    set[u"ID"_s].SetValue(i + 1);
                                    set[u"RecordIndex"_s].SetValue(i + 1);
                                    set[u"Position"_s].SetValue(1);
                                    set[u"ObjectID"_s].SetValue(1);
                                });
    store->sections[10] = Packed({u"CLS"_s}, {u"Name"_s}, reports, [](TDataSet& set, int i) {
        set[u"CLS"_s].SetValue(10000000 + i * 100);
        set[u"Name"_s].SetValue(u"Отчет %1"_s.arg(i));
    });
    store->sections[9] = Packed({u"RPRT_PAGE"_s, u"RPRT_REPORT"_s, u"RPRT_ORDERBY"_s},
                                {u"RPRT_NAME"_s}, reports / 2, [](TDataSet& set, int i) {
                                    set[u"RPRT_PAGE"_s].SetValue(i % Pages + 1);
                                    set[u"RPRT_REPORT"_s].SetValue(10000000 + i * 200);
                                    set[u"RPRT_ORDERBY"_s].SetValue(i / Pages + 1);
                                    set[u"RPRT_NAME"_s].SetValue(u"Отчет %1"_s.arg(i));
                                });
    return store;
}

void ReportsOpenAndChoose(benchmark::State& state) {
    const int reports = int(state.range());
    const Ref store = ReportsConfiguration(reports);
    for (auto _ : state) {
        const Ref section = MakeRef<TZepReportsLayout>();
        section->SetProject(Ref<IUnknown>(static_cast<IConfigStore*>(store.Get())));
        section->Execute(ModuleAction::Init, {});
        section->Execute(ModuleAction::Primary, {});
        section->FillNewReports();
        if (section->ssDisabledNewReports.RecordCount() != reports - reports / 2)
            state.SkipWithError("the choice does not hold the free reports");
        section->Execute(ModuleAction::Done, {});
    }
}

BENCHMARK(ReportsOpenAndChoose)
    ->Name("ReportsLayout/OpenAndChoose")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::wpzepadm
