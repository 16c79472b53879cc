#pragma once

#include "platform/core/uUnderObjects.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <tuple>

namespace tessara::host {

using TSqlRow = QVariantList;

/// One connection to an SQLite file, which other processes may use at the same time. Every
/// failure raises with the file's name.
class TDatabase : public TSafeObject {
public:
    /// Creates the file when it is missing.
    explicit TDatabase(QString path);
    ~TDatabase() override;

    const QString& Path() const { return m_path; }

    /// Runs a statement with its "?" bound to `values`, and answers all its rows.
    std::vector<TSqlRow> Query(const QString& sql, const QVariantList& values = {});
    /// The first value of the first row; 0 when there is none.
    int QueryInt(const QString& sql, const QVariantList& values = {});

    /// Transactions nest.
    void StartTransaction();
    void Commit();
    void Rollback();
    /// Grows with each rollback, after which identifiers may be given out a second time.
    int Rollbacks() const { return m_rollbacks; }

    /// The identifiers of items that this connection found or made, by parent, kind and folded
    /// name, so that a transaction does not look a path up step by step again. Only a
    /// transaction uses them: it holds the file's write lock, and each one starts by forgetting
    /// them when another connection has committed since. They are also forgotten on a rollback
    /// and by the caller when it renames or deletes. 0 when the item is not known.
    int KnownId(int parent, int kind, const QString& folded) const;
    void RememberId(int parent, int kind, const QString& folded, int id);
    void ForgetIds();
    /// Grows each time the known identifiers are forgotten. Outside a transaction it first looks
    /// whether another connection has committed.
    int Generation();

private:
    QSqlQuery& Prepared(const QString& sql);
    void LeaveTransaction();
    [[noreturn]] void Fail(const QSqlError& error) const;

    /// Removes Qt's entry for the connection, after all that uses it is gone.
    struct TConnectionName {
        QString Text;
        ~TConnectionName() { QSqlDatabase::removeDatabase(Text); }
    };

    QString m_path;
    TConnectionName m_name;
    QSqlDatabase m_connection;
    /// Forgets the known identifiers when another connection has committed since the last look.
    void CheckDataVersion();

    std::map<QString, QSqlQuery> m_statements;
    int m_depth = 0;
    int m_rollbacks = 0;
    std::map<std::tuple<int, int, QString>, int> m_ids;
    int m_generation = 1;
    int m_dataVersion = 0;
};

} // namespace tessara::host
