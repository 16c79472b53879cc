#include "host/client/SeedTemplates.h"

#include "host/client/Seed.h"
#include "platform/api/Registry.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Xml.h"
#include "platform/report/Report.h"

#include <QDir>

namespace tessara::host {
namespace {

struct TSeedColumn {
    QString name;
    QString category;
};

struct TSeedPage {
    QString name;
    std::vector<TSeedColumn> columns;
    /// Each query: its name and its columns.
    std::vector<std::pair<QString, std::vector<TSeedColumn>>> queries;
    QStringList strata;
};

/// Build date, version, last-change version, its build time and change date; all empty for a
/// template without a version.
struct TSeedVersion {
    QString built;
    QString version;
    QString changeVersion;
    QString changeBuilt;
    QString changed;
};

struct TSeedTemplate {
    QString reference;
    std::vector<TSeedPage> pages;
    TSeedVersion version;
};

void AddColumns(const Ref<ITableInfoX>& table, const std::vector<TSeedColumn>& columns) {
    int number = table->Count();
    for (const TSeedColumn& seeded : columns) {
        const Ref<IColumnInfoX> column = table->Add();
        column->SetName(seeded.name);
        column->SetCaption(seeded.name);
        column->SetFieldName(u"F%1"_s.arg(++number));
        column->SetCategory(seeded.category);
    }
}

Ref<IZorTemplates> MakeTemplate(const TSeedTemplate& seeded) {
    const Ref<IZorTemplates> templates = report::NewTemplates();
    for (const TSeedPage& seededPage : seeded.pages) {
        const Ref<IZorTemplate> page = templates->Add();
        page->SetIdent(QString::number(page->Order() + 1));
        page->Settings()->SetValue(u"PageName"_s, seededPage.name);
        AddColumns(page->TableInfo(), seededPage.columns);
        for (const auto& [name, columns] : seededPage.queries) {
            const Ref<ITableInfoX> query = page->Queries()->Add();
            query->SetName(name);
            AddColumns(query, columns);
        }
        for (const QString& name : seededPage.strata) {
            const Ref<IZorStratum> stratum = page->Sheet()->Add(name);
            stratum->Resize(1, 2);
            stratum->SetColumnName(0, u"Код"_s);
            stratum->SetColumnName(1, u"Значение"_s);
        }
    }
    const TSeedVersion& version = seeded.version;
    if (!version.version.isEmpty()) {
        const Ref<IVariables> properties = templates->Properties();
        properties->SetValue(u"CurrentVersionDate"_s, version.built);
        properties->SetValue(u"CurrentVersion"_s, version.version);
        properties->SetValue(u"UpdateVersion"_s, version.changeVersion);
        properties->SetValue(u"UpdateVersionDate"_s, version.changeBuilt);
        properties->SetValue(u"UpdateDate"_s, version.changed);
    }
    return templates;
}

QString PathOf(const QString& root, const QString& reference) {
    return QDir(root).filePath(QString(reference).replace(u'\\', u'/'));
}

void WriteTemplate(const QString& root, const TSeedTemplate& seeded, TExampleFiles which) {
    const QString path = PathOf(root, seeded.reference);
    if (!ExampleFileWanted(path, which))
        return;
    ForceDirectories(ExtractFilePath(path));
    MakeTemplate(seeded)->SaveToFile(path, SeedFile);
}

/// A derived template over `base`, which lies beside it, whose columns add one of its own.
void WriteDerived(const QString& root, const QString& reference, const TSeedTemplate& base,
                  const TSeedColumn& added, TExampleFiles which) {
    const QString path = PathOf(root, reference);
    if (!ExampleFileWanted(path, which))
        return;
    const Ref<IZorTemplates> templates = MakeTemplate(base);
    const Ref<IZorTemplate> page = templates->Item(0);
    const Ref<ITableInfoX> changed = page->TableInfo()->Clone();
    AddColumns(changed, {added});
    TXmlDocument document;
    const XmlElement element = document.CreateRoot(u"TableInfo");
    element.SetAttribute(u"FileName", ExtractFileName(base.reference));
    page->Settings()->SaveToXML(element.Append(u"Options"));
    templates->Properties()->SaveToXML(element.Append(u"Info"));
    changed->SaveOverrides(element.Append(u"TableInfo"), page->TableInfo());
    SaveFile(path, document.ToBytes(), SeedFile);
}

/// A template cut off in the middle, as a failed copy leaves it.
void WriteDamaged(const QString& root, const TSeedTemplate& seeded, TExampleFiles which) {
    const QString path = PathOf(root, seeded.reference);
    if (!ExampleFileWanted(path, which))
        return;
    const QByteArray whole = ToWin1251(MakeTemplate(seeded)->Text());
    SaveFile(path, whole.left(whole.size() / 2), SeedFile);
}

const TSeedVersion Released{u"14.01.2025 09:30:00"_s, u"5.2"_s, u"5.1"_s, u"10.12.2024 16:05:00"_s,
                            u"13.01.2025 17:20:00"_s};
const TSeedVersion Early{u"20.11.2024 11:00:00"_s, u"1.4"_s, u"1.3"_s, u"02.10.2024 10:15:00"_s,
                         u"19.11.2024 18:40:00"_s};

} // namespace

void SeedReportParams(TDatabase& database) {
    if (database.QueryInt(u"SELECT COUNT(*) FROM ReportParams"_s) > 0)
        return;
    const std::tuple<QString, QString, int> params[] = {
        {u"PERIOD"_s, u"Период отчета"_s, 0},
        {u"Год"_s, u"Год"_s, 1},
        {u"Квартал"_s, u"Квартал"_s, 1},
        {u"MONTH"_s, u"Месяц"_s, 1},
        {u"Период"_s, u"Период"_s, 1},
        {u"DATE_BEGIN"_s, u"Дата начала"_s, 2},
        {u"DATE_END"_s, u"Дата окончания"_s, 2},
        {u"Организация"_s, u"Организация"_s, 0},
        {u"Подразделение"_s, u"Подразделение"_s, 1},
        {u"DEPT_SECTION"_s, u"Отдел"_s, 2},
        {u"@RESPONSIBLE"_s, u"Ответственный"_s, 2},
        {u"BRANCH"_s, u"Филиал"_s, 1},
        {u"ACCOUNTS"_s, u"Счета учета"_s, 0},
        {u"Счет"_s, u"Счет"_s, 1},
        {u"SUBACCOUNT"_s, u"Субсчет"_s, 2},
        {u"_ANALYTICS"_s, u"Аналитика"_s, 3},
        {u"CORR_ACCOUNT"_s, u"Корреспондирующий счет"_s, 1},
        {u"CURRENCY"_s, u"Валюта"_s, 0},
        {u"0503130"_s, u"Форма отчетности"_s, 0},
    };
    InTransaction(database, [&] {
        int order = 0;
        for (const auto& [id, name, level] : params)
            database.Query(u"INSERT INTO ReportParams (Ord, Id, Name, Level) VALUES (?, ?, ?, ?)"_s,
                           {++order, id, name, level});
    });
}

void SeedReportTemplates(const QString& root, TExampleFiles which) {
    if (root.isEmpty())
        return;
    const TSeedTemplate estimateBase{
        u"Смета (основа).sts"_s,
        {{u"Исполнение"_s,
          {{u"Статья"_s, {}}, {u"План"_s, u"РасчетСметы"_s}, {u"Факт"_s, u"РасчетСметы"_s}},
          {},
          {u"Смета"_s, u"Исполнение"_s}}},
        {u"03.02.2025 12:00:00"_s, u"3.0"_s, u"2.9"_s, u"15.01.2025 09:00:00"_s,
         u"31.01.2025 16:30:00"_s}};
    const std::vector<TSeedTemplate> templates = {
        {u"Баланс.xlc"_s,
         {{u"Баланс"_s,
           {{u"Код строки"_s, {}},
            {u"На начало года"_s, u"Остатки"_s},
            {u"На конец периода"_s, u"Остатки"_s},
            {u"Оборот за период"_s, u"Обороты"_s}},
           {{u"Счета"_s, {{u"Счет"_s, u"Остатки"_s}, {u"Наименование счета"_s, {}}}}},
           {u"Шапка"_s, u"Актив"_s, u"Пассив"_s, u"Подписи"_s}}},
         Released},
        {u"Оборотная ведомость.xlc"_s,
         {{u"Ведомость"_s,
           {{u"Счет"_s, {}}, {u"Дебет"_s, u"Обороты"_s}, {u"Кредит"_s, u"Обороты"_s}},
           {{u"Сальдо"_s, {{u"Сальдо"_s, u"Остатки"_s}}}},
           {u"Шапка"_s, u"Обороты"_s}}},
         Released},
        {u"Счета\\Счет.xlc"_s,
         {{u"Счет"_s,
           {{u"Счет"_s, u"Остатки"_s}, {u"Сумма"_s, u"Остатки"_s}, {u"Валюта"_s, u"Остатки"_s}},
           {},
           {u"Реквизиты"_s, u"Строки"_s}}},
         Early},
        // Changed after its build: its version row is red.
        {u"Смета.sts"_s,
         {{u"Смета"_s,
           {{u"Статья"_s, {}}, {u"Сумма"_s, u"РасчетСметы"_s}, {u"План"_s, u"РасчетСметы"_s}},
           {},
           {u"Шапка"_s, u"Смета"_s, u"Подписи"_s}}},
         {u"01.02.2025 10:00:00"_s, u"4.1"_s, u"4.0"_s, u"20.01.2025 08:45:00"_s,
          u"17.03.2025 14:10:00"_s}},
        estimateBase,
        // Without a version: its version row is green.
        {u"Контроль платежей.xlm"_s,
         {{u"Контроль"_s,
           {{u"Счет"_s, u"Остатки"_s}, {u"Сумма платежа"_s, u"Обороты"_s}},
           {},
           {u"Проверки"_s}}},
         {}},
        {u"Реестр платежей.clx"_s,
         {{u"Реестр"_s,
           {{u"Номер"_s, {}}, {u"Дата"_s, {}}, {u"Сумма"_s, u"Обороты"_s}, {u"Получатель"_s, {}}},
           {},
           {u"Реестр"_s}}},
         Early},
        {u"Расшифровка.xlc"_s,
         {{u"Расшифровка"_s, {{u"Показатель"_s, u"РасчетБаланса"_s}}, {}, {u"Строки"_s}}},
         Early},
        {u"Справка.xlc"_s,
         {{u"Справка"_s,
           {{u"Доход"_s, u"РасчетБаланса"_s}, {u"Налог"_s, u"РасчетБаланса"_s}},
           {},
           {u"Шапка"_s, u"Доходы"_s}}},
         Released},
        // The report shows the first page; the summary's algorithm is found by the search only.
        {u"Ведомость.xlc"_s,
         {{u"Ведомость"_s,
           {{u"Сотрудник"_s, {}},
            {u"Начислено"_s, u"РасчетБаланса"_s},
            {u"Удержано"_s, u"РасчетБаланса"_s}},
           {},
           {u"Шапка"_s, u"Строки"_s}},
          {u"Свод"_s, {{u"Оборот"_s, u"Обороты"_s}}, {}, {u"Итоги"_s}}},
         Released},
        {u"Премии.xlc"_s,
         {{u"Премии"_s, {{u"Оклад"_s, {}}, {u"Премия"_s, u"РасчетБаланса"_s}}, {}, {u"Строки"_s}}},
         Early},
        // No algorithm at all: every parameter of its report is invalid.
        {u"Отпуска.xlc"_s, {{u"Отпуска"_s, {{u"Сотрудник"_s, {}}, {u"Дни"_s, {}}}, {}, {}}}, Early},
        {u"Штат.sts"_s,
         {{u"Штатное расписание"_s,
           {{u"Должность"_s, {}}, {u"Ставки"_s, u"РасчетСметы"_s}},
           {},
           {u"Штат"_s}}},
         Released},
        // No report uses these.
        {u"Архив\\Баланс 2023.xlc"_s,
         {{u"Баланс"_s,
           {{u"Код строки"_s, {}}, {u"На конец года"_s, u"Остатки"_s}},
           {},
           {u"Шапка"_s, u"Актив"_s, u"Пассив"_s}}},
         Early},
        {u"Архив\\Расчет НДС.tmf"_s,
         {{u"НДС"_s, {{u"Ставка НДС"_s, u"Обороты"_s}}, {}, {u"Расчет"_s}}},
         Early},
        // The documents section keeps its templates in this folder below the reports' root.
        {u"Документы\\Платежное поручение.xlc"_s,
         {{u"Платежное поручение"_s,
           {{u"Плательщик"_s, {}}, {u"Сумма"_s, {}}},
           {},
           {u"Реквизиты"_s}}},
         Released},
        {u"Документы\\Реестр.xlc"_s,
         {{u"Реестр"_s, {{u"Документ"_s, {}}, {u"Сумма"_s, {}}}, {}, {u"Строки"_s}}},
         Early},
    };
    for (const TSeedTemplate& seeded : templates)
        WriteTemplate(root, seeded, which);
    WriteDerived(root, u"Исполнение сметы.cld"_s, estimateBase,
                 {u"Отклонение"_s, u"ИсполнениеСметы"_s}, which);
    WriteDamaged(root,
                 {u"Табель.xlc"_s,
                  {{u"Табель"_s,
                    {{u"Сотрудник"_s, {}}, {u"Часы"_s, u"РасчетБаланса"_s}},
                    {},
                    {u"Строки"_s}}},
                  Released},
                 which);
}

} // namespace tessara::host
