#include "host/registry/Seed.h"

#include "platform/core/Encoding.h"

namespace tessara::host {
namespace {

constexpr std::pair<QStringView, QStringView> Libraries[] = {
    {u"Documents.lib", u"// Общие функции для работы с документами\n"},
    {u"Forms.lib", u"// Общие функции для работы с формами\n"},
    {u"LibRU.lib", u"// Общие функции проекта\n"},
    {u"Reports.lib", uR"(// Общие константы и функции отчетов

// Имена значений, которые получает обработчик события
константы
  АлгПараметрыВывода = "ПараметрыВывода";
  АлгПараметры = "ПараметрыАлгоритмов";
  АлгДанные = "Данные";
)"},
    {u"Statics.lib", u"// Общие функции для работы со статическими данными\n"},
};

} // namespace

void SeedLibraries(const TItem& branch) {
    const TItem folder = branch.NodeAt(u"%root%\\Ресурсы\\Библиотеки"_s);
    for (const auto& [name, text] : Libraries) {
        folder.Child(TItemKind::Entry, name.toString())
            .Write(RegType::Program, ToWin1251(ToCrLf(text.toString())));
    }
}

} // namespace tessara::host
