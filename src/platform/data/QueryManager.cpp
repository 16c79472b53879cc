#include "platform/data/QueryManager.h"

#include "platform/core/Convert.h"
#include "platform/core/Log.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RecordTools.h"
#include "platform/data/SqlScript.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tessara {

namespace {

using TSqlRows = std::vector<std::vector<Variant>>;

QVariant ToSqlValue(const Variant& value) {
    if (!value.HasValue())
        return {};
    if (value.Type() == VarType::Boolean)
        return int(value.ToBool());
    if (value.Type() == VarType::Date) {
        const QDateTime moment = FromDayNumber(value.ToDate());
        const bool isMidnight = moment.time() == QTime(0, 0);
        return moment.toString(isMidnight ? u"yyyy-MM-dd" : u"yyyy-MM-dd HH:mm:ss");
    }
    if (value.IsNumber())
        return value.IsInteger() ? QVariant(value.ToInt64()) : QVariant(value.ToDouble());
    // A null QString would be bound as NULL.
    return value.IsBytes() ? QVariant(value.ToBytes()) : QVariant(u""_s + value.ToString());
}

Variant FromSqlValue(const QVariant& value) {
    if (value.isNull())
        return Variant::Null();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return value.toString();
    }
}

/// A column of SQLite may hold values of any type, so the field must suit all that were read.
TFieldType FieldTypeFor(const QSqlField& declared, const TSqlRows& rows, int column) {
    const auto holds = [&](VarType type) {
        return std::ranges::any_of(rows,
                                   [&](const auto& row) { return row[column].Type() == type; });
    };
    const int declaredType = declared.metaType().id();
    if (holds(VarType::Bytes) || declaredType == QMetaType::QByteArray)
        return TFieldType::Blob;
    if (holds(VarType::String))
        return TFieldType::String;
    if (holds(VarType::Double) || declaredType == QMetaType::Double)
        return TFieldType::Float;
    if (holds(VarType::Int64))
        return TFieldType::Largeint;
    const bool isInteger = declaredType == QMetaType::Int || declaredType == QMetaType::LongLong;
    return holds(VarType::Integer) || isInteger ? TFieldType::Integer : TFieldType::String;
}

void CheckQuery(const QSqlQuery& query) {
    if (query.lastError().isValid())
        throw EDatabaseError(u"Ошибка выполнения запроса: %1"_s.arg(query.lastError().text()));
}

QSqlQuery Run(const QString& connection, bool logging, const QString& sql,
              const std::vector<Variant>& values) {
    if (connection.isEmpty())
        throw EDatabaseError(u"Нет соединения с базой данных"_s);
    if (logging)
        AppLog().Message(sql);
    QSqlQuery query(QSqlDatabase::database(connection));
    query.setForwardOnly(true);
    if (query.prepare(sql)) {
        for (const Variant& value : values)
            query.addBindValue(ToSqlValue(value));
        query.exec();
    }
    CheckQuery(query);
    return query;
}

TSqlRows FetchRows(QSqlQuery& query) {
    TSqlRows rows;
    const int columns = query.record().count();
    while (query.next()) {
        std::vector<Variant>& row = rows.emplace_back();
        for (int column = 0; column < columns; ++column)
            row.push_back(FromSqlValue(query.value(column)));
    }
    CheckQuery(query);
    return rows;
}

void AddResultFields(TDataSet& result, const QSqlRecord& record, const TSqlRows& rows) {
    for (int column = 0; column < record.count(); ++column) {
        QString name = record.fieldName(column);
        for (int copy = 1; result.FindField(name); ++copy)
            name = u"%1_%2"_s.arg(record.fieldName(column), QString::number(copy));
        result.AddField(name, FieldTypeFor(record.field(column), rows, column)).SetSize(0);
    }
}

class TQueryManagerInterface : public TInterfacedObject<IQueryManager> {
public:
    explicit TQueryManagerInterface(TQueryManager& manager) : m_manager(&manager) {}

    Ref<IStream> Select(const QString& sql, const Variant& values) override {
        TStream stream;
        PackMappedData(*Manager().Select(sql, values.Items()), stream);
        return MakeStream(stream.Bytes());
    }
    int Execute(const QString& sql, const Variant& values) override {
        return Manager().Execute(sql, values.Items());
    }
    bool StartTransaction() override { return Manager().StartTransaction(); }
    bool Commit() override { return Manager().Commit(); }
    bool RollBack() override { return Manager().RollBack(); }

private:
    TQueryManager& Manager() const {
        if (!m_manager)
            throw EDatabaseError(u"Нет соединения с базой данных"_s);
        return static_cast<TQueryManager&>(*m_manager);
    }

    QPointer<QObject> m_manager;
};

} // namespace

void TQueryManager::Connect(const QString& fileName, bool readOnly) {
    Disconnect();
    m_connection = Guid::New().ToString();
    m_readOnly = readOnly;
    QString failure;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connection);
        database.setDatabaseName(fileName);
        database.setConnectOptions(readOnly ? u"QSQLITE_OPEN_READONLY"_s : QString());
        if (database.open())
            return;
        failure = database.lastError().text();
    }
    Disconnect();
    throw EDatabaseError(u"Не могу открыть базу данных \"%1\": %2"_s.arg(fileName, failure));
}

void TQueryManager::Disconnect() {
    if (!m_connection.isEmpty())
        QSqlDatabase::removeDatabase(std::exchange(m_connection, {}));
    m_inTransaction = false;
}

std::unique_ptr<TDataSet> TQueryManager::Select(const QString& sql,
                                                const std::vector<Variant>& values) {
    QSqlQuery query = Run(m_connection, Logging, sql, values);
    const QSqlRecord record = query.record();
    const TSqlRows rows = FetchRows(query);
    auto result = std::make_unique<TDataSet>();
    AddResultFields(*result, record, rows);
    result->Open();
    LoadValues(*result, rows);
    return result;
}

int TQueryManager::Execute(const QString& sql, const std::vector<Variant>& values) {
    return Run(m_connection, Logging, sql, values).numRowsAffected();
}

void TQueryManager::ExecuteScript(const QString& text) {
    Transact([&] {
        for (const QString& statement : SplitSqlStatements(text))
            Execute(statement);
    });
}

TDataSet& TQueryManager::Tables() {
    AssignData(
        m_tables,
        *Select(u"SELECT name AS Name FROM sqlite_master WHERE type = 'table' ORDER BY 1"_s));
    return m_tables;
}

bool TQueryManager::StartTransaction() {
    if (m_inTransaction)
        return false;
    Execute(u"BEGIN"_s);
    return m_inTransaction = true;
}

bool TQueryManager::EndTransaction(const QString& statement) {
    if (!m_inTransaction)
        return false;
    Execute(statement);
    m_inTransaction = false;
    return true;
}

void TQueryManager::Transact(const std::function<void()>& work) {
    if (!StartTransaction())
        return work();
    try {
        work();
        Commit();
    } catch (...) {
        try {
            RollBack();
        } catch (const Exception& error) {
            // The database may have rolled back by itself; the first error is the one to report.
            AppLog().Error(error.Message());
            m_inTransaction = false;
        }
        throw;
    }
}

Ref<IQueryManager> TQueryManager::Interface() {
    return MakeRef<TQueryManagerInterface>(*this);
}

} // namespace tessara
