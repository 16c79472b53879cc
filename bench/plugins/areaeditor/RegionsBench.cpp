// Opening a document type's active complect as the regions editor shows it, and copying a whole
// complect as the complect dialog does: regions spread over 20 groups of 10 variants.

#include "platform/api/Registry.h"
#include "platform/com/Activation.h"
#include "plugins/areaeditor/InterfaceFrame.h"
#include "plugins/areaeditor/model/MemoryNode.h"

#include <QComboBox>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace tessara::areaeditor {
namespace {

constexpr int Groups = 20;
constexpr int Variants = 10;

const Ref<IRegistry>& RegistryRef() {
    // Kept to the end of the process: the library that made it is unloaded before statics go.
    static const auto* registry = new Ref<IRegistry>(CreateObject<IRegistry>(CLSID_FileRegistry));
    return *registry;
}

IRegistry& Registry() {
    return *RegistryRef();
}

/// The document folder whose active complect "Основной" holds `regions` regions.
QString Document(int regions) {
    const QString folder = QString::number(regions).rightJustified(4, u'0');
    const QString complects = TfrmInterfaceFrame::BasePath() + u'\\' + folder + u"\\Комплекты"_s;
    const Ref<IRegistryKey> branch = Registry().Key();
    IRegistryKey& key = *branch;
    if (key.OpenNode(complects)->Exists())
        return folder;
    InTransaction(Registry(), [&] {
        key.OpenNode(complects)->Entry(u"Активный"_s)->SetAsString(u"Основной"_s);
        const QString complect = complects + u"\\Основной"_s;
        key.OpenNode(complect)->Entry(u"Системный"_s)->SetAsBoolean(false);
        const int perVariant = regions / (Groups * Variants);
        for (int g = 0; g < Groups; ++g) {
            for (int v = 0; v < Variants; ++v) {
                const QString variant = complect + u"\\Группа"_s + QString::number(g) +
                                        u"\\Вариант"_s + QString::number(v).rightJustified(2, u'0');
                key.OpenNode(variant)
                    ->Entry(u"Критерии"_s)
                    ->SetAsString(v == 0 ? QString() : u"Критерий"_s + QString::number(v));
                for (int r = 0; r < perVariant; ++r) {
                    const Ref<IRegistryNode> region =
                        key.OpenNode(variant + u"\\Область"_s + QString::number(r));
                    region->Entry(u"Формат"_s)->SetAsString(u"{СКЛЕЙ|{Имя}|, |{ТРИМ|{Адрес}}}"_s);
                    region->Entry(u"Имя"_s)->SetAsString(u"{@|Организация|Организации.Имя}"_s);
                    region->Entry(u"Адрес"_s)->SetAsString(u"{@|Организация|Организации.Адрес}"_s);
                }
            }
        }
    });
    return folder;
}

int RegionCount(const QTreeWidget& tree) {
    int count = 0;
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
        for (int v = 0; v < tree.topLevelItem(g)->childCount(); ++v)
            count += tree.topLevelItem(g)->child(v)->childCount();
    }
    return count;
}

void OpenComplect(benchmark::State& state) {
    const int regions = int(state.range(0));
    const QString folder = Document(regions);
    TfrmInterfaceFrame frame;
    frame.Initialize(RegistryRef(), {}, true, nullptr);
    frame.Documents().setCurrentIndex(frame.Documents().findText(folder));
    for (auto _ : state)
        frame.Open();
    if (frame.Tree().topLevelItemCount() != Groups || RegionCount(frame.Tree()) != regions)
        state.SkipWithError("the tree does not show the complect");
}

void CopyComplect(benchmark::State& state) {
    const int regions = int(state.range(0));
    const QString complects =
        TfrmInterfaceFrame::BasePath() + u'\\' + Document(regions) + u"\\Комплекты"_s;
    const Ref<IRegistryKey> branch = Registry().Key();
    IRegistryKey& key = *branch;
    for (auto _ : state) {
        TMemoryNode copy(u"Основной"_s);
        copy.Load(key, complects + u"\\Основной"_s);
        InTransaction(Registry(), [&] { copy.Save(key, complects + u"\\Копия"_s); });
        state.PauseTiming();
        key.OpenNode(complects + u"\\Копия"_s)->Delete();
        state.ResumeTiming();
    }
    TMemoryNode copy(u"Основной"_s);
    copy.Load(key, complects + u"\\Основной"_s);
    copy.Save(key, complects + u"\\Копия"_s);
    if (key.OpenNode(complects + u"\\Копия\\Группа19\\Вариант09"_s)->ChildNames().size() !=
        regions / (Groups * Variants))
        state.SkipWithError("the copy lacks regions");
    key.OpenNode(complects + u"\\Копия"_s)->Delete();
}

BENCHMARK(OpenComplect)
    ->Name("Regions/OpenComplect")
    ->Arg(400)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CopyComplect)
    ->Name("Regions/CopyComplect")
    ->Arg(400)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::areaeditor
