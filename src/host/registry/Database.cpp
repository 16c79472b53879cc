#include "host/registry/Database.h"

#include "platform/core/Convert.h"

#include <sqlite3.h>

#include <atomic>

namespace tessara::host {
namespace {

/// SQLite's result codes that a user can do something about.
constexpr std::pair<int, QStringView> Reasons[] = {
    {SQLITE_BUSY, u"файл занят другой программой"},
    {SQLITE_READONLY, u"файл доступен только для чтения"},
    {SQLITE_IOERR, u"ошибка чтения или записи"},
    {SQLITE_CORRUPT, u"файл поврежден"},
    {SQLITE_FULL, u"на диске нет места"},
    {SQLITE_CANTOPEN, u"не удается открыть файл"},
    {SQLITE_NOTADB, u"файл не является базой данных"},
};
constexpr int PrimaryCodeMask = 0xFF;
/// How long a statement waits for another program's lock before it fails.
constexpr int BusyTimeout = 5000;

std::atomic<qint64> StatementCount = 0;

} // namespace

qint64 TDatabase::Statements() {
    return StatementCount;
}

TDatabase::TDatabase(QString path) : m_path(std::move(path)) {
    const int opened = sqlite3_open_v2(m_path.toUtf8().constData(), &m_connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        if (!m_connection)
            throw Exception(u"Ошибка реестра \"%1\": не удается открыть файл"_s.arg(m_path));
        try {
            Fail();
        } catch (...) {
            sqlite3_close_v2(m_connection);
            throw;
        }
    }
    sqlite3_busy_timeout(m_connection, BusyTimeout);
}

TDatabase::~TDatabase() {
    for (const auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close_v2(m_connection);
}

int TSqlCursor::Int(int column) const {
    return sqlite3_column_int(m_statement, column);
}

QString TSqlCursor::Text(int column) const {
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
        sqlite3_column_bytes(m_statement, column));
}

QVariant TSqlCursor::Value(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT:
        return Text(column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

int TSqlCursor::Width() const {
    return sqlite3_column_count(m_statement);
}

void TDatabase::ForEachRow(const QString& sql, const QVariantList& values,
                           const std::function<void(const TSqlCursor&)>& visit) {
    sqlite3_stmt* statement = Prepared(sql);
    ++StatementCount;
    std::vector<QByteArray> kept;
    kept.reserve(values.size());
    // Leaves the statement ready for its next run, whatever happens to this one.
    const auto reset = qScopeGuard([statement] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
    for (int i = 0; i < values.size(); ++i)
        Bind(statement, i + 1, values[i], kept);
    const TSqlCursor cursor(statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        visit(cursor);
    if (step != SQLITE_DONE)
        Fail();
}

std::vector<TSqlRow> TDatabase::Query(const QString& sql, const QVariantList& values) {
    std::vector<TSqlRow> rows;
    ForEachRow(sql, values, [&rows](const TSqlCursor& cursor) {
        TSqlRow& row = rows.emplace_back();
        const int width = cursor.Width();
        row.reserve(width);
        for (int column = 0; column < width; ++column)
            row << cursor.Value(column);
    });
    return rows;
}

void TDatabase::Bind(sqlite3_stmt* statement, int column, const QVariant& value,
                     std::vector<QByteArray>& kept) {
    int bound = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Int:
        bound = sqlite3_bind_int64(statement, column, *static_cast<const int*>(value.constData()));
        break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
        bound = sqlite3_bind_int64(statement, column, value.toLongLong());
        break;
    case QMetaType::ULongLong:
        bound = sqlite3_bind_int64(statement, column, qint64(value.toULongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bound = sqlite3_bind_double(statement, column, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        // The caller's value outlives the statement's run, which clears its bindings at the end.
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        bound = bytes->isNull() ? sqlite3_bind_null(statement, column)
                                : sqlite3_bind_blob64(statement, column, bytes->constData(),
                                                      sqlite3_uint64(bytes->size()), SQLITE_STATIC);
        break;
    }
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        bound = sqlite3_bind_null(statement, column);
        break;
    default: {
        // The file keeps UTF-8: the text is converted here, and kept until the statement ends.
        const QString text = value.typeId() == QMetaType::QString
                                 ? *static_cast<const QString*>(value.constData())
                                 : value.toString();
        if (text.isNull()) {
            bound = sqlite3_bind_null(statement, column);
            break;
        }
        // The same characters, shared and so unchanged since they were converted.
        if (!text.isSharedWith(m_boundText) || text.constData() != m_boundText.constData() ||
            text.size() != m_boundText.size()) {
            m_boundText = text;
            m_boundUtf8 = text.toUtf8();
        }
        const QByteArray& utf8 = kept.emplace_back(m_boundUtf8);
        bound =
            sqlite3_bind_text(statement, column, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        break;
    }
    }
    if (bound != SQLITE_OK)
        Fail();
}

int TDatabase::LastInsertId() const {
    return int(sqlite3_last_insert_rowid(m_connection));
}

void TDatabase::Execute(const char* sql) {
    sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr);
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
            Execute("ROLLBACK");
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
    if (m_depth == 0) {
        Execute("ROLLBACK");
    } else {
        Execute("ROLLBACK TO inner_work");
        Execute("RELEASE inner_work");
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

void TDatabase::ForgetReadAhead() {
    m_contents.clear();
    m_children.clear();
    m_readAheadStamp = {m_generation, m_changes};
}

void TDatabase::RememberContent(int id, TContent content) {
    m_contents.insert_or_assign(id, std::move(content));
}

void TDatabase::RememberChildren(int parent, int kind, QStringList names) {
    m_children.insert_or_assign({parent, kind}, std::move(names));
}

bool TDatabase::ReadAheadCounts() const {
    return m_depth > 0 && m_readAheadStamp == std::pair(m_generation, m_changes);
}

const TDatabase::TContent* TDatabase::KnownContent(int id) const {
    if (!ReadAheadCounts())
        return nullptr;
    const auto known = m_contents.find(id);
    return known == m_contents.end() ? nullptr : &known->second;
}

const QStringList* TDatabase::KnownChildren(int parent, int kind) const {
    if (!ReadAheadCounts())
        return nullptr;
    const auto known = m_children.find({parent, kind});
    return known == m_children.end() ? nullptr : &known->second;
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

sqlite3_stmt* TDatabase::Prepared(const QString& sql) {
    if (const auto known = m_statements.find(sql); known != m_statements.end())
        return known->second;
    sqlite3_stmt* statement = nullptr;
    const void* rest = nullptr;
    if (sqlite3_prepare16_v2(m_connection, sql.utf16(), int(sql.size() * sizeof(QChar)), &statement,
                             &rest) != SQLITE_OK)
        Fail();
    const auto* tail = static_cast<const QChar*>(rest);
    if (!QStringView(tail, sql.constData() + sql.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        throw Exception(u"Ошибка реестра \"%1\": несколько команд в одном запросе"_s.arg(m_path));
    }
    return m_statements.emplace(sql, statement).first->second;
}

void TDatabase::LeaveTransaction() {
    if (m_depth == 0)
        throw Exception(u"Транзакция не начата"_s);
    --m_depth;
}

void TDatabase::Fail() const {
    const int code = sqlite3_extended_errcode(m_connection) & PrimaryCodeMask;
    QString reason = QString::fromUtf8(sqlite3_errmsg(m_connection));
    for (const auto& [known, text] : Reasons) {
        if (known == code)
            reason = text.toString();
    }
    throw Exception(u"Ошибка реестра \"%1\": %2"_s.arg(m_path, reason));
}

} // namespace tessara::host
