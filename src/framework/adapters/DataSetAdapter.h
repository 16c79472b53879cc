#pragma once

#include "framework/adapters/FieldAdapter.h"

namespace tessara {

/// The row-property list: the current record as name and value pairs.
class IPropList : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A22}";

    virtual int Count() = 0;
    /// False for an index out of range, and when reading fails.
    virtual bool Item(int index, Variant* value, QString* name) = 0;
    virtual void SetValue(int index, const Variant& value) = 0;
};

/// A data set for scripts.
///
/// Field adapters are cached by position, and each cached one holds this adapter as its parent.
/// So that the two do not keep each other alive, releasing this adapter down to the references
/// that its cache holds lets the cached adapters go, last first, and they take it with them.
class TAbstractDataSetAdapter
    : public Automates<TComponentAdapter, IAbstractDataSet, IPersistStreamInit> {
public:
    TAbstractDataSetAdapter();
    ~TAbstractDataSetAdapter() override;

    void* QueryInterface(const Guid& iid) override;
    int AddRef() override { return ++m_references; }
    int Release() override;

    void First() override { Data().First(); }
    void Prior() override { Data().Prior(); }
    void Next() override { Data().Next(); }
    void Last() override { Data().Last(); }
    Ref<IUnknown> Reserved() override { return {}; }
    bool Bof() override { return Data().Bof(); }
    bool Eof() override { return Data().Eof(); }
    void Open() override;
    void Close() override;
    int RecordCount() override { return Data().RecordCount(); }
    QString Filter() override { return Data().Filter(); }
    void SetFilter(const QString& filter) override { Data().SetFilter(filter); }
    bool Filtered() override { return Data().Filtered(); }
    void SetFiltered(bool filtered) override { Data().SetFiltered(filtered); }
    int DataSetKind() override { return -1; }
    Variant RecordBuffers() override { return RecordToVariant(Data()); }
    int FieldCount() override { return Data().FieldCount(); }
    Ref<IField> Fields(int index) override;
    Ref<IField> FieldByName(const QString& name) override;
    Ref<IField> CreateField(const QString& name, int typeCode) override;
    void Edit() override { Data().Edit(); }
    void Insert() override { Data().Insert(); }
    void Delete() override { Data().Delete(); }
    void Post() override { Data().Post(); }
    void Cancel() override { Data().Cancel(); }
    bool Active() override { return Data().Active(); }
    void SetActive(bool active) override;
    bool Locate(const QString& keyFields, const Variant& keyValues, int options) override;
    Variant Lookup(const QString& keyFields, const Variant& keyValues,
                   const QString& resultFields) override;
    int GetBookmark() override;
    void GotoBookmark(int handle) override;
    void FreeBookmark(int handle) override;
    bool BookmarkValid(int handle) override;
    void SetFields(const Variant& values) override;
    void InsertRecord(const Variant& values) override;
    void EnableControls() override { Data().EnableControls(); }
    void DisableControls() override { Data().DisableControls(); }
    QString Bookmark() override;
    void SetBookmark(const QString& bookmark) override;
    void ClearFields() override;
    void AppendRecord(const Variant& values) override;
    Ref<IField> FindField(const QString& name, bool& found) override;
    void Refresh() override { Data().Refresh(); }
    void Resync(int mode) override;
    void DestroyFields() override;
    void AddField(const QString& name, int dataType, int size, bool required) override;
    void CopyStructure(const Ref<IAbstractDataSet>& source) override;
    void Append() override { Data().Append(); }
    int State() override { return int(Data().State()); }
    bool Modified() override { return Data().Modified(); }
    int RecNo() override { return Data().RecNo(); }
    void SetRecNo(int recNo) override { Data().SetRecNo(recNo); }
    bool FieldExists(const QString& name) override { return FindDataField(name) != nullptr; }
    int UpdateStatus() override { return int(Data().UpdateStatus()); }
    void SetUpdateStatus(int) override {}
    Variant Value(const Variant& key) override;
    void SetValue(const Variant& key, const Variant& value) override;
    bool ControlsDisabled() override { return Data().ControlsDisabled(); }
    Ref<IStream> CreateBlobStream(const Variant& field, int mode) override;
    bool FindFirst() override { return Data().FindFirst(); }
    bool FindLast() override { return Data().FindLast(); }
    bool FindNext() override { return Data().FindNext(); }
    bool FindPrior() override { return Data().FindPrior(); }
    void CheckBrowseMode() override { Data().CheckBrowseMode(); }
    int CompareBookmarks(int first, int second) override;
    Variant GetFieldList(const QString& fieldNames) override;
    void GetFieldNames(const Ref<IStrings>& list) override;
    int StreamOptions() override { return m_streamOptions; }
    void SetStreamOptions(int options) override { m_streamOptions = options; }
    Ref<IField> CreateClassField(const QString& name, const QString& className) override;
    Ref<ISQLParams> Params() override { return {}; }
    Variant CopyRecord(const QString& fieldNames) override;
    void PasteRecord(const Variant& values, const QString& fieldNames, int options) override;
    QString AllFieldNames(const QString& delimiter) override;
    Ref<ISQLParam> SetParam(const QString& name, const Variant& value, int dataType,
                            int paramType) override;
    void SaveToStream(const Ref<IStream>& stream, int options) override;
    void LoadFromStream(const Ref<IStream>& stream, int options) override;
    QString ListField(const QString& fieldName, const QString& delimiter) override;

    Guid GetClassID() override;
    void Load(const Ref<IStream>& stream) override { LoadStream(stream); }
    void Save(const Ref<IStream>& stream, bool clearDirty) override;
    qint64 GetSizeMax() override;
    void InitNew() override { Data().Close(); }

    /// Whether field adapters are cached.
    bool FieldCacheEnabled() const { return m_cache.has_value(); }
    int CachedFieldCount() const { return m_cache ? int(m_cache->size()) : 0; }
    /// The field that a name, a position or a field adapter stands for.
    TField& FieldByKey(const Variant& key);

protected:
    TDataSet& Data() const { return Object<TDataSet>(); }
    void BeforeFree() override;
    bool SetPseudoProperty(const QString& name, const Variant& value) override;
    void LoadElement(XmlElement element, int options) override;
    void SaveElement(XmlElement element, int options) override;
    virtual void LoadStream(const Ref<IStream>& stream);
    virtual TField* FindDataField(const QString& name) { return Data().FindField(name); }
    virtual TField& DataFieldByName(const QString& name) { return Data().FieldByName(name); }
    /// An adapter of a field of this data set, as scripts get it.
    Ref<IField> FieldResult(TField* field);
    void CheckCache();
    void EmptyCache();

private:
    void Connected(bool connected);
    void Hook(TDataSet& dataSet);
    void Unhook(TDataSet& dataSet);
    void FillCache(int index);
    TBookmark BookmarkOf(int handle) const;

    int m_references = 1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<std::vector<Ref<IField>>> m_cache{std::in_place};
    int m_streamOptions = 10;
    TConnectionPoint& m_events;
    bool m_hooked = false;
    TDataSetEvents m_saved;
};

} // namespace tessara
