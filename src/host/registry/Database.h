#pragma once

#include "platform/core/uUnderObjects.h"

#include <QVariant>

#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace tessara::host {

/// A column holds an integer as qlonglong, a real number, a text, a blob, or for NULL a null
/// QString.
using TSqlRow = QVariantList;

/// The current row of a statement.
class TSqlCursor {
public:
    explicit TSqlCursor(sqlite3_stmt* statement) : m_statement(statement) {}
    int Int(int column) const;
    QString Text(int column) const;
    /// As Query answers it.
    QVariant Value(int column) const;
    int Width() const;

private:
    sqlite3_stmt* m_statement;
};

/// One connection to an SQLite file, which other processes may use at the same time. Every
/// failure raises with the file's name.
class TDatabase : public TSafeObject {
public:
    /// Creates the file when it is missing.
    explicit TDatabase(QString path);
    ~TDatabase() override;

    const QString& Path() const { return m_path; }

    /// Runs a statement with its "?" bound to `values`, and answers all its rows. A null string
    /// or byte array is bound as NULL.
    std::vector<TSqlRow> Query(const QString& sql, const QVariantList& values = {});
    /// Hands each row to `visit` as it comes, for reading many rows of known types.
    void ForEachRow(const QString& sql, const QVariantList& values,
                    const std::function<void(const TSqlCursor&)>& visit);
    /// The first value of the first row; 0 when there is none.
    int QueryInt(const QString& sql, const QVariantList& values = {});

    /// Transactions nest. A reading one takes no write lock: its answers come from one state of
    /// the file, which no other connection changes until it ends; writing inside it takes the lock.
    void StartTransaction(bool reading = false);
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_depth > 0; }
    /// The identifier of the row that the last INSERT of this connection made.
    int LastInsertId() const;
    /// Grows with each rollback, after which identifiers may be given out a second time.
    int Rollbacks() const { return m_rollbacks; }

    /// The moment of a write: the start of the transaction it belongs to, else now.
    double Moment() const;

    /// The identifiers and stored names of items that this connection found or made, by parent,
    /// kind and folded name, so that a transaction does not look a path up step by step again;
    /// an identifier of 0 records that there is no such item. Only a transaction uses them: no
    /// other connection writes while it lasts, and each one starts by forgetting them when
    /// another connection has committed since. They are also forgotten on a rollback and by the
    /// caller when it renames or deletes. Nothing when the item is not known.
    struct TKnown {
        int Id = 0;
        QString Name;
    };
    const TKnown* KnownId(int parent, int kind, const QString& folded) const;
    void RememberId(int parent, int kind, const QString& folded, int id, const QString& name);
    /// An item that this connection has just made holds only what it makes below it since.
    void RememberNew(int id) { m_new.insert(id); }
    void ForgetIds();
    /// Grows each time the known identifiers are forgotten. Outside a transaction it first looks
    /// whether another connection has committed.
    int Generation();
    /// Grows with every write of this connection, so that what was read of an item is known to
    /// be current while neither this nor the generation changed.
    int Changes() const { return m_changes; }
    void NoteChange() { ++m_changes; }

    /// The type and bytes of an item.
    struct TContent {
        int Type = 0;
        QByteArray Data;
    };
    /// What a transaction read ahead: the contents of items and the names of the children of a
    /// kind of some items, in the order of their making. They count while this connection
    /// writes nothing and forgets no identifiers; each read ahead replaces the last.
    void ForgetReadAhead();
    void RememberContent(int id, TContent content);
    void RememberChildren(int parent, int kind, QStringList names);
    const TContent* KnownContent(int id) const;
    const QStringList* KnownChildren(int parent, int kind) const;

    /// How many statements all connections of the process have run.
    static qint64 Statements();

private:
    sqlite3_stmt* Prepared(const QString& sql);
    /// Texts are bound as they stand in `kept`, which must outlive the run of the statement.
    void Bind(sqlite3_stmt* statement, int column, const QVariant& value,
              std::vector<QByteArray>& kept);
    /// Runs a statement whose result does not matter.
    void Execute(const char* sql);
    void LeaveTransaction();
    [[noreturn]] void Fail() const;

    QString m_path;
    sqlite3* m_connection = nullptr;
    /// Forgets the known identifiers when another connection has committed since the last look.
    void CheckDataVersion();

    std::map<QString, sqlite3_stmt*> m_statements;
    /// The last text bound and its UTF-8: the same user's name goes with every write.
    QString m_boundText;
    QByteArray m_boundUtf8;
    int m_depth = 0;
    int m_rollbacks = 0;
    struct TKey {
        int Parent;
        int Kind;
        QString Folded;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        size_t operator()(const TKey& key) const {
            return qHash(key.Folded, size_t(key.Parent) * 16 + size_t(key.Kind));
        }
    };
    std::unordered_map<TKey, TKnown, THash> m_ids;
    std::unordered_set<int> m_new;
    std::unordered_map<int, TContent> m_contents;
    std::map<std::pair<int, int>, QStringList> m_children;
    std::pair<int, int> m_readAheadStamp;
    bool ReadAheadCounts() const;
    int m_changes = 0;
    double m_moment = 0;
    int m_generation = 1;
    int m_dataVersion = 0;
};

} // namespace tessara::host
