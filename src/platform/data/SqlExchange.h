#pragma once

#include "platform/core/StringList.h"
#include "platform/data/QueryManager.h"
#include "platform/data/SqlScript.h"

namespace tessara {

/// What OnGetParam is told of a name that nothing else gives a value.
struct TParamQuery {
    QString name;
    TSqlSection section = TSqlSection::PumpData;
    int statement = 0;
    TUpdateStatus status = TUpdateStatus::Unmodified; ///< Of the current record.
    QString value;
    bool answered = false;
};

/// Runs the SQL script of a data set.
///
/// In the sections that work on one record `:Name` is bound to the field of that name, and
/// `:OLD_Name` to its value before its changes. Other names are sought among the parameters of the
/// data set, then among those of the query manager, and at last OnGetParam is asked.
class TSqlExchange {
public:
    explicit TSqlExchange(TDataSet& dataSet) : m_dataSet(dataSet) {}

    TQueryManager* QueryManager() const { return static_cast<TQueryManager*>(m_manager.data()); }
    void SetQueryManager(TQueryManager* manager) { m_manager = manager; }

    /// The text of a TSqlScript.
    TSafeStringList Script;
    /// Empty when the section has no such statement.
    QString GetSQL(TSqlSection section, int index) const;
    /// An index right after the last statement adds one.
    void SetSQL(TSqlSection section, int index, const QString& text);
    /// A statement for records of this status, as the database gets it.
    QString PrepareSQL(TUpdateStatus status, int index) const;

    /// Starts the name of a parameter.
    QChar MarkerChar = u':';
    /// When above 0, the number of rows that each statement for a record must change.
    int RowsToAffect = 0;

    /// May change a statement, or answer false to skip it.
    std::function<bool(TSqlSection, int index, QString& text)> OnStatement;
    Event<TParamQuery&> OnGetParam;

    /// Fills the open data set; one without fields takes those of the query.
    void Load();
    /// Runs the statements for the record that the fields answer for. Answers false when there is
    /// no query manager or no such statement.
    bool Send(TUpdateStatus status);
    /// Runs `sendAll` in a transaction, between the sections around an apply.
    void Apply(const std::function<void()>& sendAll);
    /// What the database now holds for the current record; null without a statement for that.
    std::unique_ptr<TDataSet> Reread();

private:
    using Runner = std::function<void(const QString& sql, const std::vector<Variant>& values)>;

    void Run(TSqlSection section, const Runner& run);
    void Execute(TSqlSection section, int rowsToAffect = 0);
    Variant ValueOf(const QString& name, TSqlSection section, int statement) const;

    TDataSet& m_dataSet;
    QPointer<QObject> m_manager;
};

} // namespace tessara
