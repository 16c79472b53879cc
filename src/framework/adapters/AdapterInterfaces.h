#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/core/Stream.h"

class QObject;

/// The interfaces through which scripts reach the program's own objects. Every one of them begins
/// with the members of IVCLObject; an interface that extends another repeats the other's first.
/// Objects and classes travel as checked handles (platform/com/rtti/Handles.h), never as addresses.
namespace tessara {

class IVCLObject : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A01}";
    static const TInterfaceInfo& Members();

    /// The handle of the wrapped object; 0 when there is none.
    virtual int GetObject() = 0;
    virtual Ref<IUnknown> Parent() = 0;
    /// A published property by dotted name; empty when there is none.
    virtual Variant GetProperty(const QString& name) = 0;
    virtual void SetProperty(const QString& name, const Variant& value) = 0;
    virtual int ModuleHandle() = 0;
    virtual int ReturnNil() = 0;
    /// Destroys the wrapped object now.
    virtual void Free() = 0;
    virtual Ref<IVCLObject> Component(const QString& nameOrIndex) = 0;
    /// `classRef` is a class handle.
    virtual bool InheritsFrom(int classRef) = 0;
    virtual QString ClassName() = 0;
    virtual bool ClassIs(const QString& className) = 0;
    virtual Ref<IDispatch> CreateNew(const Ref<IUnknown>& parent) = 0;
    virtual void LoadFromXML(const QString& fileName, int options) = 0;
    /// The element travels as its markup.
    virtual void LoadFromElement(const QString& element, int options) = 0;
    virtual void SaveToXML(const QString& fileName, int options) = 0;
    /// Writes into the element whose markup `element` holds, and answers it there.
    virtual void SaveToElement(QString& element, int options) = 0;

    /// For the program's own code, not in the table: the wrapped object, or null.
    virtual QObject* Wrapped() const = 0;
};

/// How a component reaches the adapter that stands for it.
class IVCLComObject : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A02}";

    /// The adapter is to destroy its object when it goes itself.
    virtual void FreeOnRelease() = 0;
};

/// The lines of a string list.
class IStrings : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A03}";
    static const TInterfaceInfo& Members();

    virtual int Count() = 0;
    virtual QString Item(int index) = 0;
    virtual void SetItem(int index, const QString& text) = 0;
    virtual int Add(const QString& text) = 0;
    virtual void Insert(int index, const QString& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(const QString& text) = 0;
    /// Lines joined by CR LF.
    virtual QString Text() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QString CommaText() = 0;
    virtual void SetCommaText(const QString& text) = 0;

    virtual QStringList Lines() = 0;
};

class IAbstractDataSet;
class IFieldEvents;

class IField : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A10}";
    static const TInterfaceInfo& Members();

    virtual QString FieldName() = 0;
    virtual void SetFieldName(const QString& name) = 0;
    virtual QString AsString() = 0;
    virtual void SetAsString(const QString& text) = 0;
    virtual int AsInteger() = 0;
    virtual void SetAsInteger(int value) = 0;
    virtual double AsFloat() = 0;
    virtual void SetAsFloat(double value) = 0;
    virtual QString DisplayText() = 0;
    virtual QString DisplayFormat() = 0;
    virtual void SetDisplayFormat(const QString& format) = 0;
    virtual int Size() = 0;
    virtual void SetSize(int size) = 0;
    virtual QString DisplayLabel() = 0;
    virtual void SetDisplayLabel(const QString& label) = 0;
    virtual Ref<IAbstractDataSet> LookupDataSet() = 0;
    virtual void SetLookupDataSet(const Ref<IUnknown>& dataSet) = 0;
    virtual QString KeyFields() = 0;
    virtual void SetKeyFields(const QString& names) = 0;
    virtual QString LookupKeyFields() = 0;
    virtual void SetLookupKeyFields(const QString& names) = 0;
    virtual QString LookupResultField() = 0;
    virtual void SetLookupResultField(const QString& name) = 0;
    virtual int FieldKind() = 0;
    virtual void SetFieldKind(int kind) = 0;
    virtual QString EditMask() = 0;
    virtual void SetEditMask(const QString& mask) = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual Variant Value() = 0;
    virtual void SetValue(const Variant& value) = 0;
    virtual int Alignment() = 0;
    virtual void SetAlignment(int alignment) = 0;
    virtual int TypeCode() = 0;
    virtual int DataType() = 0;
    virtual bool Required() = 0;
    virtual void SetRequired(bool required) = 0;
    virtual Variant RawData() = 0;
    virtual void SetRawData(const Variant& value) = 0;
    virtual int DataSize() = 0;
    virtual bool IsNull() = 0;
    virtual void Clear() = 0;
    virtual Ref<IStream> BlobStream() = 0;
    virtual Ref<IAbstractDataSet> DataSet() = 0;
    virtual void SetDataSet(const Ref<IUnknown>& dataSet) = 0;
    virtual bool IsBlob() = 0;
    virtual void Assign(const Ref<IField>& source) = 0;
    virtual QString EditFormat() = 0;
    virtual void SetEditFormat(const QString& format) = 0;
    virtual Variant OldValue() = 0;
    virtual QString Text() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual Variant CacheValue() = 0;
    virtual int Index() = 0;
    virtual void SetIndex(int index) = 0;
    virtual void FieldError(const QString& text) = 0;
    virtual void SetValueEx(const Variant& value, bool flag) = 0;
    virtual QString AttributeSet() = 0;
    virtual void SetAttributeSet(const QString& name) = 0;
};

class IFieldEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A11}";
    static const TInterfaceInfo& Members();

    virtual void OnGetText(const Ref<IDispatch>& sender, Variant& text, bool displayText) = 0;
    virtual void OnSetText(const Ref<IDispatch>& sender, const QString& text) = 0;
    virtual void OnValidate(const Ref<IDispatch>& sender) = 0;
    virtual void OnChange(const Ref<IDispatch>& sender) = 0;
};

class ISQLParam;
class ISQLParams;

class IAbstractDataSet : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A20}";
    static const TInterfaceInfo& Members();

    virtual void First() = 0;
    virtual void Prior() = 0;
    virtual void Next() = 0;
    virtual void Last() = 0;
    virtual Ref<IUnknown> Reserved() = 0;
    virtual bool Bof() = 0;
    virtual bool Eof() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual int RecordCount() = 0;
    virtual QString Filter() = 0;
    virtual void SetFilter(const QString& filter) = 0;
    virtual bool Filtered() = 0;
    virtual void SetFiltered(bool filtered) = 0;
    virtual int DataSetKind() = 0;
    virtual Variant RecordBuffers() = 0;
    virtual int FieldCount() = 0;
    virtual Ref<IField> Fields(int index) = 0;
    virtual Ref<IField> FieldByName(const QString& name) = 0;
    virtual Ref<IField> CreateField(const QString& name, int typeCode) = 0;
    virtual void Edit() = 0;
    virtual void Insert() = 0;
    virtual void Delete() = 0;
    virtual void Post() = 0;
    virtual void Cancel() = 0;
    virtual bool Active() = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool Locate(const QString& keyFields, const Variant& keyValues, int options) = 0;
    virtual Variant Lookup(const QString& keyFields, const Variant& keyValues,
                           const QString& resultFields) = 0;
    virtual int GetBookmark() = 0;
    virtual void GotoBookmark(int handle) = 0;
    virtual void FreeBookmark(int handle) = 0;
    virtual bool BookmarkValid(int handle) = 0;
    virtual void SetFields(const Variant& values) = 0;
    virtual void InsertRecord(const Variant& values) = 0;
    virtual void EnableControls() = 0;
    virtual void DisableControls() = 0;
    virtual QString Bookmark() = 0;
    virtual void SetBookmark(const QString& bookmark) = 0;
    virtual void ClearFields() = 0;
    virtual void AppendRecord(const Variant& values) = 0;
    virtual Ref<IField> FindField(const QString& name, bool& found) = 0;
    virtual void Refresh() = 0;
    virtual void Resync(int mode) = 0;
    virtual void DestroyFields() = 0;
    virtual void AddField(const QString& name, int dataType, int size, bool required) = 0;
    virtual void CopyStructure(const Ref<IAbstractDataSet>& source) = 0;
    virtual void Append() = 0;
    virtual int State() = 0;
    virtual bool Modified() = 0;
    virtual int RecNo() = 0;
    virtual void SetRecNo(int recNo) = 0;
    virtual bool FieldExists(const QString& name) = 0;
    virtual int UpdateStatus() = 0;
    virtual void SetUpdateStatus(int status) = 0;
    virtual Variant Value(const Variant& key) = 0;
    virtual void SetValue(const Variant& key, const Variant& value) = 0;
    virtual bool ControlsDisabled() = 0;
    virtual Ref<IStream> CreateBlobStream(const Variant& field, int mode) = 0;
    virtual bool FindFirst() = 0;
    virtual bool FindLast() = 0;
    virtual bool FindNext() = 0;
    virtual bool FindPrior() = 0;
    virtual void CheckBrowseMode() = 0;
    virtual int CompareBookmarks(int first, int second) = 0;
    virtual Variant GetFieldList(const QString& fieldNames) = 0;
    virtual void GetFieldNames(const Ref<IStrings>& list) = 0;
    virtual int StreamOptions() = 0;
    virtual void SetStreamOptions(int options) = 0;
    virtual Ref<IField> CreateClassField(const QString& name, const QString& className) = 0;
    virtual Ref<ISQLParams> Params() = 0;
    virtual Variant CopyRecord(const QString& fieldNames) = 0;
    virtual void PasteRecord(const Variant& values, const QString& fieldNames, int options) = 0;
    virtual QString AllFieldNames(const QString& delimiter) = 0;
    virtual Ref<ISQLParam> SetParam(const QString& name, const Variant& value, int dataType,
                                    int paramType) = 0;
    virtual void SaveToStream(const Ref<IStream>& stream, int options) = 0;
    virtual void LoadFromStream(const Ref<IStream>& stream, int options) = 0;
    virtual QString ListField(const QString& fieldName, const QString& delimiter) = 0;
};

class IDataSetEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A21}";
    static const TInterfaceInfo& Members();

    using Sender = const Ref<IDispatch>&;
    virtual void OnCalcFields(Sender sender) = 0;
    virtual void OnNewRecord(Sender sender) = 0;
    virtual void OnFilterRecord(Sender sender, Variant& accept) = 0;
    virtual void BeforeOpen(Sender sender) = 0;
    virtual void BeforeClose(Sender sender) = 0;
    virtual void BeforeDelete(Sender sender) = 0;
    virtual void BeforeInsert(Sender sender) = 0;
    virtual void BeforeEdit(Sender sender) = 0;
    virtual void BeforePost(Sender sender) = 0;
    virtual void AfterOpen(Sender sender) = 0;
    virtual void AfterClose(Sender sender) = 0;
    virtual void AfterDelete(Sender sender) = 0;
    virtual void AfterInsert(Sender sender) = 0;
    virtual void AfterEdit(Sender sender) = 0;
    virtual void AfterPost(Sender sender) = 0;
    virtual void OnPostError(Sender sender, const QString& message, Variant& action) = 0;
};

class IDBOQueryManager;

class IStaticSet : public Extends<IAbstractDataSet> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A30}";
    static const TInterfaceInfo& Members();

    virtual void GroupData(const Ref<IUnknown>& source, const QString& text) = 0;
    virtual void PumpData(const Ref<IUnknown>& source, const QString& mapping) = 0;
    virtual QString KeyFieldNames() = 0;
    virtual void SetKeyFieldNames(const QString& names) = 0;
    virtual QString IndexFieldNames() = 0;
    virtual void SetIndexFieldNames(const QString& names) = 0;
    virtual Ref<IStrings> SQLScript() = 0;
    virtual void SetSQLScript(const Ref<IStrings>& lines) = 0;
    virtual void SetRange(const Variant& startValues, const Variant& endValues) = 0;
    virtual void SetScope(const Variant& values) = 0;
    virtual void CancelRange() = 0;
    virtual bool FindKey(const Variant& values) = 0;
    virtual Ref<IDBOQueryManager> QueryManager() = 0;
    virtual void SetQueryManager(const Ref<IUnknown>& manager) = 0;
    virtual void Assign(const Ref<IUnknown>& source) = 0;
    virtual void StreamMethod1(const Ref<IUnknown>& stream, bool flag) = 0;
    virtual void StreamMethod2(const Ref<IUnknown>& stream, bool flag) = 0;
    virtual QString GetParamText(const QString& name) = 0;
    virtual void SetParamText(const QString& name, const QString& value) = 0;
    virtual int BlobPageSize() = 0;
    virtual void SetBlobPageSize(int size) = 0;
    virtual void Clear() = 0;
    virtual void Reset() = 0;
    virtual void ApplyUpdates() = 0;
    virtual void CancelUpdates() = 0;
    virtual bool CachedUpdates() = 0;
    virtual void SetCachedUpdates(bool cached) = 0;
    virtual bool Search(const QString& fieldNames, const Variant& values) = 0;
    virtual QString SQL() = 0;
    virtual void SetSQL(const QString& text) = 0;
    virtual void CommitUpdates() = 0;
    virtual Ref<IUnknown> Relation() = 0;
    virtual Ref<IUnknown> SecondRelation() = 0;
    virtual void RevertRecord() = 0;
    virtual bool UpdatesPending() = 0;
    virtual void RefreshRecord(bool flag) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual QString PrepareSQL(int status, int index) = 0;
    virtual QString GetSQL(const Variant& section, int index) = 0;
    virtual void SetSQLText(const Variant& section, int index, const QString& text) = 0;
    virtual int ApplyAndCommitUpdates() = 0;
    virtual int LocateIndex(const QString& fields, const Variant& values, int options) = 0;
    virtual bool AdvLocate(const QString& fields, const Variant& values, int options) = 0;
    virtual int FindKeyIndex(const Variant& values) = 0;
    virtual void SaveBlobToStream(const Variant& field, const Variant& target) = 0;
    virtual void CheckDataFilter() = 0;
    virtual void CheckDataOrder() = 0;
    virtual void ClearHide() = 0;
    virtual void DisableEvents(const Variant& codes) = 0;
    virtual void EnableEvents(const Variant& codes) = 0;
    virtual void Reopen() = 0;
    virtual bool RecordSkiped() = 0;
    virtual QString MarkerChar() = 0;
    virtual void SetMarkerChar(const QString& marker) = 0;
    virtual int RowsToAffect() = 0;
    virtual void SetRowsToAffect(int rows) = 0;
    virtual QString MasterFields() = 0;
    virtual void SetMasterFields(const QString& names) = 0;
    virtual Ref<IVCLObject> MasterSource() = 0;
    virtual void SetMasterSource(const Ref<IUnknown>& source) = 0;
    virtual QString NumberFields() = 0;
    virtual void SetNumberFields(const QString& names) = 0;
    virtual Variant Options() = 0;
    virtual void SetOptions(const Variant& options) = 0;
    virtual Variant MacroOptions() = 0;
    virtual void SetMacroOptions(const Variant& options) = 0;
    virtual Variant UpdateRecordTypes() = 0;
    virtual void SetUpdateRecordTypes(const Variant& types) = 0;
    virtual Ref<IAbstractDataSet> DeltaSet(bool oldValues) = 0;
    virtual bool NextRow(Variant& row) = 0;
    virtual int ChangeCount(int kind) = 0;
    virtual void SetRangeStart() = 0;
    virtual void SetRangeEnd() = 0;
    virtual void ApplyRange() = 0;
    virtual bool IsRanged() = 0;
    virtual int RefreshMark(bool flag) = 0;
    virtual void ClearRefreshList() = 0;
    virtual Ref<ISQLParam> NeedParam(const QString& name, const Variant& value, int paramType,
                                     int dataType) = 0;
    virtual Variant PrevFieldValue(const Ref<IUnknown>& field) = 0;
    virtual void LoadBlobFromStream(const Variant& field, const Variant& source) = 0;
    virtual void PushView() = 0;
    virtual void PopView() = 0;
    virtual void ResetView() = 0;
};

class IStaticSetEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A31}";
    static const TInterfaceInfo& Members();

    using Sender = const Ref<IDispatch>&;
    virtual void BeforeOperation(Sender sender, int operation) = 0;
    virtual void AfterOperation(Sender sender, int operation) = 0;
    virtual void OnPairNotify(Sender sender, int first, int second) = 0;
    virtual void OnParamRecordQuery(Sender sender, Variant& record) = 0;
    virtual void OnTextQuery(Sender sender, int code, int value, Variant& text,
                             Variant& result) = 0;
    virtual void OnIntegerQuery(Sender sender, Variant& value) = 0;
    virtual void OnDataChanged(Sender sender) = 0;
    virtual void OnDataScrolled(Sender sender) = 0;
    virtual void OnModifyQuery(Sender sender, Variant& allow) = 0;
};

class ICollection : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A40}";
    static const TInterfaceInfo& Members();

    virtual Ref<IVCLObject> Add() = 0;
    virtual Ref<IVCLObject> FindItemID(int id) = 0;
    virtual int Count() = 0;
    virtual Ref<IVCLObject> Items(int index) = 0;
    virtual void SetItems(int index, const Ref<IUnknown>& item) = 0;
    virtual void Clear() = 0;
};

class ISQLParams : public Extends<ICollection> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A41}";
    static const TInterfaceInfo& Members();

    virtual void AddParam(const Ref<IUnknown>& param) = 0;
    virtual void RemoveParam(const Ref<IUnknown>& param) = 0;
    virtual Ref<ISQLParam> CreateParam(int fieldType, const QString& name, int paramType) = 0;
    virtual Ref<ISQLParam> ParamByName(const QString& name) = 0;
    virtual Ref<ISQLParam> FindParam(const QString& name) = 0;
};

class ISQLParam : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A42}";
    static const TInterfaceInfo& Members();

    virtual QString AsString() = 0;
    virtual void SetAsString(const QString& text) = 0;
    virtual int AsInteger() = 0;
    virtual void SetAsInteger(int value) = 0;
    virtual double AsFloat() = 0;
    virtual void SetAsFloat(double value) = 0;
    virtual Variant Value() = 0;
    virtual void SetValue(const Variant& value) = 0;
    virtual QString Name() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual int DataType() = 0;
    virtual void SetDataType(int type) = 0;
    virtual int ParamType() = 0;
    virtual void SetParamType(int type) = 0;
    virtual void Clear() = 0;
    virtual void AssignField(const Ref<IUnknown>& field) = 0;
    virtual bool IsNull() = 0;
};

class IDBOQueryManager : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A50}";
    static const TInterfaceInfo& Members();

    virtual int ConnectionHandle() = 0;
    virtual void SetConnectionHandle(int handle) = 0;
    virtual int SessionNumber() = 0;
    virtual bool StartTransaction() = 0;
    virtual bool Commit() = 0;
    virtual bool RollBack() = 0;
    virtual void ExecSQL(bool flag, const QString& text, const Variant& unused) = 0;
    virtual void Disconnect() = 0;
    virtual Ref<IAbstractDataSet> Tables() = 0;
    virtual bool Connected() = 0;
    virtual bool InTransaction() = 0;
    virtual bool ReadOnly() = 0;
    virtual bool Logging() = 0;
    virtual void SetLogging(bool logging) = 0;
    virtual Ref<ISQLParams> Params() = 0;
    /// Runs the statements that the stream holds as text.
    virtual void ExecuteScript(const Ref<IUnknown>& stream) = 0;
};

} // namespace tessara
