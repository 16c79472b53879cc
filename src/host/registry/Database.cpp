#include "host/registry/Database.h"

#include "platform/core/Convert.h"

#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace tessara::host {
namespace {

/// SQLite's result codes that a user can do something about.
constexpr std::pair<int, QStringView> Reasons[] = {
    {5, u"файл занят другой программой"},
    {8, u"файл доступен только для чтения"},
    {10, u"ошибка чтения или записи"},
    {11, u"файл поврежден"},
    {13, u"на диске нет места"},
    {14, u"не удается открыть файл"},
    {26, u"файл не является базой данных"},
};
constexpr int PrimaryCodeMask = 0xFF;

QString ReasonOf(const QSqlError& error) {
    for (const auto& [code, reason] : Reasons) {
        if (code == (error.nativeErrorCode().toInt() & PrimaryCodeMask))
            return reason.toString();
    }
    return error.text();
}

std::atomic<qint64> StatementCount = 0;

} // namespace

qint64 TDatabase::Statements() {
    return StatementCount;
}

TDatabase::TDatabase(QString path)
    : m_path(std::move(path)), m_name{Guid::New().ToString()},
      m_connection(QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name.Text)) {
    m_connection.setDatabaseName(m_path);
    if (!m_connection.open())
        Fail(m_connection.lastError());
}

TDatabase::~TDatabase() = default;

std::vector<TSqlRow> TDatabase::Query(const QString& sql, const QVariantList& values) {
    QSqlQuery& query = Prepared(sql);
    ++StatementCount;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        Fail(query.lastError());
    std::vector<TSqlRow> rows;
    const int width = query.record().count();
    while (query.next()) {
        TSqlRow& row = rows.emplace_back();
        for (int column = 0; column < width; ++column)
            row << query.value(column);
    }
    if (query.lastError().isValid())
        Fail(query.lastError());
    query.finish();
    return rows;
}

int TDatabase::QueryInt(const QString& sql, const QVariantList& values) {
    const std::vector<TSqlRow> rows = Query(sql, values);
    return rows.empty() ? 0 : rows.front().front().toInt();
}

void TDatabase::StartTransaction(bool reading) {
    if (m_depth > 0) {
        Query(u"SAVEPOINT inner_work"_s);
    } else if (!reading) {
        Query(u"BEGIN IMMEDIATE"_s);
    } else {
        // A deferred transaction reads its state of the file from its first read on.
        Query(u"BEGIN"_s);
        try {
            QueryInt(u"SELECT count(*) FROM sqlite_master"_s);
        } catch (const Exception&) {
            QSqlQuery(m_connection).exec(u"ROLLBACK"_s);
            throw;
        }
    }
    if (m_depth == 0) {
        CheckDataVersion();
        m_moment = Now();
    }
    ++m_depth;
}

double TDatabase::Moment() const {
    return m_depth > 0 ? m_moment : Now();
}

void TDatabase::Commit() {
    LeaveTransaction();
    try {
        Query(m_depth == 0 ? u"COMMIT"_s : u"RELEASE inner_work"_s);
    } catch (const Exception&) {
        ++m_depth;
        Rollback();
        throw;
    }
}

/// After some failures SQLite has rolled back by itself, so the results are not checked.
void TDatabase::Rollback() {
    LeaveTransaction();
    ++m_rollbacks;
    ForgetIds();
    QSqlQuery query(m_connection);
    if (m_depth == 0) {
        query.exec(u"ROLLBACK"_s);
    } else {
        query.exec(u"ROLLBACK TO inner_work"_s);
        query.exec(u"RELEASE inner_work"_s);
    }
}

const TDatabase::TKnown* TDatabase::KnownId(int parent, int kind, const QString& folded) const {
    if (m_depth == 0)
        return nullptr;
    static const TKnown Missing;
    const auto known = m_ids.find({parent, kind, folded});
    if (known != m_ids.end())
        return &known->second;
    return m_new.contains(parent) ? &Missing : nullptr;
}

void TDatabase::RememberId(int parent, int kind, const QString& folded, int id,
                           const QString& name) {
    m_ids.insert_or_assign({parent, kind, folded}, TKnown{id, name});
}

void TDatabase::ForgetIds() {
    m_ids.clear();
    m_new.clear();
    ++m_generation;
}

int TDatabase::Generation() {
    if (m_depth == 0)
        CheckDataVersion();
    return m_generation;
}

void TDatabase::CheckDataVersion() {
    const int version = QueryInt(u"PRAGMA data_version"_s);
    if (version != m_dataVersion) {
        m_dataVersion = version;
        ForgetIds();
    }
}

QSqlQuery& TDatabase::Prepared(const QString& sql) {
    if (const auto known = m_statements.find(sql); known != m_statements.end())
        return known->second;
    QSqlQuery query(m_connection);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        Fail(query.lastError());
    return m_statements.emplace(sql, std::move(query)).first->second;
}

void TDatabase::LeaveTransaction() {
    if (m_depth == 0)
        throw Exception(u"Транзакция не начата"_s);
    --m_depth;
}

void TDatabase::Fail(const QSqlError& error) const {
    throw Exception(u"Ошибка реестра \"%1\": %2"_s.arg(m_path, ReasonOf(error)));
}

} // namespace tessara::host
