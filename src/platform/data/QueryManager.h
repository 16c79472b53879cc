#pragma once

#include "platform/api/HostQueryManager.h"
#include "platform/data/DataSet.h"

namespace tessara {

/// Runs SQL on an SQLite file. Values are bound to the "?" of a text, never pasted into it.
class TQueryManager : public QObject {
public:
    explicit TQueryManager(QObject* owner = nullptr) : QObject(owner) {}
    ~TQueryManager() override { Disconnect(); }

    /// Creates the file when it is missing, unless `readOnly`.
    void Connect(const QString& fileName, bool readOnly = false);
    /// An open transaction is rolled back.
    void Disconnect();
    virtual bool Connected() const { return !m_connection.isEmpty(); }
    bool ReadOnly() const { return m_readOnly; }

    /// The rows as an open data set.
    virtual std::unique_ptr<TDataSet> Select(const QString& sql,
                                             const std::vector<Variant>& values = {});
    /// Answers the number of rows that the statement changed.
    virtual int Execute(const QString& sql, const std::vector<Variant>& values = {});
    /// Runs statements separated by ";": all of them or none.
    void ExecuteScript(const QString& text);
    /// The names of the database's tables, read anew into a data set that the manager owns.
    TDataSet& Tables();

    /// These answer false when a transaction is already open, or none is.
    virtual bool StartTransaction();
    virtual bool Commit() { return EndTransaction(u"COMMIT"_s); }
    virtual bool RollBack() { return EndTransaction(u"ROLLBACK"_s); }
    bool InTransaction() const { return m_inTransaction; }
    /// Runs `work` in the open transaction, or else in one of its own.
    void Transact(const std::function<void()>& work);

    /// Values for the names that a data set's own parameters and fields do not supply.
    TParams& Params() { return m_params; }
    /// The manager as the host's interface, which raises once the manager is gone.
    virtual Ref<IQueryManager> Interface();

    /// Writes the text of each statement, without its values, to the application log.
    bool Logging = false;

protected:
    void SetInTransaction(bool open) { m_inTransaction = open; }

private:
    bool EndTransaction(const QString& statement);

    QString m_connection;
    TParams m_params;
    TDataSet m_tables;
    bool m_readOnly = false;
    bool m_inTransaction = false;
};

} // namespace tessara
