#include "framework/adapters/DataSetAdapter.h"

#include "framework/adapters/BookmarkHandles.h"
#include "framework/model/DataSetXML.h"
#include "platform/com/Members.h"
#include "platform/data/FieldClasses.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RecordTools.h"

namespace tessara {
namespace {

using TNotice = Event<> TDataSetEvents::*;
using TNoticeEvent = void (IDataSetEvents::*)(IDataSetEvents::Sender);

/// The events without arguments, and the script events that they become.
constexpr std::pair<TNotice, TNoticeEvent> Notices[] = {
    {&TDataSetEvents::OnCalcFields, &IDataSetEvents::OnCalcFields},
    {&TDataSetEvents::OnNewRecord, &IDataSetEvents::OnNewRecord},
    {&TDataSetEvents::BeforeOpen, &IDataSetEvents::BeforeOpen},
    {&TDataSetEvents::BeforeClose, &IDataSetEvents::BeforeClose},
    {&TDataSetEvents::BeforeDelete, &IDataSetEvents::BeforeDelete},
    {&TDataSetEvents::BeforeInsert, &IDataSetEvents::BeforeInsert},
    {&TDataSetEvents::BeforeEdit, &IDataSetEvents::BeforeEdit},
    {&TDataSetEvents::BeforePost, &IDataSetEvents::BeforePost},
    {&TDataSetEvents::AfterOpen, &IDataSetEvents::AfterOpen},
    {&TDataSetEvents::AfterClose, &IDataSetEvents::AfterClose},
    {&TDataSetEvents::AfterDelete, &IDataSetEvents::AfterDelete},
    {&TDataSetEvents::AfterInsert, &IDataSetEvents::AfterInsert},
    {&TDataSetEvents::AfterEdit, &IDataSetEvents::AfterEdit},
    {&TDataSetEvents::AfterPost, &IDataSetEvents::AfterPost},
};

/// The current record as name and value pairs.
class TRowPropList : public TInterfacedObject<IPropList> {
public:
    explicit TRowPropList(Ref<IAbstractDataSet> dataSet) : m_dataSet(std::move(dataSet)) {}

    int Count() override { return m_dataSet->FieldCount(); }
    bool Item(int index, Variant* value, QString* name) override {
        try {
            if (index < 0 || index >= Count())
                return false;
            if (value)
                *value = m_dataSet->Value(index);
            if (name)
                *name = m_dataSet->Fields(index)->FieldName();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    void SetValue(int index, const Variant& value) override {
        if (index >= 0 && index < Count() && !value.IsEmpty())
            m_dataSet->SetValue(index, value);
    }

private:
    Ref<IAbstractDataSet> m_dataSet;
};

} // namespace

Ref<IPropList> RowPropList(const Ref<IAbstractDataSet>& dataSet) {
    return MakeRef<TRowPropList>(dataSet);
}

TAbstractDataSetAdapter::TAbstractDataSetAdapter()
    : m_events(AddConnectionPoint(IDataSetEvents::Members(), SinkCount::Single,
                                  [this](const Ref<IDispatch>&, bool on) { Connected(on); })) {}

TAbstractDataSetAdapter::~TAbstractDataSetAdapter() {
    *m_alive = false;
    Connected(false);
    if (m_cache)
        std::exchange(*m_cache, {});
    DestroyOwned();
}

void* TAbstractDataSetAdapter::QueryInterface(const Guid& iid) {
    return Automates::QueryInterface(iid);
}

int TAbstractDataSetAdapter::Release() {
    const int count = --m_references;
    if (count == 0) {
        delete this;
        return 0;
    }
    // Only cached adapters may be holding this one now. Letting the last of them go may destroy
    // this adapter, through the chain of parents.
    const std::shared_ptr<bool> alive = m_alive;
    while (*alive && m_cache && !m_cache->empty() && m_references <= int(m_cache->size())) {
        const Ref<IField> last = std::move(m_cache->back());
        m_cache->pop_back();
    }
    return count;
}

void TAbstractDataSetAdapter::BeforeFree() {
    if (auto* dataSet = dynamic_cast<TDataSet*>(Wrapped()))
        dataSet->Close();
}

// Events

namespace {

/// A new filter handler takes effect when the filter is applied anew. This runs while sinks come
/// and go, also from the adapter's destructor, so a filter that fails keeps the records it showed.
void RefilterQuietly(TDataSet& dataSet) {
    try {
        if (dataSet.Filtered())
            dataSet.Refresh();
    } catch (const std::exception&) { // the filter's own error showed when it was set
    }
}

} // namespace

void TAbstractDataSetAdapter::Connected(bool connected) {
    auto* dataSet = dynamic_cast<TDataSet*>(Wrapped());
    if (!dataSet || connected == m_hooked)
        return;
    m_hooked = connected;
    connected ? Hook(*dataSet) : Unhook(*dataSet);
}

void TAbstractDataSetAdapter::Hook(TDataSet& dataSet) {
    for (const auto& [notice, event] : Notices) {
        m_saved.*notice = std::exchange(dataSet.*notice, [this, notice, event] {
            Fire(m_saved.*notice);
            m_events.Fire(event, Self());
        });
    }
    m_saved.OnFilterRecord = std::exchange(dataSet.OnFilterRecord, [this](bool& accept) {
        Fire(m_saved.OnFilterRecord, accept);
        Variant value = accept;
        m_events.Fire(&IDataSetEvents::OnFilterRecord, Self(), value);
        accept = value.ToBool();
    });
    m_saved.OnPostError =
        std::exchange(dataSet.OnPostError, [this](const QString& message, TDataAction& action) {
            Fire(m_saved.OnPostError, message, action);
            Variant value = int(action);
            m_events.Fire(&IDataSetEvents::OnPostError, Self(), message, value);
            const int chosen = value.ToInt();
            if (chosen >= int(TDataAction::Fail) && chosen <= int(TDataAction::Retry))
                action = TDataAction(chosen);
        });
    RefilterQuietly(dataSet);
}

void TAbstractDataSetAdapter::Unhook(TDataSet& dataSet) {
    for (const auto& [notice, event] : Notices)
        dataSet.*notice = std::move(m_saved.*notice);
    dataSet.OnFilterRecord = std::move(m_saved.OnFilterRecord);
    dataSet.OnPostError = std::move(m_saved.OnPostError);
    RefilterQuietly(dataSet);
}

// The field cache

void TAbstractDataSetAdapter::CheckCache() {
    if (m_cache && Data().FieldCount() < int(m_cache->size()))
        EmptyCache();
}

void TAbstractDataSetAdapter::EmptyCache() {
    if (!m_cache)
        return;
    // Each entry may hold this adapter; keep it alive until the end.
    const Ref<IAbstractDataSet> self = this;
    while (!m_cache->empty()) {
        const Ref<IField> last = std::move(m_cache->back());
        m_cache->pop_back();
    }
}

Ref<IField> TAbstractDataSetAdapter::FieldResult(TField* field) {
    return AdapterAs<IField>(field, static_cast<IAbstractDataSet*>(this));
}

void TAbstractDataSetAdapter::FillCache(int index) {
    const TDataSet& dataSet = Data();
    while (int(m_cache->size()) <= index) {
        TField& field = dataSet.Fields()[int(m_cache->size())];
        Ref<IField> adapter = FieldResult(&field);
        if (auto* own = dynamic_cast<TFieldAdapter*>(adapter.Get()); own && !own->Parent())
            own->SetParent(Ref<IUnknown>(static_cast<IAbstractDataSet*>(this)));
        m_cache->push_back(std::move(adapter));
    }
}

Ref<IField> TAbstractDataSetAdapter::Fields(int index) {
    const TDataSet& dataSet = Data();
    CheckIndex(index, dataSet.FieldCount());
    if (!m_cache)
        return FieldResult(&dataSet.Fields()[index]);
    FillCache(index);
    // A field that was destroyed or moved leaves its entry standing for another position.
    if ((*m_cache)[index]->Wrapped() != &dataSet.Fields()[index]) {
        EmptyCache();
        FillCache(index);
    }
    return (*m_cache)[index];
}

Ref<IField> TAbstractDataSetAdapter::FieldByName(const QString& name) {
    TField& field = DataFieldByName(name);
    return m_cache ? Fields(field.Index()) : FieldResult(&field);
}

Ref<IField> TAbstractDataSetAdapter::FindField(const QString& name, bool& found) {
    TField* field = FindDataField(name);
    found = field != nullptr;
    return field ? Fields(field->Index()) : nullptr;
}

bool TAbstractDataSetAdapter::SetPseudoProperty(const QString& name, const Variant& value) {
    if (!SameText(name, u".DisableFieldCache"))
        return false;
    if (value.ToInt() != 0) {
        EmptyCache();
        m_cache.reset();
    } else if (!m_cache) {
        m_cache.emplace();
    }
    return true;
}

// Members

void TAbstractDataSetAdapter::Open() {
    CheckCache();
    Data().Open();
}

void TAbstractDataSetAdapter::Close() {
    Data().Close();
    CheckCache();
}

void TAbstractDataSetAdapter::SetActive(bool active) {
    Data().SetActive(active);
    CheckCache();
}

Ref<IField> TAbstractDataSetAdapter::CreateField(const QString& name, int typeCode) {
    return FieldResult(&CreateFieldOfType(name, typeCode, Data()));
}

Ref<IField> TAbstractDataSetAdapter::CreateClassField(const QString& name,
                                                      const QString& className) {
    return FieldResult(&CreateFieldOfClass(name, className, Data()));
}

bool TAbstractDataSetAdapter::Locate(const QString& keyFields, const Variant& keyValues,
                                     int options) {
    return Data().Locate(keyFields, keyValues, TLocateOptions::fromInt(options & 3));
}

Variant TAbstractDataSetAdapter::Lookup(const QString& keyFields, const Variant& keyValues,
                                        const QString& resultFields) {
    return Data().Lookup(keyFields, keyValues, resultFields);
}

TBookmark TAbstractDataSetAdapter::BookmarkOf(int handle) const {
    return RequireBookmark(handle, Data());
}

int TAbstractDataSetAdapter::GetBookmark() {
    const TDataSet& dataSet = Data();
    return NewBookmarkHandle(dataSet, dataSet.Bookmark());
}

void TAbstractDataSetAdapter::GotoBookmark(int handle) {
    Data().GotoBookmark(BookmarkOf(handle));
}

void TAbstractDataSetAdapter::FreeBookmark(int handle) {
    BookmarkOf(handle);
    FreeBookmarkHandle(handle);
}

bool TAbstractDataSetAdapter::BookmarkValid(int handle) {
    const std::optional<TBookmark> bookmark = FindBookmark(handle, Data());
    return bookmark && Data().BookmarkValid(*bookmark);
}

int TAbstractDataSetAdapter::CompareBookmarks(int first, int second) {
    const TDataSet& dataSet = Data();
    const int left = dataSet.RowOfBookmark(BookmarkOf(first));
    const int right = dataSet.RowOfBookmark(BookmarkOf(second));
    return left < right ? -1 : left > right ? 1 : 0;
}

QString TAbstractDataSetAdapter::Bookmark() {
    // The bookmark's bytes, two to a character.
    const qint32 bookmark = Data().Bookmark();
    QString text(2, QChar());
    std::memcpy(text.data(), &bookmark, sizeof bookmark);
    return text;
}

void TAbstractDataSetAdapter::SetBookmark(const QString& bookmark) {
    qint32 value = 0;
    std::memcpy(&value, bookmark.constData(), std::min<size_t>(sizeof value, bookmark.size() * 2));
    Data().GotoBookmark(value);
}

void TAbstractDataSetAdapter::SetFields(const Variant& values) {
    EmptyCache();
    tessara::SetFields(Data(), VariantToList(values));
}

void TAbstractDataSetAdapter::InsertRecord(const Variant& values) {
    AddRecord(Data(), VariantToList(values), false);
}

void TAbstractDataSetAdapter::AppendRecord(const Variant& values) {
    AddRecord(Data(), VariantToList(values), true);
}

void TAbstractDataSetAdapter::ClearFields() {
    EmptyCache();
    tessara::ClearFields(Data());
}

void TAbstractDataSetAdapter::Resync(int) {
    Data().Refresh();
}

void TAbstractDataSetAdapter::DestroyFields() {
    TDataSet& dataSet = Data();
    dataSet.Close();
    EmptyCache();
    dataSet.DestroyFields();
}

void TAbstractDataSetAdapter::AddField(const QString& name, int dataType, int size, bool required) {
    TDataSet& dataSet = Data();
    const auto type = TFieldType(dataType);
    if (!StorageKindOf(type))
        throw EDatabaseError(u"Тип поля [%1] не определен"_s.arg(dataType));
    dataSet.AddField(name, type, size).SetRequired(required);
}

void TAbstractDataSetAdapter::CopyStructure(const Ref<IAbstractDataSet>& source) {
    Close();
    DestroyFields();
    if (!source)
        return;
    for (int i = 0; i < source->FieldCount(); ++i) {
        const Ref<IField> field = source->Fields(i);
        AddField(field->FieldName(), field->DataType(), field->Size(), field->Required());
    }
    SetActive(source->Active());
}

Variant TAbstractDataSetAdapter::Value(const Variant& key) {
    const TDataSet& dataSet = Data();
    if (!key.HasValue())
        return tessara::CopyRecord(dataSet);
    if (key.IsString())
        return FieldValues(dataSet, key.ToString());
    return dataSet.Fields()[key.ToInt()].Value();
}

void TAbstractDataSetAdapter::SetValue(const Variant& key, const Variant& value) {
    TDataSet& dataSet = Data();
    if (!key.HasValue())
        return tessara::PasteRecord(dataSet, value);
    if (key.IsString())
        return SetFieldValues(dataSet, key.ToString(), value);
    dataSet.Fields()[key.ToInt()].SetValue(value);
}

TField& TAbstractDataSetAdapter::FieldByKey(const Variant& key) {
    if (key.IsString())
        return DataFieldByName(key.ToString());
    if (key.IsObject()) {
        auto* field = dynamic_cast<TField*>(AdaptedObject(key.ToObject().Get(), u"TField"_s));
        if (!field)
            RaiseIncompatible(u"TField"_s);
        return *field;
    }
    return Data().Fields()[key.ToInt()];
}

Ref<IStream> TAbstractDataSetAdapter::CreateBlobStream(const Variant& field, int) {
    const Ref<IField> adapter = FieldResult(&FieldByKey(field));
    return adapter->BlobStream();
}

Variant TAbstractDataSetAdapter::GetFieldList(const QString& fieldNames) {
    std::vector<Variant> items;
    for (TField* field : Data().Fields().List(fieldNames))
        items.push_back(Variant(Ref<IDispatch>(FieldResult(field))));
    return Variant::Array(std::move(items));
}

void TAbstractDataSetAdapter::GetFieldNames(const Ref<IStrings>& list) {
    const QStringList names = Data().Fields().Names();
    if (!list)
        return;
    list->Clear();
    for (const QString& name : names)
        list->Add(name);
}

Variant TAbstractDataSetAdapter::CopyRecord(const QString& fieldNames) {
    return tessara::CopyRecord(Data(), fieldNames);
}

void TAbstractDataSetAdapter::PasteRecord(const Variant& values, const QString& fieldNames,
                                          int options) {
    tessara::PasteRecord(Data(), values, fieldNames, QFlags<TPasteOption>::fromInt(options & 3));
}

QString TAbstractDataSetAdapter::AllFieldNames(const QString& delimiter) {
    return tessara::AllFieldNames(Data(), delimiter.isEmpty() ? u';' : delimiter.front());
}

QString TAbstractDataSetAdapter::ListField(const QString& fieldName, const QString& delimiter) {
    return tessara::ListField(Data(), fieldName, delimiter, -1);
}

Ref<ISQLParam> TAbstractDataSetAdapter::SetParam(const QString& name, const Variant& value,
                                                 int dataType, int paramType) {
    const Ref<ISQLParams> params = Params();
    if (!params)
        return {};
    Ref<ISQLParam> param = params->FindParam(name);
    if (!param)
        param = params->CreateParam(dataType, name, paramType);
    param->SetValue(value);
    return param;
}

void TAbstractDataSetAdapter::SaveToStream(const Ref<IStream>& stream, int options) {
    PackMappedData(Data(), Require<IStream>(stream)->Data(), {},
                   options < 0 ? quint16(m_streamOptions) : options);
}

void TAbstractDataSetAdapter::LoadFromStream(const Ref<IStream>& stream, int options) {
    TStream& data = Require<IStream>(stream)->Data();
    if (data.AtEnd())
        data.Seek(0);
    EmptyCache();
    UnPackMappedData(data, Data(), options < 0 ? DefaultUnpackOptions : options);
}

Guid TAbstractDataSetAdapter::GetClassID() {
    return Guid("{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A2F}");
}

void TAbstractDataSetAdapter::Save(const Ref<IStream>& stream, bool) {
    SaveToStream(stream, m_streamOptions);
}

qint64 TAbstractDataSetAdapter::GetSizeMax() {
    throw Exception(u"Метод не реализован"_s, HResult::NotImplemented);
}

void TAbstractDataSetAdapter::LoadStream(const Ref<IStream>&) {
    throw Exception(u"Метод не реализован"_s, HResult::NotImplemented);
}

void TAbstractDataSetAdapter::LoadElement(XmlElement element, int options) {
    EmptyCache();
    XMLToDataSet(element, &Data(), options);
}

void TAbstractDataSetAdapter::SaveElement(XmlElement element, int options) {
    DataSetToXML(&Data(), element, options, {}, -1);
}

// Member tables

const TInterfaceInfo& IAbstractDataSet::Members() {
    using I = IAbstractDataSet;
    static const auto table = MemberTable<I>({
        Method(101, u"First", &I::First),
        Method(102, u"Prior", &I::Prior),
        Method(103, u"Next", &I::Next),
        Method(104, u"Last", &I::Last),
        Property(105, u"Reserved", &I::Reserved),
        Property(106, u"Bof", &I::Bof),
        Property(107, u"Eof", &I::Eof),
        Method(108, u"Open", &I::Open),
        Method(109, u"Close", &I::Close),
        Property(110, u"RecordCount", &I::RecordCount),
        Property(111, u"Filter", &I::Filter, &I::SetFilter),
        Property(112, u"Filtered", &I::Filtered, &I::SetFiltered),
        Property(113, u"DataSetKind", &I::DataSetKind),
        Property(114, u"RecordBuffers", &I::RecordBuffers),
        Property(115, u"FieldCount", &I::FieldCount),
        Property(116, u"Fields", &I::Fields, u"Index"),
        Method(117, u"FieldByName", &I::FieldByName, u"Name"),
        Method(118, u"CreateField", &I::CreateField, u"Name, TypeCode"),
        Method(119, u"Edit", &I::Edit),
        Method(120, u"Insert", &I::Insert),
        Method(121, u"Delete", &I::Delete),
        Method(122, u"Post", &I::Post),
        Method(123, u"Cancel", &I::Cancel),
        Property(124, u"Active", &I::Active, &I::SetActive),
        Method(125, u"Locate", &I::Locate, u"KeyFields, KeyValues, Options"),
        Method(126, u"Lookup", &I::Lookup, u"KeyFields, KeyValues, ResultFields"),
        Method(127, u"GetBookmark", &I::GetBookmark),
        Method(128, u"GotoBookmark", &I::GotoBookmark, u"Bookmark"),
        Method(129, u"FreeBookmark", &I::FreeBookmark, u"Bookmark"),
        Method(130, u"BookmarkValid", &I::BookmarkValid, u"Bookmark"),
        Method(131, u"SetFields", &I::SetFields, u"Values"),
        Method(132, u"InsertRecord", &I::InsertRecord, u"Values"),
        Method(133, u"EnableControls", &I::EnableControls),
        Method(134, u"DisableControls", &I::DisableControls),
        Property(135, u"Bookmark", &I::Bookmark, &I::SetBookmark),
        Method(136, u"ClearFields", &I::ClearFields),
        Method(137, u"AppendRecord", &I::AppendRecord, u"Values"),
        Method(138, u"FindField", &I::FindField, u"Name, out Found"),
        Method(139, u"Refresh", &I::Refresh),
        Method(140, u"Resync", &I::Resync, u"Mode"),
        Method(141, u"DestroyFields", &I::DestroyFields),
        Method(142, u"AddField", &I::AddField, u"Name, DataType, Size, Required"),
        Method(143, u"CopyStructure", &I::CopyStructure, u"Source"),
        Method(144, u"Append", &I::Append),
        Property(145, u"State", &I::State),
        Property(146, u"Modified", &I::Modified),
        Property(147, u"RecNo", &I::RecNo, &I::SetRecNo),
        Method(148, u"FieldExists", &I::FieldExists, u"Name"),
        Property(149, u"UpdateStatus", &I::UpdateStatus),
        Method(150, u"SetUpdateStatus", &I::SetUpdateStatus, u"Status"),
        Property(151, u"Value", &I::Value, &I::SetValue, u"Key"),
        Property(152, u"ControlsDisabled", &I::ControlsDisabled),
        Method(153, u"CreateBlobStream", &I::CreateBlobStream, u"Field, Mode"),
        Method(154, u"FindFirst", &I::FindFirst),
        Method(155, u"FindLast", &I::FindLast),
        Method(156, u"FindNext", &I::FindNext),
        Method(157, u"FindPrior", &I::FindPrior),
        Method(158, u"CheckBrowseMode", &I::CheckBrowseMode),
        Method(159, u"CompareBookmarks", &I::CompareBookmarks, u"First, Second"),
        Method(160, u"GetFieldList", &I::GetFieldList, u"FieldNames"),
        Method(161, u"GetFieldNames", &I::GetFieldNames, u"List"),
        Property(162, u"StreamOptions", &I::StreamOptions, &I::SetStreamOptions),
        Method(163, u"CreateClassField", &I::CreateClassField, u"Name, ClassName"),
        Property(164, u"Params", &I::Params),
        Method(165, u"CopyRecord", &I::CopyRecord, u"FieldNames"),
        Method(166, u"PasteRecord", &I::PasteRecord, u"Values, FieldNames, Options"),
        Method(167, u"AllFieldNames", &I::AllFieldNames, u"Delimiter"),
        Method(168, u"SetParam", &I::SetParam, u"Name, Value, DataType, ParamType"),
        Method(169, u"SaveToStream", &I::SaveToStream, u"Stream, Options"),
        Method(170, u"LoadFromStream", &I::LoadFromStream, u"Stream, Options"),
        Method(171, u"ListField", &I::ListField, u"FieldName, Delimiter"),
    });
    return table;
}

const TInterfaceInfo& IDataSetEvents::Members() {
    using I = IDataSetEvents;
    static const auto table = MemberTable<I>({
        Method(1, u"OnCalcFields", &I::OnCalcFields, u"Sender"),
        Method(2, u"OnNewRecord", &I::OnNewRecord, u"Sender"),
        Method(3, u"OnFilterRecord", &I::OnFilterRecord, u"Sender, Accept"),
        Method(4, u"BeforeOpen", &I::BeforeOpen, u"Sender"),
        Method(5, u"BeforeClose", &I::BeforeClose, u"Sender"),
        Method(6, u"BeforeDelete", &I::BeforeDelete, u"Sender"),
        Method(7, u"BeforeInsert", &I::BeforeInsert, u"Sender"),
        Method(8, u"BeforeEdit", &I::BeforeEdit, u"Sender"),
        Method(9, u"BeforePost", &I::BeforePost, u"Sender"),
        Method(10, u"AfterOpen", &I::AfterOpen, u"Sender"),
        Method(11, u"AfterClose", &I::AfterClose, u"Sender"),
        Method(12, u"AfterDelete", &I::AfterDelete, u"Sender"),
        Method(13, u"AfterInsert", &I::AfterInsert, u"Sender"),
        Method(14, u"AfterEdit", &I::AfterEdit, u"Sender"),
        Method(15, u"AfterPost", &I::AfterPost, u"Sender"),
        Method(16, u"OnPostError", &I::OnPostError, u"Sender, Message, Action"),
    });
    return table;
}

} // namespace tessara
