// The registry editor's node tree over a registry of 100,000 nodes: the section reads the node
// table, unpacks it and shows the top of the tree; the peer is a plain SQL read of the same nodes.

#include "framework/sections/ProjectSection.h"
#include "platform/com/Activation.h"
#include "platform/core/Installation.h"
#include "platform/grid/TableTreeView.h"
#include "plugins/farregedit/RegEdit.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace tessara::farregedit {
namespace {

constexpr int Groups = 100;

QString StorePath() {
    return QDir(UserDataFolder()).absoluteFilePath(UserRegistryFile.toString());
}

/// "Зеп", a hundred groups below it and the rest of the nodes below the groups.
Ref<IRegistry> Registry(int count) {
    const Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    const Ref<IRegistryKey> key = registry->Key();
    if (key->OpenNode(u"Зеп\\Группа 0"_s)->Exists())
        return registry;
    InTransaction(*registry, [&] {
        const Ref<IRegistryNode> root = key->OpenNode(u"Зеп"_s);
        for (int group = 0; group < Groups; ++group) {
            const Ref<IRegistryNode> node = root->OpenNode(u"Группа %1"_s.arg(group));
            for (int i = 0; i < count / Groups - 1; ++i)
                node->OpenNode(u"Узел %1"_s.arg(i))->Id();
        }
    });
    return registry;
}

void OpenNodes(benchmark::State& state) {
    const int count = int(state.range(0));
    const Ref<IRegistry> registry = Registry(count);
    const Ref<TaxRegEdit> section = MakeRef<TaxRegEdit>();
    // The registry answers for the project: it is all that the section asks of it.
    section->SetProject(Ref<IUnknown>(registry));
    section->Execute(ModuleAction::Init, {});
    for (auto _ : state)
        section->Execute(ModuleAction::Primary, {});
    if (section->Nodes().RecordCount() < count - 10 ||
        section->Tree().topLevelItem(0)->childCount() < Groups)
        state.SkipWithError("the tree does not show the nodes");
    section->Execute(ModuleAction::Done, {});
}

void SqliteSelect(benchmark::State& state) {
    const int count = int(state.range(0));
    Registry(count);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bench"_s);
        database.setDatabaseName(StorePath());
        database.open();
        int rows = 0;
        for (auto _ : state) {
            QSqlQuery query(database);
            query.setForwardOnly(true);
            query.exec(u"SELECT id, name, parent FROM items WHERE kind = 1"_s);
            rows = 0;
            while (query.next()) {
                benchmark::DoNotOptimize(query.value(0).toInt());
                benchmark::DoNotOptimize(query.value(1).toString());
                benchmark::DoNotOptimize(query.value(2).toInt());
                ++rows;
            }
        }
        if (rows < count - 10)
            state.SkipWithError("the nodes were not read");
    }
    QSqlDatabase::removeDatabase(u"bench"_s);
}

BENCHMARK(OpenNodes)->Name("FarRegEdit/OpenNodes")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteSelect)
    ->Name("FarRegEdit/SqliteSelect")
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::farregedit
