#pragma once

#include "platform/data/ChangeLog.h"
#include "platform/data/DataSource.h"
#include "platform/data/HostFields.h"
#include "platform/data/RecordTools.h"
#include "platform/data/SqlExchange.h"

#include <set>

namespace tessara {

/// The data set behind every editable list: TDataSet with ranges, a master, cached updates and
/// SQL. RecordTools.h and PackedTable.h copy, group and stream it.
class TStaticSet : public TDataSet {
public:
    explicit TStaticSet(QObject* owner = nullptr);

    /// Closes and opens.
    void Reopen();
    /// Drops the records, the order, the filter and the range.
    void Reset();

    /// The fields that tell records apart; kept for those who store and merge tables.
    QString KeyFieldNames;
    /// A parameter as text; empty when there is none.
    QString GetParam(const QString& name) const;
    void SetParam(const QString& name, const QString& value) { Params().NeedParam(name, value); }

    /// Integer fields that a new record gets NextNumber in.
    const QString& NumberFields() const { return m_numberFields; }
    void SetNumberFields(const QString& names);
    /// One more than the greatest value that those fields have had.
    int NextNumber();
    /// Takes the place of NextNumber.
    std::function<int()> OnNextNumber;

    // Keys and ranges. The values are those of the first fields of the index. A range outlives a
    // change of the index, and ends when the data set is closed.

    bool FindKey(const std::vector<Variant>& values);
    /// The row that FindKey would go to, or -1.
    int FindKeyIndex(const std::vector<Variant>& values) const;
    /// As Locate, but from the record after the current one; with `wrap`, then from the first.
    bool LocateNext(const QString& keyFields, const Variant& keyValues, TLocateOptions options = {},
                    bool wrap = false);

    void SetRange(const std::vector<Variant>& low, const std::vector<Variant>& high);
    /// Shows only the records with these values.
    void SetScope(const std::vector<Variant>& values) { SetRange(values, values); }
    void CancelRange();
    bool IsRanged() const { return !View().Settings().rangeFieldNames.isEmpty(); }
    /// After each of the first two, the index fields take the values of that end of the range.
    void SetRangeStart() { EditRangeEnd(m_pendingLow); }
    void SetRangeEnd() { EditRangeEnd(m_pendingHigh); }
    void ApplyRange();

    /// Saves the order, the filter, the range and the current record, for PopView to bring back.
    void PushView();
    void PopView();
    /// Shows all records in the order of entry.
    void ResetView();

    // Master and detail. Only the records that belong to the master's current record are shown,
    // and a new record is made to belong to it.

    TDataSource* MasterSource() const { return m_master.DataSource(); }
    void SetMasterSource(TDataSource* source);
    const QString& MasterFields() const { return m_masterFields; }
    /// They are matched with the first fields of the index that is set by now or by the time of
    /// opening; without an index, with the fields of the same names.
    void SetMasterFields(const QString& names);

    // Cached updates

    bool CachedUpdates() const { return m_cachedUpdates; }
    /// Switching them off commits them.
    void SetCachedUpdates(bool cached);
    TUpdateRecordTypes UpdateRecordTypes() const { return m_recordTypes; }
    void SetUpdateRecordTypes(TUpdateRecordTypes types);
    TUpdateStatus UpdateStatus() const override { return m_log.Status(Buffer().Record()); }
    void SetUpdateStatus(TUpdateStatus status);
    bool UpdatesPending() const { return !m_log.IsEmpty(); }
    /// The changed records of one status; Unmodified counts them all.
    int ChangeCount(TUpdateStatus status = TUpdateStatus::Unmodified) const;
    /// Visits the changed records, shown or not, as ForEachRecord does.
    void ForEachChange(const std::function<void()>& visit) const;
    /// The changed records, with their present or their earlier values, in a data set that this
    /// one owns and fills anew at each call.
    TDataSet& DeltaSet(bool oldValues);
    /// Sends the changes to the database, if there is one: all or none. Answers their number. They
    /// stay pending until CommitUpdates.
    int ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    void RevertRecord();
    Event<int /*done*/, int /*total*/> OnApplyProgress;

    // The database. Without cached updates each post and deletion is sent at once.

    TSqlExchange& Sql() { return m_sql; }
    TSafeStringList& SQLScript() { return m_sql.Script; }
    TQueryManager* QueryManager() const { return m_sql.QueryManager(); }
    void SetQueryManager(TQueryManager* manager) { m_sql.SetQueryManager(manager); }
    /// Reads the current record anew, and with `marked` also those that RefreshMark has noted.
    void RefreshRecord(bool marked = false);
    /// Notes or forgets the current record; answers how many are noted.
    int RefreshMark(bool mark);
    void ClearRefreshList() { m_refreshList.clear(); }

    /// Kept for scripts; values are never pasted into SQL, so there is nothing that they change.
    int MacroOptions = 0;

protected:
    void InternalOpen() override;
    void RowsCleared() override;
    void InitRecord() override;
    void Storing(TRow row, bool isNew) override;
    void Loaded(TRow row, TUpdateStatus status) override;
    bool Deleting(TRow row) override;
    bool IsShown(TRow row) const override;
    TRow OriginalRow(TRow row) const override { return m_log.OriginalRow(row); }

private:
    void NoteNumbers();
    std::vector<TField*> KeyFields(size_t count) const;
    void LimitTo(const QString& fieldNames, const std::vector<Variant>& low,
                 const std::vector<Variant>& high);
    void EditRangeEnd(std::vector<Variant>& end);
    void TakeRangeEnd();
    const TDataSet* ActiveMaster() const;
    void ChooseDetailFields();
    void FollowMaster();
    void Revert(TRow row);
    void Reread(TRow row);
    void Rebuild(TDataChanges changes);

    TChangeLog m_log{Relation()};
    TSqlExchange m_sql{*this};
    TDataLink m_master;
    QString m_masterFields;
    QString m_detailFields;
    QString m_numberFields;
    std::optional<int> m_lastNumber;
    std::vector<Variant> m_pendingLow;
    std::vector<Variant> m_pendingHigh;
    std::vector<Variant>* m_editedRangeEnd = nullptr;
    std::vector<std::pair<TViewSettings, TBookmark>> m_savedViews;
    std::set<TRow> m_refreshList;
    std::unique_ptr<TDataSet> m_delta;
    TUpdateRecordTypes m_recordTypes = rtUnmodified | rtModified | rtInserted;
    bool m_cachedUpdates = false;
};

/// Shows every record of a detail table for as long as it lives, and then has it follow its
/// master again, also when an error ends its life.
class TMasterDetached {
public:
    explicit TMasterDetached(TStaticSet& set) : m_set(set), m_master(set.MasterSource()) {
        if (m_master)
            m_set.SetMasterSource(nullptr);
    }
    ~TMasterDetached() {
        if (m_master) {
            m_set.SetMasterSource(m_master);
            m_set.SetMasterFields(m_set.MasterFields());
        }
    }
    Q_DISABLE_COPY_MOVE(TMasterDetached)

private:
    TStaticSet& m_set;
    TDataSource* m_master;
};

} // namespace tessara
