#pragma once

#include "framework/adapters/DataSetAdapter.h"
#include "platform/data/StaticSet.h"

namespace tessara {

/// A static set for scripts: everything of a data set, and ranges, SQL, cached updates and views.
class TStaticSetAdapter : public Automates<TAbstractDataSetAdapter, IStaticSet> {
public:
    TStaticSetAdapter();
    ~TStaticSetAdapter() override;

    void Next() override { Move(1); }
    void Prior() override { Move(-1); }
    int DataSetKind() override { return 3; }
    void CopyStructure(const Ref<IAbstractDataSet>& source) override;
    void SetUpdateStatus(int status) override;
    Ref<ISQLParams> Params() override;

    void GroupData(const Ref<IUnknown>& source, const QString& text) override;
    void PumpData(const Ref<IUnknown>& source, const QString& mapping) override;
    QString KeyFieldNames() override { return Set().KeyFieldNames; }
    void SetKeyFieldNames(const QString& names) override { Set().KeyFieldNames = names; }
    QString IndexFieldNames() override { return Set().IndexFieldNames(); }
    void SetIndexFieldNames(const QString& names) override { Set().SetIndexFieldNames(names); }
    Ref<IStrings> SQLScript() override;
    void SetSQLScript(const Ref<IStrings>& lines) override;
    void SetRange(const Variant& startValues, const Variant& endValues) override;
    void SetScope(const Variant& values) override { Set().SetScope(VariantToList(values)); }
    void CancelRange() override { Set().CancelRange(); }
    bool FindKey(const Variant& values) override { return Set().FindKey(VariantToList(values)); }
    Ref<IDBOQueryManager> QueryManager() override;
    void SetQueryManager(const Ref<IUnknown>& manager) override;
    void Assign(const Ref<IUnknown>& source) override;
    void StreamMethod1(const Ref<IUnknown>& stream, bool flag) override;
    void StreamMethod2(const Ref<IUnknown>& stream, bool flag) override;
    QString GetParamText(const QString& name) override { return Set().GetParam(name); }
    void SetParamText(const QString& name, const QString& value) override;
    int BlobPageSize() override;
    void SetBlobPageSize(int size) override;
    void Clear() override;
    void Reset() override { Set().Reset(); }
    void ApplyUpdates() override { Set().ApplyUpdates(); }
    void CancelUpdates() override { Set().CancelUpdates(); }
    bool CachedUpdates() override { return Set().CachedUpdates(); }
    void SetCachedUpdates(bool cached) override { Set().SetCachedUpdates(cached); }
    bool Search(const QString& fieldNames, const Variant& values) override;
    QString SQL() override { return Set().SQLScript().Text(); }
    void SetSQL(const QString& text) override { Set().SQLScript().SetText(text); }
    void CommitUpdates() override { Set().CommitUpdates(); }
    Ref<IUnknown> Relation() override;
    Ref<IUnknown> SecondRelation() override;
    void RevertRecord() override { Set().RevertRecord(); }
    bool UpdatesPending() override { return Set().UpdatesPending(); }
    void RefreshRecord(bool marked) override { Set().RefreshRecord(marked); }
    void BeginUpdate() override { Set().BeginUpdate(); }
    void EndUpdate() override { Set().EndUpdate(); }
    QString PrepareSQL(int status, int index) override;
    QString GetSQL(const Variant& section, int index) override;
    void SetSQLText(const Variant& section, int index, const QString& text) override;
    int ApplyAndCommitUpdates() override;
    int LocateIndex(const QString& fields, const Variant& values, int options) override;
    bool AdvLocate(const QString& fields, const Variant& values, int options) override;
    int FindKeyIndex(const Variant& values) override;
    void SaveBlobToStream(const Variant& field, const Variant& target) override;
    void CheckDataFilter() override;
    void CheckDataOrder() override { Set().Refresh(); }
    void ClearHide() override;
    void DisableEvents(const Variant& codes) override;
    void EnableEvents(const Variant& codes) override;
    void Reopen() override;
    bool RecordSkiped() override { return m_recordSkipped; }
    QString MarkerChar() override { return Set().Sql().MarkerChar; }
    void SetMarkerChar(const QString& marker) override;
    int RowsToAffect() override { return Set().Sql().RowsToAffect; }
    void SetRowsToAffect(int rows) override { Set().Sql().RowsToAffect = rows; }
    QString MasterFields() override { return Set().MasterFields(); }
    void SetMasterFields(const QString& names) override { Set().SetMasterFields(names); }
    Ref<IVCLObject> MasterSource() override;
    void SetMasterSource(const Ref<IUnknown>& source) override;
    QString NumberFields() override { return Set().NumberFields(); }
    void SetNumberFields(const QString& names) override { Set().SetNumberFields(names); }
    Variant Options() override { return GetProperty(u"Options"_s).ToInt(); }
    void SetOptions(const Variant& options) override { SetProperty(u"Options"_s, options); }
    Variant MacroOptions() override { return GetProperty(u"MacroOptions"_s).ToInt(); }
    void SetMacroOptions(const Variant& options) override;
    Variant UpdateRecordTypes() override { return int(Set().UpdateRecordTypes()) & 0xFF; }
    void SetUpdateRecordTypes(const Variant& types) override;
    Ref<IAbstractDataSet> DeltaSet(bool oldValues) override;
    bool NextRow(Variant& row) override;
    int ChangeCount(int kind) override;
    void SetRangeStart() override { Set().SetRangeStart(); }
    void SetRangeEnd() override { Set().SetRangeEnd(); }
    void ApplyRange() override { Set().ApplyRange(); }
    bool IsRanged() override { return Set().IsRanged(); }
    int RefreshMark(bool mark) override { return Set().RefreshMark(mark); }
    void ClearRefreshList() override { Set().ClearRefreshList(); }
    Ref<ISQLParam> NeedParam(const QString& name, const Variant& value, int paramType,
                             int dataType) override;
    Variant PrevFieldValue(const Ref<IUnknown>& field) override;
    void LoadBlobFromStream(const Variant& field, const Variant& source) override;
    void PushView() override { Set().PushView(); }
    void PopView() override { Set().PopView(); }
    void ResetView() override { Set().ResetView(); }

protected:
    void LoadStream(const Ref<IStream>& stream) override;

private:
    TStaticSet& Set() const { return Object<TStaticSet>(); }
    void Move(int distance);
    void Connected(bool connected);
    void Hook(TStaticSet& set);
    void Unhook(TStaticSet& set);
    Ref<IDispatch> SetSelf() { return static_cast<IStaticSet*>(this); }

    TConnectionPoint& m_setEvents;
    Ref<IUnknown> m_queryManager;
    Ref<IUnknown> m_masterSource;
    bool m_recordSkipped = false;
    bool m_hooked = false;
    struct TSaved {
        Event<TOperation> beforeOperation, afterOperation;
        Event<int, int> applyProgress;
        Event<TParamQuery&> getParam;
        std::function<bool(TSqlSection, int, QString&)> statement;
        std::function<int()> nextNumber;
        Event<> dataChanged, dataScrolled;
        Event<bool&> modifyQuery;
    } m_saved;
};

/// A static set read from a packed table file, owned by its adapter. A file that does not read
/// raises the reader's error.
Ref<IAbstractDataSet> StaticSetFromFile(const QString& fileName);

} // namespace tessara
