#include "host/client/Seed.h"

#include "host/client/Configuration.h"
#include "host/client/SeedRegions.h"
#include "host/client/SeedTemplates.h"
#include "host/client/SeedWorkplaceAdmin.h"
#include "platform/api/Dereference.h"
#include "platform/api/Registry.h"
#include "platform/api/ScriptHost.h"
#include "platform/api/SectionClasses.h"
#include "platform/com/Activation.h"
#include "platform/core/Checksum.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Installation.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace tessara::host {
namespace {

/// The strings that mark a part of the seed done; no section reads a negative code. Once a part
/// is marked, a start writes none of its items again: what the administrator renamed or deleted
/// stays so.
constexpr int ExampleFilesWritten = -1;
constexpr int ReportToolsSeeded = -2;
constexpr int HostRegistrySeeded = -3;

bool SeedDone(THostData& data, int mark) {
    return data.String(mark).has_value();
}

} // namespace

void SeedSection(THostData& data, int section, const std::vector<TFieldSpec>& fields,
                 const TRows& rows) {
    if (data.Section(section))
        return;
    TStaticSet table;
    for (const TFieldSpec& field : fields)
        table.AddField(field.Name, field.Type, field.Size);
    table.Open();
    for (const auto& row : rows)
        table.AppendRecord(row);
    TStream stream;
    PackMappedData(table, stream);
    data.SetSection(section, stream.Bytes());
}

void AddReportConfigFields(TStaticSet& table) {
    table.AddField(u"CLS"_s, TFieldType::Integer);
    table.AddField(u"Name"_s, TFieldType::String, 255);
    table.AddField(u"Params"_s, TFieldType::Memo);
    table.AddField(u"Template"_s, TFieldType::String, 255);
    table.AddField(u"Generation"_s, TFieldType::String, 100);
    table.AddField(u"Options"_s, TFieldType::Integer);
    table.AddField(u"Note"_s, TFieldType::Memo);
    table.AddField(u"OptionsPath"_s, TFieldType::String, 255);
    table.AddField(u"ControlType"_s, TFieldType::Integer);
}

namespace {

QString Text(const Guid& id) {
    return id.ToString();
}

void SeedConfiguration(THostData& data) {
    SeedSection(data, HostSection::WorkPlaces,
                {{u"ID"_s, TFieldType::Integer},
                 {u"Name"_s, TFieldType::String, 100},
                 {u"Image"_s, TFieldType::Integer},
                 {u"OrderNum"_s, TFieldType::Integer}},
                {{1, u"Администратор системы"_s, -1, 1},
                 {2, u"Администрирование"_s, -1, 2},
                 {3, u"Бухгалтерия"_s, -1, 3},
                 {4, u"Планово-экономический отдел"_s, -1, 4},
                 {5, u"Архив"_s, -1, 5}});

    // Layouts: 1 one section, 2 two panels.
    SeedSection(data, HostSection::Places,
                {{u"ID"_s, TFieldType::Integer},
                 {u"Name"_s, TFieldType::String, 100},
                 {u"Definition"_s, TFieldType::Memo}},
                {{1, u"Одна секция"_s, u"Панели=1\r\nВыравнивание=Клиент"_s},
                 {2, u"Две панели"_s, u"Панели=2\r\nРазделитель=Вертикальный\r\nШирина=50"_s}});

    const bool admin = true;
    SeedSection(data, HostSection::Pages,
                {{u"ID"_s, TFieldType::Integer},
                 {u"Name"_s, TFieldType::String, 100},
                 {u"Image"_s, TFieldType::Integer},
                 {u"RecordIndex"_s, TFieldType::Integer},
                 {u"MapID"_s, TFieldType::Integer},
                 {u"OnlyAdmin"_s, TFieldType::Boolean},
                 {u"OrderNum"_s, TFieldType::Integer}},
                {{1, u"Конфигурация"_s, -1, 1, 1, admin, 1},
                 {2, u"Реестр сервера"_s, -1, 1, 1, admin, 2},
                 {3, u"Области документов"_s, -1, 1, 1, admin, 3},
                 {4, u"Администратор отчетов"_s, -1, 1, 1, admin, 4},
                 {5, u"Шаблоны отчетов"_s, -1, 2, 1, admin, 1},
                 {6, u"Печатные документы"_s, -1, 2, 1, admin, 2},
                 {7, u"Контроли"_s, -1, 2, 1, admin, 3},
                 {8, u"Раскладка документов"_s, -1, 2, 1, admin, 4},
                 {9, u"Раскладка отчетов"_s, -1, 2, 1, admin, 5},
                 {10, u"Шаблоны импорта"_s, -1, 2, 1, admin, 6},
                 {11, u"Шаблоны экспорта"_s, -1, 2, 1, admin, 7},
                 {12, u"Генерации данных"_s, -1, 2, 1, admin, 8},
                 {13, u"Платежные документы"_s, -1, 3, 2, false, 1},
                 {14, u"Кассовые операции"_s, -1, 3, 2, false, 2},
                 {15, u"Отчетность"_s, -1, 3, 1, false, 3},
                 {16, u"Бюджет"_s, -1, 4, 2, false, 1},
                 {17, u"Отчетность"_s, -1, 4, 1, false, 2}});

    using namespace ObjectType;
    const QString form = Text(CLASS_HostInterfaceObject);
    SeedSection(
        data, HostSection::Objects,
        {{u"ID"_s, TFieldType::Integer},
         {u"Guid"_s, TFieldType::String, 50},
         {u"Name"_s, TFieldType::String, 100},
         {u"Type"_s, TFieldType::Integer},
         {u"Cls"_s, TFieldType::String, 20},
         {u"Param"_s, TFieldType::String, 255},
         {u"SharedParam"_s, TFieldType::String, 255}},
        {{1, Text(CLASS_TuneEditor), u"Редактор конфигурации"_s, Section, {}, {}, {}},
         {2, Text(CLASS_FarRegEdit), u"Редактор реестра"_s, Section, {}, {}, {}},
         {3, Text(CLASS_AreaEditor), u"Редактор областей документов"_s, Section, {}, {}, {}},
         {4, Text(CLASS_axRevAdm), u"axRevAdm"_s, Section, {}, {}, {}},
         {5, Text(CLASS_ZepRevAdm), u"Администрирование отчетов"_s, Section, {}, {}, {}},
         {6,
          Text(CLASS_ZepDocsAdm),
          u"Администрирование печатных документов"_s,
          Section,
          {},
          {},
          {}},
         {7, Text(CLASS_ZepCtrlAdm), u"Администрирование контролей"_s, Section, {}, {}, {}},
         {8, Text(CLASS_ZepDocsLayout), u"Раскладка документов"_s, Section, {}, {}, {}},
         {9, Text(CLASS_ZepReportsLayout), u"Раскладка отчетов"_s, Section, {}, {}, {}},
         {10, Text(CLASS_ZepImportAdm), u"Администрирование импорта"_s, Section, {}, {}, {}},
         {11, Text(CLASS_ZepExportAdm), u"Администрирование экспорта"_s, Section, {}, {}, {}},
         {12, Text(CLASS_ZepGenAdm), u"Администрирование генераций"_s, Section, {}, {}, {}},
         {13, Text(CLASS_HostScriptReports), u"Отчеты страницы"_s, Visible, {}, {}, {}},
         {14, form, u"Платежное поручение"_s, Report, u"00.12"_s, u"ВидДокумента=1"_s, {}},
         {15, form, u"Платежное требование"_s, Report, u"00.13"_s, u"ВидДокумента=2"_s, {}},
         {16, form, u"Инкассовое поручение"_s, Report, u"00.14"_s, u"ВидДокумента=3"_s, {}},
         {17, form, u"Кассовый ордер"_s, Report, u"00.21"_s, {}, u"Касса"_s},
         {18, form, u"Авансовый отчет"_s, Report, u"00.22"_s, {}, {}},
         {19, form, u"Бюджетная роспись"_s, Report, u"01.01"_s, {}, u"Год"_s},
         {20, form, u"Смета расходов"_s, Report, u"01.02"_s, {}, u"Год"_s},
         {21, form, u"Отчет об исполнении бюджета"_s, Report, u"01.10"_s, {}, u"Период"_s},
         {22, form, u"Баланс"_s, Report, u"01.11"_s, {}, u"Период"_s},
         {23, form, u"Справочник организаций"_s, Visible, u"02.01"_s, {}, {}},
         {24, Text(CLSID_UlxScriptExecutor), u"Исполнитель скриптов"_s, Module, {}, {}, {}},
         {25, Text(CLASS_DereferenceMapper), u"Разыменовка"_s, Invisible, {}, {}, {}},
         {26, form, u"Мемориальный ордер"_s, Report, u"00.15"_s, {}, {}},
         {27, form, u"Платежная ведомость"_s, Report, u"00.23"_s, {}, u"Касса"_s},
         {28, form, u"Уведомление о бюджетных ассигнованиях"_s, Report, u"01.03"_s, {}, u"Год"_s},
         {29, form, u"Справка о кассовых операциях"_s, Report, u"01.12"_s, {}, u"Период"_s},
         {30, form, u"Справочник счетов"_s, Visible, u"02.02"_s, {}, {}},
         {31, form, u"Журнал операций"_s, Report, u"03.01"_s, u"Журнал=1"_s, u"Период"_s},
         {32, form, u"Оборотная ведомость"_s, Report, u"03.02"_s, {}, u"Период"_s},
         {33, form, u"Главная книга"_s, Report, u"03.03"_s, {}, u"Год"_s},
         {34, form, u"Контроль остатков"_s, Invisible, u"04.01"_s, {}, {}}});

    TRows entries;
    int entry = 0;
    const auto place = [&](int page, int position, int object, const QString& parameter = {},
                           const QString& report = {}) {
        entries.push_back({++entry, page, position, object, parameter, report});
    };
    for (int page = 1; page <= 12; ++page)
        place(page, 1, page);
    place(13, 1, 13, u"Группы=1"_s);
    place(13, -1, 14, u"Счет=40702"_s, u"Реестр платежных поручений"_s);
    place(13, -1, 15, {}, u"Реестр платежных требований"_s);
    place(13, -1, 16, {}, u"Инкассовые поручения"_s);
    place(14, 1, 13);
    place(14, -1, 17, u"Тип=Приход"_s, u"Приходный кассовый ордер"_s);
    place(14, -1, 17, u"Тип=Расход"_s, u"Расходный кассовый ордер"_s);
    place(14, -1, 18, {}, u"Авансовые отчеты"_s);
    place(14, -1, 27, {}, u"Платежные ведомости"_s);
    place(14, -1, 34);
    place(15, 1, 13);
    place(15, -1, 22, u"Форма=0503130"_s, u"Баланс учреждения"_s);
    place(15, -1, 14, {}, u"Платежные поручения за период"_s);
    place(15, -1, 25);
    place(15, -1, 26, {}, u"Мемориальные ордера"_s);
    place(15, -1, 31, u"Журнал=2"_s, u"Журнал операций с безналичными денежными средствами"_s);
    place(15, -1, 32, {}, u"Оборотная ведомость по счетам"_s);
    place(15, -1, 33, {}, u"Главная книга за год"_s);
    place(16, 1, 13);
    place(16, -1, 19, {}, u"Роспись расходов"_s);
    place(16, -1, 20, {}, u"Смета учреждения"_s);
    place(16, -1, 28, {}, u"Уведомления об ассигнованиях"_s);
    place(17, -1, 21, u"Период=Квартал"_s, u"Исполнение бюджета"_s);
    place(17, -1, 22, {}, u"Баланс исполнения бюджета"_s);
    place(17, -1, 29, {}, u"Справка о кассовых операциях"_s);
    SeedSection(data, HostSection::Entries,
                {{u"ID"_s, TFieldType::Integer},
                 {u"RecordIndex"_s, TFieldType::Integer},
                 {u"Position"_s, TFieldType::Integer},
                 {u"ObjectID"_s, TFieldType::Integer},
                 {u"Parameter"_s, TFieldType::String, 255},
                 {u"ReportName"_s, TFieldType::String, 100}},
                entries);

    SeedSection(data, HostSection::AutoLoad,
                {{u"ID"_s, TFieldType::Integer},
                 {u"Comment"_s, TFieldType::String, 100},
                 {u"Class"_s, TFieldType::String, 50},
                 {u"IID"_s, TFieldType::String, 50},
                 {u"Alias"_s, TFieldType::String, 50},
                 {u"Primary"_s, TFieldType::Boolean}},
                {{1, u"Исполнитель скриптов"_s, Text(CLSID_UlxScriptExecutor),
                  Text(IUlxScriptExecutor::Iid), u"UlxScriptExecutor"_s, true},
                 {2, u"Разыменовка"_s, Text(CLASS_DereferenceMapper), Text(IDereference::Iid),
                  u"Dereference"_s, false}});
}

void SeedString(THostData& data, int code, const QString& value) {
    if (!data.String(code))
        data.SetString(code, value);
}

void SeedStrings(THostData& data) {
    SeedString(data, PathCode::RegistryRoot, RegistryRootName.toString());
    // Template folders: reports, controls, exports, imports, generations.
    const QDir templates(UserDataFolder() + u"/Шаблоны"_s);
    for (const auto& [code, folder] :
         {std::pair{0, u"Отчеты"_s}, std::pair{302, u"Контроли"_s}, std::pair{307, u"Экспорт"_s},
          std::pair{308, u"Импорт"_s}, std::pair{310, u"Генерации"_s}}) {
        if (data.String(code))
            continue;
        const QString path = templates.absoluteFilePath(folder);
        QDir().mkpath(path);
        data.SetString(code, path);
    }
    // Where exported configurations go in the registry: folder and entry name.
    const QString exported = RegistryRootName.toString() + u"\\Настройки\\Конфигурации\\"_s;
    for (const auto& [code, entry] :
         {std::pair{3, u"Отчеты"_s}, std::pair{4, u"Контроли"_s}, std::pair{5, u"Документы"_s},
          std::pair{6, u"Импорт"_s}, std::pair{7, u"Экспорт"_s}, std::pair{9, u"Генерации"_s}})
        SeedString(data, code, exported + entry);
    // Script folders of the registry, one for each kind.
    const std::pair<int, QString> scripts[] = {
        {100, u"Алгоритмы"_s},
        {101, u"Скрипты"_s},
        {102, u"События"_s},
        {103, u"Контроли\\Скрипты"_s},
        {104, u"Контроли\\События"_s},
        {105, u"Документы\\Скрипты"_s},
        {106, u"Экспорт\\Скрипты"_s},
        {107, u"Импорт\\Скрипты"_s},
        {108, u"Макросы\\Отчеты"_s},
        {109, u"Макросы\\Документы"_s},
        {110, u"Генерации\\Скрипты"_s},
        {111, u"Генерации\\События"_s},
    };
    for (const auto& [code, folder] : scripts)
        SeedString(data, code, u"%root%\\Ресурсы\\"_s + folder);
}

template <class T>
QByteArray NumberBytes(T value) {
    value = qToLittleEndian(value);
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// A packed table with its key field and user field, as table values keep them.
QByteArray Signatures() {
    TStaticSet table;
    table.AddField(u"Должность"_s, TFieldType::String, 60);
    table.AddField(u"ФИО"_s, TFieldType::String, 60);
    table.Open();
    table.AppendRecord({u"Директор"_s, u"Соколов А. В."_s});
    table.AppendRecord({u"Главный бухгалтер"_s, u"Петрова Е. Н."_s});
    table.SetParam(u"KeyFieldNames"_s, u"Должность"_s);
    table.SetParam(u"UserFields"_s, u"\"ФИО\""_s);
    TStream stream;
    PackMappedData(table, stream, {}, 26);
    return stream.Bytes();
}

/// A value of every type, for the registry editor.
void SeedPrintSettings(IRegistryNode& folder) {
    const auto value = [&](const QString& name, int type, const QByteArray& data,
                           const QString& description = {}) {
        const Ref<IRegistryEntry> entry = folder.Entry(name);
        entry->SetData(data, type);
        if (!description.isEmpty())
            entry->Param(u"Описание"_s)->SetAsString(description);
        return entry;
    };
    value(u"КоличествоКопий"_s, RegType::Integer, NumberBytes<qint32>(2),
          u"Сколько копий печатать"_s);
    value(u"ОтступСлева"_s, RegType::Float, NumberBytes<double>(1.5), u"Отступ слева, см"_s);
    value(u"Организация"_s, RegType::String, ToWin1251(u"ООО «Северный ветер»"_s));
    value(u"Адрес"_s, RegType::String, ToWin1251(u"г. Архангельск,\r\nул. Поморская, д. 7"_s));
    value(u"Примечание"_s, RegType::String,
          ToWin1251(u"Документ сформирован автоматически и действителен без подписи и печати "
                    u"организации"_s));
    value(u"ПечататьШапку"_s, RegType::Boolean, NumberBytes<qint16>(-1));
    // A 1 by 1 PNG picture.
    value(
        u"Логотип"_s, RegType::Binary,
        QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHw"
                               "AFBQIAX8jx0gAAAABJRU5ErkJggg=="));
    value(u"Подписи"_s, RegType::Table, Signatures(), u"Подписи документов"_s);
    const Ref<IRegistryEntry> program =
        value(u"ПередПечатью"_s, RegType::Program,
              ToWin1251(u"// Вызывается перед печатью документа\r\nПередПечатью;\r\nпеременные\r\n"
                        u"  Копии: целое;\r\n\r\nначало\r\n  Копии := 2;\r\nконец.\r\n"_s),
              u"Обработчик перед печатью"_s);
    program->Param(u"Export"_s)
        ->SetAsString(ComputerName() + u"\\"_s + UserName() + u"\\"_s + DateTimeToStr(Now()));
    value(u"Шаблон"_s, RegType::FileName, ToWin1251(u"Шаблоны\\Печать\\Счет.sts"_s));
    value(u"Раскладка"_s, RegType::Layout, ToWin1251(u"Колонки=3"_s));
}

/// The report configuration: records keyed by code × 100, a sub-report adding its sub-code.
void SeedReports(THostData& data) {
    if (data.Stream(PathStream::Reports))
        return;
    TStaticSet table;
    AddReportConfigFields(table);
    table.Open();
    const Variant none;
    const TRows rows = {
        {12000000, u"Баланс"_s, u"Период,Организация"_s, u"Баланс.xlc"_s, u"РасчетБаланса"_s,
         0x10001 | 2, u"Баланс учреждения\r\nФорма 0503130"_s, u"1"_s, 0},
        {12000001, u"Баланс: актив"_s, u"Период"_s, u"Баланс.xlc"_s, u"РасчетБаланса"_s, 0x10001,
         none, u"1"_s, 0},
        {12000002, u"Баланс: пассив"_s, u"Период"_s, u"Баланс.xlc"_s, u"РасчетБаланса"_s, 1, none,
         none, 0},
        {12001000, u"Оборотная ведомость"_s, u"Период,Счет"_s, u"Оборотная ведомость.xlc"_s,
         u"Обороты"_s, 0x10001, none, none, 1},
        {12401000, u"Счет"_s, u"Счет"_s, u"Счета\\Счет.xlc"_s, u"Обороты"_s, 1 | 16, none, none, 2},
        {12401001, u"Счет: расшифровка"_s, u"Счет"_s, u"Счета\\Счет.xlc"_s, u"Обороты"_s, 1 | 16,
         none, none, 2},
        {12500000, u"Сводный баланс"_s, none, u"12000000,12001000"_s, none, 1, none, none, 0},
        {13000000, u"Смета"_s, u"Год"_s, u"Смета.sts"_s, u"РасчетСметы"_s, 1, none, u"2"_s, 0},
        {13100000, u"Исполнение сметы"_s, u"Год,Квартал"_s, u"Исполнение сметы.cld"_s,
         u"РасчетСметы"_s, 0x10001, none, none, 0},
        {14000000, u"Контроль платежей"_s, u"Счет"_s, u"Контроль платежей.xlm"_s, none, 1 | 4 | 64,
         none, none, 3},
        {14100000, u"Реестр платежных поручений"_s, u"Период,Счет"_s, u"Реестр платежей.clx"_s,
         u"Платежи"_s, 1, none, none, 0},
        {15000003, u"Расшифровка без основы"_s, u"Период"_s, u"Расшифровка.xlc"_s, none, 1, none,
         none, 0},
        {345500, u"Справка о доходах"_s, u"Период"_s, u"Справка.xlc"_s, none, 1, none, none, 0},
        {345600, u"Ведомость"_s, u"Период,Подразделение"_s, u"Ведомость.xlc"_s, u"Ведомость"_s,
         0x10001, u"Ведомость по подразделениям"_s, none, 0},
        {345601, u"Ведомость: отдел"_s, u"Подразделение"_s, u"Ведомость.xlc"_s, u"Ведомость"_s,
         0x10001, none, none, 0},
        {345602, u"Ведомость: сводная"_s, u"Период,Счет"_s, u"Ведомость.xlc"_s, u"Ведомость"_s, 1,
         none, none, 0},
        {346000, u"Расчет премии"_s, u"Период"_s, u"Премии.xlc"_s, u"Премии"_s, 1 | 0x8000, none,
         none, 0},
        {347000, u"Табель"_s, u"Период,Подразделение"_s, u"Табель.xlc"_s, none, 1, none, none, 0},
        {348000, u"Отпуска"_s, u"Год"_s, u"Отпуска.xlc"_s, none, 0, none, none, 0},
        {349000, u"Штатное расписание"_s, u"Год"_s, u"Штат.sts"_s, none, 1, none, none, 0},
    };
    for (const auto& row : rows)
        table.AppendRecord(row);
    table.SetIndexFieldNames(u"CLS"_s);
    TStream stream;
    PackMappedData(table, stream);
    data.SetStream(PathStream::Reports, stream.Bytes());
}

/// A registry value, written only when it is missing.
Ref<IRegistryEntry> SeedEntry(IRegistryKey& key, const QString& folder, const QString& name) {
    const Ref<IRegistryEntry> entry = key.OpenNode(folder)->Entry(name);
    return entry->Exists() ? nullptr : entry;
}

/// A script with the version and the checksum that the script tools keep beside it. The
/// checksum is of `summed` when given: a text changed after it was summed.
void SeedScript(IRegistryKey& key, const QString& folder, const QString& name,
                const QString& source, const QString& version, int type = RegType::Program,
                const QString& summed = {}) {
    const Ref<IRegistryEntry> entry = SeedEntry(key, folder, name);
    if (!entry)
        return;
    entry->SetData(ToWin1251(source), type);
    entry->Param(u"version"_s)->SetAsString(version);
    const QString checksum = QString::number(Crc32(ToWin1251(summed.isEmpty() ? source : summed)));
    entry->Param(u"crc32"_s)->SetAsString(checksum);
}

/// The report scripts of the three folders, the libraries they include, and a script of checks
/// that several of them include. The two libraries include each other.
void SeedReportScripts(IRegistryKey& key) {
    const QString resources = u"%root%\\Ресурсы\\"_s;
    SeedScript(key, resources + u"Библиотеки"_s, u"Учет.lib"_s,
               u"// Общие функции учета\r\n"
               u"включить \"\\Библиотеки\\Даты.lib\";\r\n\r\n"
               u"функция НачалоПериода(Год: целое): целое;\r\n"
               u"начало\r\n  результат := Год * 10000 + 101;\r\nконец;\r\n"_s,
               u"3.0"_s);
    SeedScript(key, resources + u"Библиотеки"_s, u"Даты.lib"_s,
               u"// Календарь\r\n"
               u"включить \"\\Библиотеки\\Учет.lib\";\r\n\r\n"
               u"константы\r\n  МесяцевВГоду = 12;\r\n"_s,
               u"1.4"_s);
    SeedScript(key, resources + u"Скрипты"_s, u"РасчетБаланса"_s,
               u"// Данные баланса\r\n"
               u"включить \"\\Библиотеки\\Учет.lib\";\r\n"
               u"включить \"\\Макросы\\Общие\\Проверки\";\r\n"
               u"начало\r\n  результат := НачалоПериода(2024);\r\nконец."_s,
               u"1.2"_s);
    SeedScript(key, resources + u"Скрипты"_s, u"Обороты"_s,
               u"// Обороты по счетам\r\n"
               u"включить \"\\Библиотеки\\Учет.lib\";\r\n"
               u"начало\r\n  результат := НачалоПериода(2024) + МесяцевВГоду;\r\nконец."_s,
               u"1.0"_s);
    // Changed after the script tools took its checksum.
    SeedScript(key, resources + u"Скрипты"_s, u"РасчетСметы"_s,
               u"// Смета на год\r\nначало\r\n  результат := 2025;\r\nконец."_s, u"1.1"_s,
               RegType::Program, u"// Смета на год\r\nначало\r\n  результат := 2024;\r\nконец."_s);
    SeedScript(key, resources + u"Скрипты"_s, u"Ведомость"_s,
               u"// Ведомость по подразделениям\r\nначало\r\nконец."_s, u"0.9"_s, RegType::String);
    SeedScript(key, resources + u"Скрипты"_s, u"Премии"_s,
               u"// Премии за период\r\n"
               u"включить \"\\Библиотеки\\Учет.lib\";\r\n"
               u"начало\r\n  результат := НачалоПериода(2024);\r\nконец."_s,
               u"1.3"_s);
    SeedScript(key, resources + u"Скрипты"_s, u"Платежи"_s,
               u"// Реестр платежных поручений\r\nначало\r\nконец."_s, u"1.0"_s, RegType::String);
    SeedScript(key, resources + u"Алгоритмы"_s, u"Остатки"_s,
               u"// Остатки на начало периода\r\n"
               u"включить \"\\Библиотеки\\Учет.lib\";\r\n"
               u"начало\r\n  результат := НачалоПериода(2024);\r\nконец."_s,
               u"2.0"_s);
    SeedScript(key, resources + u"Алгоритмы"_s, u"Амортизация"_s,
               u"// Линейная амортизация\r\nначало\r\nконец."_s, u"1.0"_s, RegType::String);
    SeedScript(key, resources + u"Макросы\\Общие"_s, u"Проверки"_s,
               u"// Проверки перед расчетом\r\n"
               u"включить \"\\Библиотеки\\Даты.lib\";\r\n\r\n"
               u"константы\r\n  НужнаПроверка = 1;\r\n"_s,
               u"1.0"_s);
    for (const QString& name : {u"ПередРасчетом"_s, u"ПослеРасчета"_s})
        SeedScript(key, resources + u"События"_s, name,
                   u"// Событие расчета\r\n"
                   u"включить \"\\Макросы\\Общие\\Проверки\";\r\n"
                   u"начало\r\n  результат := НужнаПроверка;\r\nконец."_s,
                   u"1.0"_s);
}

/// What the report administrator's tools find in the registry: the report scripts, the code
/// formats and the script of dynamic settings.
void SeedReportRegistry(IRegistryKey& key) {
    const QString resources = u"%root%\\Ресурсы\\"_s;
    SeedReportScripts(key);
    SeedScript(key, resources + u"Макросы\\Отчеты"_s, u"ДинамическиеНастройки"_s,
               u"ДинамическиеНастройки(Отчет: целое; Значение: строка; Шаблон: строка);\r\n"
               u"начало\r\n"
               u"  если Отчет < 0 тогда\r\n"
               u"    Project.SetDynamic(-Отчет, Значение, '')\r\n"
               u"  иначе\r\n"
               u"    Project.SetDynamic(Отчет, Значение, 'Шаблон=' + Шаблон)\r\n"
               u"конец."_s,
               u"1.0"_s);
    if (const Ref<IRegistryEntry> formats =
            SeedEntry(key, u"%root%\\Объекты\\Настройки"_s, u"СписокФорматов"_s)) {
        TStaticSet table;
        table.AddField(u"ID"_s, TFieldType::Integer);
        table.AddField(u"Name"_s, TFieldType::String, 255);
        table.AddField(u"NameForUser"_s, TFieldType::String, 255);
        table.Open();
        table.AppendRecord({1, u"Счета"_s, u"Формат счетов"_s});
        table.AppendRecord({2, u"Подразделения"_s, u"Формат подразделений"_s});
        table.AppendRecord({3, u"Статьи"_s, u"Формат статей"_s});
        TStream stream;
        PackMappedData(table, stream);
        formats->SetData(stream.Bytes(), RegType::Table);
    }
}

} // namespace

void SeedReportTools(THostData& data, IRegistry* registry) {
    if (data.ReadOnly())
        return;
    if (SeedDone(data, ReportToolsSeeded))
        return;
    InTransaction(data.Database(), [&] {
        SeedString(data, PathCode::AlgorithmLimits,
                   u"[Обороты]\r\nПериод\r\nСчет\r\nSUBACCOUNT\r\nCORR_ACCOUNT\r\n"
                   u"[Остатки]\r\nСчет\r\nCURRENCY\r\nDATE_END\r\n"
                   u"[РасчетБаланса]\r\nПериод\r\nОрганизация\r\nПодразделение\r\nBRANCH\r\n"
                   u"DATE_BEGIN\r\nDATE_END\r\n"
                   u"[РасчетСметы]\r\nГод\r\nКвартал\r\nMONTH"_s);
        SeedString(data, PathCode::UserRights, u"Иванов=0,Петров=1,\"Анна Сидорова=2\""_s);
        SeedReportParams(data.Database());
    });
    if (registry)
        InTransaction(*registry, [&] { SeedReportRegistry(*registry->Key()); });
}

bool ExampleFileWanted(const QString& path, TExampleFiles which) {
    const QFileInfo file(path);
    if (!file.exists())
        return which == TExampleFiles::MissingOrEmpty;
    return file.isFile() && file.size() == 0;
}

void SeedExampleFiles(THostData& data) {
    if (data.ReadOnly())
        return;
    const bool written = data.String(ExampleFilesWritten).has_value();
    const TExampleFiles which = written ? TExampleFiles::Empty : TExampleFiles::MissingOrEmpty;
    SeedWorkplaceTemplateFiles(data, which);
    if (const std::optional<QString> root = data.String(PathCode::TemplateRoot))
        SeedReportTemplates(*root, which);
    if (!written)
        data.SetString(ExampleFilesWritten, u"1"_s);
}

void SeedRegistry(IRegistry& registry) {
    const QString print = u"%root%\\Настройки\\Печать"_s;
    const Ref<IRegistryNode> folder = registry.Key()->OpenNode(print);
    if (folder->Exists())
        return;
    InTransaction(registry, [&] {
        SeedPrintSettings(*folder);
        for (const auto& [user, copies] : {std::pair{u"ivanov"_s, 1}, std::pair{u"petrova"_s, 3}}) {
            registry.Key(user)->OpenNode(print)->Entry(u"КоличествоКопий"_s)->SetAsInteger(copies);
        }
    });
}

void SeedHost(THostData& data, IRegistry* registry) {
    if (data.ReadOnly())
        return;
    InTransaction(data.Database(), [&] {
        SeedConfiguration(data);
        SeedStrings(data);
        SeedReports(data);
        SeedWorkplaceAdmin(data);
        SeedString(data, PathCode::DynamicSettings, u"1"_s);
        SeedDocumentTypes(data.Database());
    });
    if (!registry)
        return;
    if (SeedDone(data, HostRegistrySeeded))
        return;
    InTransaction(*registry, [&] {
        SeedRegionFormats(*registry->Key());
        SeedWorkplaceScripts(data, *registry->Key());
    });
}

void RecordSeedDone(THostData& data) {
    if (data.ReadOnly())
        return;
    InTransaction(data.Database(), [&] {
        for (const int mark : {ReportToolsSeeded, HostRegistrySeeded}) {
            if (!SeedDone(data, mark))
                data.SetString(mark, u"1"_s);
        }
    });
}

} // namespace tessara::host
