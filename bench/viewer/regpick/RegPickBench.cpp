#include "platform/api/RegPickDlg.h"
#include "platform/com/Activation.h"
#include "viewer/regpick/RegDlg.h"

#include <QTimer>

#include <benchmark/benchmark.h>

namespace tessara::viewer {
namespace {

/// Top-level nodes, each with four children at every level down to the fifth: 341 nodes each.
/// Answers the path of the last node of the fifth level, which holds three programs.
QString FillRegistry(IRegistry& registry, IRegistryKey& key, int nodes) {
    QString deepest;
    InTransaction(registry, [&] {
        const int tops = std::max(nodes / 341, 1);
        std::vector<QString> level;
        for (int top = 0; top < tops; ++top)
            level.push_back(u"Раздел %1"_s.arg(top));
        for (int depth = 1; depth <= 5; ++depth) {
            std::vector<QString> next;
            for (const QString& path : level) {
                key.OpenNode(path)->Id();
                for (int child = 0; depth < 5 && child < 4; ++child)
                    next.push_back(path + u"\\Узел %1"_s.arg(child));
            }
            if (depth == 5)
                deepest = level.back();
            level = std::move(next);
        }
        for (int program = 0; program < 3; ++program)
            key.OpenNode(deepest)
                ->Entry(u"программа%1.ulx"_s.arg(program))
                ->SetData("Main;", RegType::Program);
    });
    return deepest;
}

/// From Execute until the dialog shows the starting node, five levels down, with its entries:
/// the nodes are read anew, the tree is built and the path is found.
void Open(benchmark::State& state) {
    const auto nodes = static_cast<int>(state.range(0));
    const Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    const Ref<IRegistryKey> key = registry->Key(u"bench%1"_s.arg(nodes));
    const QString deepest = FillRegistry(*registry, *key, nodes);
    const Ref<IRegPickDlg> dialog = CreateObject<IRegPickDlg>(CLASS_RegPickDlg);
    dialog->ClearFilters();
    dialog->AddFilter(PickTypeBit(RegType::Program), {}, u"Программы"_s);
    dialog->SetOptions(RegPickOption::ExistingEntry);
    dialog->SetPath(deepest);
    TRegDlg& form = SharedRegDlg();
    for (auto _ : state) {
        dialog->SetRegistryKey(key);
        QTimer::singleShot(0, &form, [&form] { form.reject(); });
        dialog->Execute();
    }
    if (form.StatusPath() != deepest || form.Entries().RecordCount() != 3)
        state.SkipWithError("the starting node was not shown with its entries");
    state.counters["nodes"] = form.Nodes().RecordCount();
}

BENCHMARK(Open)->Name("RegPick/Open")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::viewer
