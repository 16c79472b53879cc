// A branch of values exported to registry XML, deleted and imported again: every tenth value is a
// table, every value has a parameter.

#include "columnedit/model/TableEntries.h"
#include "platform/com/Activation.h"
#include "platform/core/Installation.h"
#include "plugins/exchange/RegistryDataExchange.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace tessara::exchange {
namespace {

QByteArray Table() {
    TStaticSet table;
    table.AddField(u"Код"_s, TFieldType::Integer);
    table.AddField(u"Имя"_s, TFieldType::String, 40);
    table.Open();
    for (int i = 1; i <= 5; ++i)
        table.AppendRecord({i, u"Строка %1"_s.arg(i)});
    table.KeyFieldNames = u"Код"_s;
    TStream stream;
    columnedit::WriteTableEntry(table, stream);
    return stream.Bytes();
}

void ExportImport(benchmark::State& state) {
    const int count = int(state.range(0));
    const Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    const Ref<IRegistryKey> key = registry->Key();
    const QByteArray table = Table();
    InTransaction(*registry, [&] {
        for (int i = 0; i < count; ++i) {
            const auto entry = key->OpenNode(u"Зеп\\Тест%1\\Узел %2"_s.arg(count).arg(i / 100))
                                   ->Entry(u"Значение %1"_s.arg(i));
            if (i % 10 == 0)
                entry->SetData(table, RegType::Table);
            else
                entry->SetAsString(u"Текст значения %1"_s.arg(i));
            entry->Param(u"Описание"_s)->SetAsString(u"Параметр"_s);
        }
    });
    const QString branch = u"Зеп\\Тест%1"_s.arg(count);
    TRegistryDataExchange exchange(u"Зеп"_s);
    exchange.SetRegistry(registry);
    const QString file = QDir(UserDataFolder()).absoluteFilePath(u"bench.xml"_s);
    for (auto _ : state) {
        exchange.ExportToFile(file, {}, FormatXml,
                              ExchangeFlag::Recursive | ExchangeFlag::RootMacro, {}, branch);
        key->OpenNode(branch)->Delete();
        exchange.ImportFromFile(file, {}, FormatXml,
                                ExchangeFlag::Recursive | ExchangeFlag::NoProtocol, {}, {});
    }
    if (key->OpenNode(branch + u"\\Узел 0"_s)->EntryNames().size() != std::min(count, 100))
        state.SkipWithError("the values did not come back");
}

BENCHMARK(ExportImport)
    ->Name("Exchange/ExportImport")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::exchange
