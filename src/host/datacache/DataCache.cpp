#include "host/datacache/DataCache.h"

#include "host/registry/Database.h"
#include "platform/com/Members.h"
#include "platform/core/Installation.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RecordTools.h"
#include "platform/data/StaticSet.h"

#include <QDate>

namespace tessara {

const TInterfaceInfo& ICacheDataWrapper::Members() {
    using I = ICacheDataWrapper;
    static const auto table = MemberTable<I>({
        Property(1, u"CacheName", &I::CacheName),
        Property(2, u"RecordCount", &I::RecordCount),
        Property(3, u"Data", &I::Data),
    });
    return table;
}

} // namespace tessara

namespace tessara::host {
namespace {

/// A small staff database: departments and posts that the staff refer to.
const char* const SampleSchema[] = {
    "CREATE TABLE \"Подразделения\" (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL)",
    "CREATE TABLE \"Должности\" (ID INTEGER PRIMARY KEY, NAME TEXT NOT NULL)",
    "CREATE TABLE \"Сотрудники\" (ID INTEGER PRIMARY KEY, FIO TEXT NOT NULL,"
    " DEPT_ID INTEGER REFERENCES \"Подразделения\"(ID),"
    " POST_ID INTEGER REFERENCES \"Должности\"(ID), SALARY REAL, HIRED DATE)",
};

const QStringList Departments{u"Бухгалтерия"_s,  u"Отдел кадров"_s,      u"Склад"_s,
                              u"Отдел продаж"_s, u"Юридический отдел"_s, u"Архив"_s};
const QStringList Posts{u"Бухгалтер"_s, u"Инженер"_s,      u"Кладовщик"_s,
                        u"Менеджер"_s,  u"Юрисконсульт"_s, u"Начальник отдела"_s};
const QStringList Surnames{u"Иванов"_s,  u"Петров"_s,  u"Сидоров"_s, u"Кузнецов"_s,
                           u"Смирнов"_s, u"Попов"_s,   u"Волков"_s,  u"Соколов"_s,
                           u"Лебедев"_s, u"Новиков"_s, u"Морозов"_s, u"Егоров"_s};
const QStringList Names{u"Андрей Петрович"_s, u"Сергей Иванович"_s, u"Олег Николаевич"_s,
                        u"Игорь Сергеевич"_s, u"Павел Андреевич"_s};

QString Quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

void Seed(TDatabase& database) {
    database.StartTransaction();
    for (const char* statement : SampleSchema)
        database.Query(QString::fromUtf8(statement));
    for (int i = 0; i < Departments.size(); ++i)
        database.Query(u"INSERT INTO \"Подразделения\" VALUES (?, ?)"_s, {i + 1, Departments[i]});
    for (int i = 0; i < Posts.size(); ++i)
        database.Query(u"INSERT INTO \"Должности\" VALUES (?, ?)"_s, {i + 1, Posts[i]});
    // Every department but the archive has staff.
    for (int i = 0; i < 40; ++i)
        database.Query(u"INSERT INTO \"Сотрудники\" VALUES (?, ?, ?, ?, ?, ?)"_s,
                       {i + 1, Surnames[i % Surnames.size()] + u' ' + Names[i % Names.size()],
                        i % 5 + 1, (i * 7) % Posts.size() + 1, 30000 + (i * 1370) % 40000,
                        QDate(2010, 1, 1).addDays(i * 97).toString(Qt::ISODate)});
    database.Commit();
}

TFieldType FieldTypeOf(const QString& declared) {
    const QString type = declared.toUpper();
    if (type.contains(u"INT"))
        return TFieldType::Integer;
    if (type.contains(u"REAL") || type.contains(u"FLOA") || type.contains(u"DOUB"))
        return TFieldType::Float;
    if (type.contains(u"DATE"))
        return TFieldType::Date;
    return TFieldType::String;
}

class TDataCacheObject : public TInterfacedObject<IDataCache> {
public:
    TDataCacheObject(Ref<TCacheManager> manager, QString name, QString table)
        : m_manager(std::move(manager)), m_name(std::move(name)), m_table(std::move(table)) {}

    QString Name() override { return m_name; }
    Ref<ICacheData> Data(const QString& filter) override {
        return MakeRef<TCacheData>(m_manager->Read(m_table, filter));
    }
    Ref<ICacheDataWrapper> Wrapper(const QString& filter) override {
        return MakeRef<TCacheDataWrapper>(m_name, Data(filter));
    }

private:
    Ref<TCacheManager> m_manager;
    QString m_name;
    QString m_table;
};

} // namespace

TCacheData::TCacheData(std::unique_ptr<TStaticSet> records) : m_records(std::move(records)) {}
TCacheData::~TCacheData() = default;

int TCacheData::FieldCount() {
    return m_records->FieldCount();
}
QString TCacheData::FieldName(int index) {
    return m_records->Fields()[index].FieldName();
}
QString TCacheData::DisplayLabel(int index) {
    return m_records->Fields()[index].DisplayLabel();
}
QString TCacheData::DisplayFormat(int index) {
    return m_records->Fields()[index].DisplayFormat();
}
QString TCacheData::EditMask(int index) {
    return m_records->Fields()[index].EditMask();
}
int TCacheData::RecordCount() {
    return m_records->RecordCount();
}

void TCacheData::Load(const Ref<IStream>&) {
    throw Exception(u"Данные кэша только для чтения"_s, HResult::AccessDenied);
}

void TCacheData::Save(const Ref<IStream>& stream, bool) {
    PackMappedData(*m_records, stream->Data());
}

qint64 TCacheData::GetSizeMax() {
    TStream stream;
    PackMappedData(*m_records, stream);
    return stream.Size();
}

TCacheManager::TCacheManager(const QString& path) {
    const QString file = path.isEmpty() ? UserDataFolder() + u"/DataCache.sqlite"_s : path;
    m_database = std::make_unique<TDatabase>(file);
    if (Tables().isEmpty())
        Seed(*m_database);
}

TCacheManager::~TCacheManager() = default;

QStringList TCacheManager::Tables() {
    QStringList tables;
    for (const TSqlRow& row : m_database->Query(
             u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
             " ORDER BY name"_s))
        tables.append(row.value(0).toString());
    return tables;
}

QString TCacheManager::TableName(const QString& name) {
    // "T[F]" is the cache of table T asked by its field F.
    const qsizetype bracket = name.indexOf(u'[');
    const QString own = bracket < 0 ? name : name.left(bracket).trimmed();
    for (const QString& table : Tables())
        if (SameText(table, own))
            return table;
    throw Exception(u"Таблица \"%1\" не найдена в кэше данных"_s.arg(name));
}

std::vector<TCacheManager::TColumn> TCacheManager::Columns(const QString& table) {
    std::vector<TColumn> columns;
    for (const TSqlRow& row : m_database->Query(u"PRAGMA table_info(%1)"_s.arg(Quoted(table))))
        columns.push_back({row.value(1).toString(), row.value(2).toString(), row.value(5).toInt()});
    return columns;
}

std::vector<TCacheManager::TReference> TCacheManager::References(const QString& table) {
    std::vector<TReference> references;
    for (const TSqlRow& row :
         m_database->Query(u"PRAGMA foreign_key_list(%1)"_s.arg(Quoted(table))))
        references.push_back({row.value(3).toString(), row.value(2).toString()});
    return references;
}

Ref<IDataCache> TCacheManager::Cache(const QString& name) {
    const QString table = TableName(name);
    return MakeRef<TDataCacheObject>(Ref<TCacheManager>(this), name, table);
}

QStringList TCacheManager::KeyFields(const QString& table) {
    std::vector<TColumn> columns = Columns(TableName(table));
    std::erase_if(columns, [](const TColumn& column) { return column.key == 0; });
    std::ranges::sort(columns, {}, &TColumn::key);
    QStringList keys;
    for (const TColumn& column : columns)
        keys.append(column.name);
    return keys;
}

QString TCacheManager::ReferencedTable(const QString& table, const QString& field) {
    for (const TReference& reference : References(TableName(table)))
        if (SameText(reference.field, field))
            return reference.table;
    return {};
}

QStringList TCacheManager::ReferencingTables(const QString& table) {
    const QString own = TableName(table);
    QStringList referencing;
    for (const QString& other : Tables()) {
        QStringList fields;
        for (const TReference& reference : References(other))
            if (SameText(reference.table, own))
                fields.append(reference.field);
        if (!fields.isEmpty())
            referencing.append(other + u'=' + fields.join(u','));
    }
    return referencing;
}

std::unique_ptr<TStaticSet> TCacheManager::Read(const QString& name, const QString& filter) {
    const QString table = TableName(name);
    const std::vector<TColumn> columns = Columns(table);
    TStaticSet all;
    QStringList selected;
    for (const TColumn& column : columns) {
        const TFieldType type = FieldTypeOf(column.type);
        all.AddField(column.name, type, type == TFieldType::String ? 255 : 0);
        selected.append(Quoted(column.name));
    }
    all.Open();
    const std::vector<TSqlRow> rows = m_database->Query(
        u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(selected.join(u", "_s), Quoted(table)));
    size_t next = 0;
    all.LoadRecords([&] {
        if (next == rows.size())
            return false;
        const TSqlRow& row = rows[next++];
        for (int i = 0; i < all.FieldCount(); ++i) {
            TField& field = all.Fields()[i];
            const QVariant& value = row.value(i);
            if (value.isNull())
                field.Clear();
            else if (field.DataType() == TFieldType::Date)
                field.SetValue(Variant::Date(
                    QDate(1899, 12, 30).daysTo(QDate::fromString(value.toString(), Qt::ISODate))));
            else if (field.DataType() == TFieldType::Integer)
                field.SetAsInteger(value.toInt());
            else if (field.DataType() == TFieldType::Float)
                field.SetAsFloat(value.toDouble());
            else
                field.SetAsString(value.toString());
        }
        return true;
    });
    // The data set's own filter expression chooses the records: no filter text reaches SQL.
    all.SetFilter(filter);
    all.SetFiltered(!filter.trimmed().isEmpty());
    auto result = std::make_unique<TStaticSet>();
    AssignData(*result, all);
    result->First();
    return result;
}

Ref<TCacheManager> CacheManager() {
    static const Ref<TCacheManager> manager = MakeRef<TCacheManager>();
    return manager;
}

} // namespace tessara::host
