#pragma once

#include "platform/data/DataNotifier.h"
#include "platform/data/DataSetEvents.h"
#include "platform/data/Fields.h"
#include "platform/data/Params.h"
#include "platform/data/RecordBuffer.h"
#include "platform/data/RecordView.h"

namespace tessara {

/// A table in memory with a cursor on it.
///
/// Fields answer for the current record, and take values between Edit, Insert or Append and Post
/// or Cancel. Whatever moves the cursor posts first. Closing drops the records and keeps the
/// fields. Field lists are names separated by ";".
class TDataSet : public QObject, public TDataSetEvents {
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // Fields. They may come and go while the data set is open; the records stay.

    const TFields& Fields() const { return m_fields; }
    int FieldCount() const { return m_fields.Count(); }
    /// Letter case is ignored. Null when there is no such field.
    TField* FindField(const QString& name) const { return m_fields.Find(name); }
    /// Raises when there is no such field.
    TField& FieldByName(const QString& name) const { return m_fields.ByName(name); }
    TField& operator[](const QString& name) const { return m_fields.ByName(name); }

    /// Adds a field that the data set owns; `delete` on a field removes it. Size 0 is the default.
    template <class FieldClass>
    FieldClass& AddField(const QString& name, int size = 0) {
        return static_cast<FieldClass&>(AddField(std::make_unique<FieldClass>(), name, size));
    }
    TField& AddField(std::unique_ptr<TField> field, const QString& name, int size = 0);
    TField& AddField(const QString& name, TFieldType type, int size = 0);
    /// Closes the data set and destroys its fields.
    void DestroyFields();

    /// They travel with the packed table, and fill the names in SQL statements.
    TParams& Params() { return m_params; }
    const TParams& Params() const { return m_params; }

    // State

    TDataSetState State() const { return m_state; }
    bool Active() const { return m_state != TDataSetState::Inactive; }
    bool IsEditing() const {
        return m_state == TDataSetState::Edit || m_state == TDataSetState::Insert;
    }
    void SetActive(bool active);
    void Open();
    void Close();
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    bool CanModify() const;

    // Cursor. Counts and positions are of the records that pass the filter and the range.

    /// A record being inserted is not counted.
    int RecordCount() const;
    bool IsEmpty() const { return RowCount() == 0; }
    bool Bof() const { return m_bof || IsEmpty(); }
    bool Eof() const { return m_eof || IsEmpty(); }
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    /// Answers the distance moved.
    int MoveBy(int distance);
    /// From 1; 0 when there is no record.
    int RecNo() const { return RowIndex() + 1; }
    /// A number out of range goes to the nearest end.
    void SetRecNo(int recNo);

    // Rows, for views: from 0, and a record being inserted has its row.

    int RowCount() const { return m_view.Visible().Count(); }
    /// -1 when there is no record.
    int RowIndex() const;
    /// NoBookmark for a row out of range.
    TBookmark BookmarkAt(int row) const;
    /// -1 for a record that is gone or not shown.
    int RowOfBookmark(TBookmark bookmark) const;

    TBookmark Bookmark() const;
    /// Every stored record in the order of the index, filtered ones included.
    const TRowList& IndexedRows() const { return m_view.Index().Rows(); }
    /// Where a record stands in IndexedRows; -1 when it is gone.
    int IndexedPosition(TBookmark bookmark) const {
        return IndexedRows().IndexOf(m_relation.RowOf(bookmark));
    }
    TBookmark IndexedBookmark(int position) const {
        return m_relation.BookmarkOf(IndexedRows().At(position));
    }
    /// Whether a stored record would be shown now: it is not deleted, lies within the range and,
    /// while the data set is filtered, passes the filter.
    bool Selects(TBookmark bookmark) const;
    bool BookmarkValid(TBookmark bookmark) const { return RowOfBookmark(bookmark) >= 0; }
    /// Raises for a bookmark that is not valid.
    void GotoBookmark(TBookmark bookmark);
    /// Answers false and stays for a bookmark that is not valid.
    bool TryGotoBookmark(TBookmark bookmark);

    // Walks. The fields answer for each record in turn, as under a TRecordPeek.

    void ForEachRecord(const std::function<void()>& visit) const;
    /// Also the records that are filtered out, out of range or marked deleted, as they are stored.
    void ForEachStoredRecord(const std::function<void()>& visit) const;
    /// The first shown record for which `matches` holds; NoBookmark when there is none.
    TBookmark FindRecord(const std::function<bool()>& matches) const;

    // Searching. Several fields take an array of values. An index that begins with them is used.

    bool Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options = {});
    /// The row that Locate would go to, or -1.
    int LocateIndex(const QString& keyFields, const Variant& keyValues,
                    TLocateOptions options = {}) const;
    /// Null when no record matches.
    Variant Lookup(const QString& keyFields, const Variant& keyValues,
                   const QString& resultFields) const;

    /// These go to a record that the filter accepts, whether or not the data set is filtered.
    bool FindFirst() { return FindAccepted(0, 1); }
    bool FindLast() { return FindAccepted(RecordCount() - 1, -1); }
    bool FindNext() { return FindAccepted(RowIndex() + 1, 1); }
    bool FindPrior() { return FindAccepted(RowIndex() - 1, -1); }

    // Editing

    /// Inserts a record when the data set is empty.
    void Edit();
    /// Before the current record.
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    /// Whether a field was set since editing began.
    bool Modified() const { return m_modified; }
    /// Posts a modified record and cancels an unmodified one.
    void CheckBrowseMode();
    /// Appends and posts a record with these values in its first fields.
    void AppendRecord(const std::vector<Variant>& values);
    /// Appends records in bulk, without the events of editing and also to a read-only data set.
    /// `fill` sets the fields of one record, or answers false when there is none left. If it
    /// raises, nothing is added.
    void LoadRecords(const std::function<bool()>& fill,
                     TUpdateStatus status = TUpdateStatus::Unmodified);
    /// Drops every record at once, and with them the cached updates.
    void Clear();
    virtual TUpdateStatus UpdateStatus() const { return TUpdateStatus::Unmodified; }

    // Order and filter

    const QString& IndexFieldNames() const { return m_view.Settings().indexFieldNames; }
    /// "Name;Date DESC". Records that rank the same stay in the order of entry.
    void SetIndexFieldNames(const QString& names);
    bool KeepSorted() const { return m_keepSorted; }
    /// Off: an edited record keeps its place until Refresh, so that a walk may renumber the keys.
    void SetKeepSorted(bool keep) { m_keepSorted = keep; }
    const QString& Filter() const { return m_view.Settings().filter.Text(); }
    /// An expression over the fields, such as "(Cls >= 1200) and (Kind = 1)".
    void SetFilter(const QString& filter);
    bool Filtered() const { return m_view.Settings().filtered; }
    /// Switching it on applies the filter anew, even when it was on.
    void SetFiltered(bool filtered);
    /// Sorts and filters anew; the current record stays current while it is shown.
    void Refresh();

    // Notifications. Calls nest; see also TUpdateScope.

    void DisableControls() { m_notifier.Hold(); }
    void EnableControls() { m_notifier.Release(); }
    bool ControlsDisabled() const { return m_notifier.IsHeld(); }
    void BeginUpdate() { DisableControls(); }
    void EndUpdate() { EnableControls(); }
    /// Silences the Before and After events of these operations.
    void DisableEvents(const std::vector<TOperation>& operations);
    void EnableEvents(const std::vector<TOperation>& operations);

protected:
    /// The data set has just been opened, and is empty.
    virtual void InternalOpen() {}
    /// All rows are gone.
    virtual void RowsCleared() {}
    /// Gives an inserted record its first values, before OnNewRecord.
    virtual void InitRecord() {}
    /// The record being edited is about to be stored in `row`; raising keeps it from that.
    virtual void Storing(TRow /*row*/, bool /*isNew*/) {}
    virtual void Loaded(TRow /*row*/, TUpdateStatus /*status*/) {}
    /// Answers false when the record is to stay stored.
    virtual bool Deleting(TRow /*row*/) { return true; }
    virtual bool IsShown(TRow /*row*/) const { return true; }
    /// Where the values are that a record had before its cached updates.
    virtual TRow OriginalRow(TRow row) const { return row; }

    TRelation& Relation() { return m_relation; }
    TRecordView& View() { return m_view; }
    const TRecordView& View() const { return m_view; }
    TRecordBuffer& Buffer() const { return m_buffer; }
    void CheckActive() const;
    void SetState(TDataSetState state);
    void FireBefore(TOperation operation, const Event<>& own = {});
    void FireAfter(TOperation operation, const Event<>& own = {});
    /// Puts the cursor right after the view has changed, and tells of the change.
    void Resync(TDataChanges changes);
    void ChangeView(const std::function<void(TViewSettings&)>& change, bool sort = false);
    /// Goes to the first record without asking to leave the current one.
    void Rewind();
    void RemoveRow(TRow row);

private:
    friend class TDataSource;
    friend class TField;
    friend class TRecordPeek;
    friend class TRecordSearch;

    void AttachField(TField& field);
    void DetachField(TField& field);
    void FieldChanged(TField& field);
    void Calculate();
    bool IsSilenced(TOperation operation) const;

    void DropRows();
    void SetPosition(int position);
    /// `target` is asked for the row after the current record has been posted.
    void Scroll(const std::function<int()>& target);
    bool FindAccepted(int from, int step);

    void CheckCanModify() const;
    void BeginInsert(bool atEnd);
    void NumberAutomatically();
    void StoreWithRetries();
    void CheckRequiredFields() const;
    void Store();
    void AbandonEdit();

    TRelation m_relation;
    TFields m_fields;
    TParams m_params;
    mutable TRecordBuffer m_buffer;
    TRecordView m_view;
    TDataNotifier m_notifier{*this};

    TDataSetState m_state = TDataSetState::Inactive;
    int m_position = -1;
    TRow m_insertBefore = NoRow; ///< NoRow appends.
    TRow m_rowBeforeInsert = NoRow;
    qint64 m_lastAutoInc = 0;
    unsigned m_silenced = 0; ///< A bit for each TOperation.
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    bool m_posting = false;
    bool m_readOnly = false;
    bool m_keepSorted = true;
};

/// Keeps the controls of a data set disabled while it lives.
class TUpdateScope {
public:
    explicit TUpdateScope(TDataSet& dataSet) : m_dataSet(dataSet) { dataSet.DisableControls(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;
    /// Passes on what the events held back raise, unless another error is already under way.
    ~TUpdateScope() noexcept(false);

private:
    TDataSet& m_dataSet;
    int m_exceptions = std::uncaught_exceptions();
};

} // namespace tessara
