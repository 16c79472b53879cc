#include "host/client/SeedWorkplaceAdmin.h"

#include "host/client/Configuration.h"
#include "host/client/Seed.h"
#include "platform/api/HostServices.h"
#include "platform/core/Encoding.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFileInfo>

namespace tessara::host {
namespace {

/// One entry of a template configuration. Identifiers have eight digits: the interface's code
/// × 10000 plus the item's own four.
struct TTemplateItem {
    int Id;
    QString Name;
    QString Template;
    int Options = 1;
    int ControlType = 0;
};

/// A template configuration in the layout of the report configuration.
void SeedTemplates(THostData& data, int stream, const std::vector<TTemplateItem>& items) {
    if (data.Stream(stream))
        return;
    TStaticSet table;
    AddReportConfigFields(table);
    table.Open();
    const Variant none;
    for (const TTemplateItem& item : items)
        table.AppendRecord({item.Id, item.Name, none, item.Template, none, item.Options, none, none,
                            item.ControlType});
    table.SetIndexFieldNames(u"CLS"_s);
    TStream packed;
    PackMappedData(table, packed);
    data.SetStream(stream, packed.Bytes());
}

/// Reports laid out on the pages that show the script-report object, one of them under a group.
void SeedReportLayout(THostData& data) {
    SeedSection(data, HostSection::PageReports,
                {{u"RPRT_PAGE"_s, TFieldType::Integer},
                 {u"RPRT_REPORT"_s, TFieldType::Integer},
                 {u"RPRT_NAME"_s, TFieldType::String, 255},
                 {u"RPRT_ORDERBY"_s, TFieldType::Integer}},
                {{13, 14100000, u"Реестр платежных поручений"_s, 1},
                 {13, -1, u"Контроль"_s, 2},
                 {13, 14000000, u"Контроль платежей"_s, 3},
                 {15, 12000000, u"Баланс"_s, 1},
                 {15, 12001000, u"Оборотная ведомость"_s, 2},
                 {16, 13000000, u"Смета"_s, 1},
                 {16, 13100000, u"Исполнение сметы"_s, 2}});
}

/// The controls, documents, imports, exports, generations and scenarios of a few interfaces. A
/// page field holds the interface object's ID; a negative reference is a divider.
void SeedInterfaceDetails(THostData& data) {
    using enum TFieldType;
    constexpr int PaymentOrder = 14, CashOrder = 17, BudgetList = 19;
    SeedSection(data, 13,
                {{u"RPRT_PAGE"_s, Integer},
                 {u"RPRT_REPORT"_s, Integer},
                 {u"RPRT_NAME"_s, String, 255},
                 {u"RPRT_ORDERBY"_s, Integer},
                 {u"DefaultExec"_s, Integer},
                 {u"Enable"_s, Integer}},
                {{PaymentOrder, 120100, u"Платежное поручение"_s, 1, 1, 1},
                 {PaymentOrder, -1, {}, 2, 0, 1},
                 {PaymentOrder, 120300, u"Реестр платежных поручений"_s, 3, 0, 1},
                 {CashOrder, 210100, u"Приходный кассовый ордер"_s, 1, 1, 1}});
    SeedSection(data, 14,
                {{u"CTRL_PAGE"_s, Integer},
                 {u"CTRL_REF"_s, Integer},
                 {u"CTRL_NAME"_s, String, 255},
                 {u"CTRL_ORDERBY"_s, Integer},
                 {u"CTRL_OPTIONS"_s, Integer},
                 {u"CTRL_FIELD"_s, String, 50},
                 {u"ID"_s, Integer},
                 {u"Enable"_s, Integer}},
                {{PaymentOrder, 120100, u"Контроль счета получателя"_s, 1, 2 | 16,
                  u"СчетПолучателя"_s, 1, 1},
                 {PaymentOrder, 120200, u"Контроль суммы"_s, 2, 4 | 64, u"Сумма"_s, 2, 1},
                 {CashOrder, 210100, u"Контроль остатка кассы"_s, 1, 4 | 16, u"Сумма"_s, 1, 1}});
    for (const auto& [section, rows] :
         {std::pair{17, TRows{{PaymentOrder, 120100, u"Импорт из банка"_s, 1, true, 1}}},
          std::pair{18, TRows{{PaymentOrder, 120100, u"Экспорт в банк"_s, 1, true, 1},
                              {BudgetList, 10100, u"Экспорт росписи"_s, 1, false, 1}}}})
        SeedSection(data, section,
                    {{u"IE_Page"_s, Integer},
                     {u"IE_ID"_s, Integer},
                     {u"IE_Name"_s, String, 255},
                     {u"IE_OrderBy"_s, Integer},
                     {u"DefaultExec"_s, Boolean},
                     {u"Enable"_s, Integer}},
                    rows);
    SeedSection(
        data, 22,
        {{u"GEN_PAGE"_s, Integer},
         {u"GEN_REF"_s, Integer},
         {u"GEN_NAME"_s, String, 255},
         {u"GEN_ORDERBY"_s, Integer},
         {u"GEN_OPTIONS"_s, Integer},
         {u"GEN_FIELD"_s, String, 50},
         {u"Enable"_s, Integer}},
        {{PaymentOrder, 120100, u"Заполнение реквизитов плательщика"_s, 1, 2, u"Плательщик"_s, 1},
         {BudgetList, 10100, u"Заполнение росписи"_s, 1, 2, {}, 1}});
    SeedSection(data, 26,
                {{u"sc_Page"_s, Integer},
                 {u"sc_REF"_s, Integer},
                 {u"sc_Name"_s, String, 255},
                 {u"sc_ORDERBY"_s, Integer},
                 {u"sc_OPTIONS"_s, Integer},
                 {u"Enable"_s, Integer}},
                {{PaymentOrder, 120100, u"Отправка в банк"_s, 1, 2 | 1024, 1},
                 {PaymentOrder, -1, {}, 2, 0, 1},
                 {CashOrder, 210100, u"Закрытие кассового дня"_s, 1, 2, 1}});
}

/// The fields that the interface objects of a few interfaces list.
void SeedInterfaceFields(THostData& data) {
    TRows rows;
    for (const auto& [code, names] :
         {std::pair{u"00.12"_s,
                    QStringList{u"СчетПолучателя"_s, u"Сумма"_s, u"Плательщик"_s, u"Получатель"_s,
                                u"НазначениеПлатежа"_s, u"ДатаДокумента"_s}},
          std::pair{u"00.21"_s, QStringList{u"Сумма"_s, u"Касса"_s, u"Основание"_s}},
          std::pair{u"01.01"_s, QStringList{u"Год"_s, u"КБК"_s, u"Сумма"_s}}})
        for (const QString& name : names)
            rows.push_back({code, name});
    SeedSection(data, HostSection::InterfaceFields,
                {{u"Cls"_s, TFieldType::String, 20}, {u"Name"_s, TFieldType::String, 50}}, rows);
}

/// A template of one page with a few columns.
void SeedTemplateFile(const QString& folder, const QString& name, const QStringList& columns,
                      TExampleFiles which) {
    const QString path = QDir(folder).filePath(name);
    if (!ExampleFileWanted(path, which))
        return;
    const Ref<IZorTemplates> templates = report::NewTemplates();
    const Ref<IZorTemplate> page = templates->Add();
    page->SetIdent(u"1"_s);
    page->Settings()->SetValue(u"PageName"_s, QFileInfo(name).completeBaseName());
    int number = 0;
    for (const QString& caption : columns) {
        const Ref<IColumnInfoX> column = page->TableInfo()->Add();
        column->SetName(caption);
        column->SetCaption(caption);
        column->SetFieldName(u"F%1"_s.arg(++number));
    }
    QDir().mkpath(folder);
    templates->SaveToFile(path, SeedFile);
}

} // namespace

void SeedWorkplaceTemplateFiles(THostData& data, TExampleFiles which) {
    const QStringList payment{u"Плательщик"_s, u"Получатель"_s, u"Сумма"_s};
    const std::pair<int, QStringList> files[] = {
        {302, {u"Счет получателя.xlm"_s, u"Сумма.xlm"_s, u"Банк.xlm"_s, u"Касса.xlm"_s}},
        {307, {u"Банк.xlc"_s, u"Казначейство.xlc"_s, u"Роспись.xlc"_s}},
        {308, {u"Банк.xlc"_s, u"Казначейство.xlc"_s, u"Касса.xlc"_s}},
        {310, {u"Плательщик.tmf"_s, u"НДС.tmf"_s, u"Роспись.tmf"_s}},
    };
    for (const auto& [code, names] : files) {
        const std::optional<QString> folder = data.String(code);
        if (!folder || folder->isEmpty())
            continue;
        for (const QString& name : names)
            SeedTemplateFile(*folder, name, payment, which);
    }
}

void SeedWorkplaceAdmin(THostData& data) {
    SeedReportLayout(data);
    SeedInterfaceFields(data);
    SeedInterfaceDetails(data);
    SeedTemplates(data, PathStream::Documents,
                  {{120100, u"Платежное поручение"_s, u"Платежное поручение.xlc"_s},
                   {120200, u"Платежное поручение (копия)"_s, u"Платежное поручение.xlc"_s},
                   {120300, u"Реестр платежных поручений"_s, u"Реестр.xlc"_s},
                   {120400, u"Сопроводительное письмо"_s, u"Письмо.xlc"_s},
                   {120500, u"Опись документов"_s, u"Опись.xlc"_s},
                   {130100, u"Платежное требование"_s, u"Требование.xlc"_s},
                   {210100, u"Приходный кассовый ордер"_s, u"ПКО.xlc"_s},
                   {210200, u"Расходный кассовый ордер"_s, u"РКО.xlc"_s}});
    SeedTemplates(data, PathStream::Controls,
                  {{120100, u"Контроль счета получателя"_s, u"Счет получателя.xlm"_s, 2 | 16, 0},
                   {120200, u"Контроль суммы"_s, u"Сумма.xlm"_s, 4 | 64, 1},
                   {120300, u"Контроль реквизитов банка"_s, u"Банк.xlm"_s, 2, 3},
                   {210100, u"Контроль остатка кассы"_s, u"Касса.xlm"_s, 4 | 16, 2}});
    SeedTemplates(data, PathStream::Imports,
                  {{120100, u"Импорт из банка"_s, u"Банк.xlc"_s},
                   {120200, u"Импорт из казначейства"_s, u"Казначейство.xlc"_s},
                   {210100, u"Импорт кассовых документов"_s, u"Касса.xlc"_s}});
    SeedTemplates(data, PathStream::Exports,
                  {{120100, u"Экспорт в банк"_s, u"Банк.xlc"_s},
                   {120200, u"Экспорт в казначейство"_s, u"Казначейство.xlc"_s},
                   {10100, u"Экспорт росписи"_s, u"Роспись.xlc"_s}});
    SeedTemplates(data, PathStream::Generations,
                  {{120100, u"Заполнение реквизитов плательщика"_s, u"Плательщик.tmf"_s, 2, 0},
                   {120200, u"Расчет НДС"_s, u"НДС.tmf"_s, 4 | 16, 1},
                   {10100, u"Заполнение росписи"_s, u"Роспись.tmf"_s, 2, 0}});
    SeedTemplates(data, PathStream::Scenarios,
                  {{120100, u"Отправка в банк"_s, {}},
                   {120200, u"Проверка и печать"_s, {}},
                   {210100, u"Закрытие кассового дня"_s, {}}});
}

void SeedWorkplaceScripts(THostData& data, IRegistryKey& branch) {
    const std::pair<int, QStringList> scripts[] = {
        {103, {u"ПроверкаСчета.ulx"_s, u"ПроверкаСуммы.ulx"_s}},
        {104, {u"ПередКонтролем.ulx"_s}},
        {105, {u"ПечатьПоручения.ulx"_s, u"ПечатьРеестра.ulx"_s}},
        {106, {u"ВыгрузкаВБанк.ulx"_s}},
        {107, {u"ЗагрузкаИзБанка.ulx"_s}},
        {108, {u"ИтогиОтчета.ulx"_s}},
        {109, {u"ИтогиДокумента.ulx"_s}},
        {110, {u"ЗаполнениеПлательщика.ulx"_s}},
        {111, {u"ПослеГенерации.ulx"_s}},
    };
    for (const auto& [code, names] : scripts) {
        const std::optional<QString> folder = data.String(code);
        if (!folder || folder->isEmpty())
            continue;
        const Ref<IRegistryNode> node = branch.OpenNode(*folder);
        if (!node->EntryNames().isEmpty())
            continue;
        for (const QString& name : names)
            node->Entry(name)->SetData(ToWin1251(u"// "_s + name + u"\r\n"_s), RegType::Program);
    }
}

} // namespace tessara::host
