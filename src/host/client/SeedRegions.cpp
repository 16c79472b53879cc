#include "host/client/SeedRegions.h"

#include "platform/core/Encoding.h"

namespace tessara::host {
namespace {

struct TRegion {
    QString Name;
    QString Format;
    std::vector<std::pair<QString, QString>> Macros;
};

struct TVariant {
    QString Name;
    QString Criteria;
    std::vector<TRegion> Regions;
};

struct TGroup {
    QString Name;
    std::vector<TVariant> Variants;
};

void WriteComplect(IRegistryKey& branch, const QString& path, bool system,
                   const std::vector<TGroup>& groups) {
    const Ref<IRegistryNode> complect = branch.OpenNode(path);
    complect->Entry(u"Системный"_s)->SetAsBoolean(system);
    for (const TGroup& group : groups) {
        for (const TVariant& variant : group.Variants) {
            const QString variantPath = path + u'\\' + group.Name + u'\\' + variant.Name;
            branch.OpenNode(variantPath)->Entry(u"Критерии"_s)->SetAsString(variant.Criteria);
            for (const TRegion& region : variant.Regions) {
                const Ref<IRegistryNode> node = branch.OpenNode(variantPath + u'\\' + region.Name);
                node->Entry(u"Формат"_s)->SetAsString(region.Format);
                for (const auto& [name, text] : region.Macros)
                    node->Entry(name)->SetAsString(text);
            }
        }
    }
}

std::vector<TGroup> PaymentOrderGroups() {
    const std::vector<TRegion> header{
        {u"Плательщик"_s,
         u"{СКЛЕЙ|{ИНН}|{Пробел}|{ТРИМ|{@|Плательщик|Организации.Имя}}}"_s,
         {{u"ИНН"_s, u"{ФОРМАТИНН|{@|Плательщик|Организации.ИНН}}"_s}, {u"Пробел"_s, u" "_s}}},
        {u"Получатель"_s,
         u"{СКЛЕЙ|{@|Получатель|Организации.Имя}|, |{Счет}}"_s,
         {{u"Счет"_s, u"{@|Получатель|Счета.Номер}"_s}}},
    };
    const std::vector<TRegion> details{
        {u"НазначениеПлатежа"_s,
         u"{ТРИМ|{Назначение}}"_s,
         {{u"Назначение"_s, u"{@|Документ|Назначение}"_s}}},
        {u"Сумма"_s, u"{СТРСУМ|{@|Документ|Сумма}|ВСЕ}"_s, {}},
    };
    return {
        {u"Шапка"_s,
         {{u"Вариант00"_s, {}, header},
          {u"Вариант01"_s, u"Бюджетный"_s, header},
          {u"Вариант02"_s, u"Валютный,НеСрочный"_s, header},
          {u"Вариант03"_s, u"Казначейский"_s, header}}},
        {u"Реквизиты"_s, {{u"Вариант00"_s, {}, details}, {u"Вариант01"_s, u"Срочный"_s, details}}},
    };
}

} // namespace

void SeedDocumentTypes(TDatabase& database) {
    if (database.QueryInt(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                          u"name = 'DOCUMENTTYPES'"_s) > 0)
        return;
    database.Query(u"CREATE TABLE DOCUMENTTYPES (ID INTEGER PRIMARY KEY, NAME VARCHAR(100))"_s);
    const std::pair<int, QString> types[] = {{1, u"Платежное поручение"_s},
                                             {2, u"Счет-фактура"_s},
                                             {7, u"Акт сверки взаимных расчетов"_s},
                                             {12, u"Доверенность"_s},
                                             {105, u"Товарная накладная ТОРГ-12"_s}};
    for (const auto& [id, name] : types)
        database.Query(u"INSERT INTO DOCUMENTTYPES (ID, NAME) VALUES (?, ?)"_s, {id, name});
}

void SeedRegionFormats(IRegistryKey& branch) {
    const QString base = RegionFormatsPath.toString();
    if (branch.OpenNode(base)->Exists())
        return;
    const Ref<IRegistryNode> criteria = branch.OpenNode(base + u"\\0001\\Критерии"_s);
    for (const QString& name : {u"Бюджетный.ulx"_s, u"Валютный.ulx"_s, u"Срочный.ulx"_s})
        criteria->Entry(name)->SetData(ToWin1251(u"// Критерий документа\r\n"_s), RegType::Program);
    const QString complects = base + u"\\0001\\Комплекты"_s;
    branch.OpenNode(complects)->Entry(u"Активный"_s)->SetAsString(u"Основной"_s);
    WriteComplect(branch, complects + u"\\Системный"_s, true, PaymentOrderGroups());
    WriteComplect(branch, complects + u"\\Основной"_s, false, PaymentOrderGroups());

    branch.OpenNode(base + u"\\0002\\Комплекты"_s)->Entry(u"Активный"_s)->SetAsString({});
    WriteComplect(
        branch, base + u"\\0002\\Комплекты\\Основной"_s, false,
        {{u"Шапка"_s,
          {{u"Вариант00"_s, {}, {{u"Покупатель"_s, u"{@|Покупатель|Организации.Имя}"_s, {}}}}}}});

    branch.OpenNode(base + u"\\0007\\Комплекты"_s)
        ->Entry(u"Активный"_s)
        ->SetAsString(u"Системный"_s);
    WriteComplect(branch, base + u"\\0007\\Комплекты\\Системный"_s, true,
                  {{u"Шапка"_s,
                    {{u"Вариант00"_s,
                      {},
                      {{u"Организация"_s,
                        u"{ТРИМ|{@|Организация|Организации.Имя}}"_s,
                        {{u"Разделитель"_s, u", "_s}}}}}}}});

    branch.OpenNode(base + u"\\0450\\Комплекты"_s)->Id();
    branch.OpenNode(base + u"\\Функции"_s)->Id();
}

} // namespace tessara::host
