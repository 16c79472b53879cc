#include "framework/adapters/StaticSetAdapter.h"

#include "platform/com/Members.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/data/OleQueryManager.h"
#include "platform/data/PackedTable.h"

namespace tessara {
namespace {

/// A data set that a source interface stands for, for one call.
class TSource {
public:
    TSource(IUnknown* intf, const QString& member)
        : m_dataSet(GetDataSetOrTransporter(intf, m_owned)) {
        if (!m_dataSet) {
            throw Exception(
                u"%1: Невозможно получить данные - неверная ссылка или интерфейс источника"_s.arg(
                    member));
        }
    }
    ~TSource() {
        if (m_owned)
            delete m_dataSet;
    }
    TDataSet& operator*() const { return *m_dataSet; }

private:
    bool m_owned = false;
    TDataSet* m_dataSet;
};

Ref<IStream> RequireStream(const Ref<IUnknown>& intf) {
    if (const Ref<IStream> stream = As<IStream>(intf))
        return stream;
    throw Exception(u"Интерфейс IStream не поддерживается"_s, HResult::NoInterface);
}

std::vector<TOperation> Operations(const Variant& codes) {
    std::vector<TOperation> operations;
    for (int i = codes.LowBound(); i <= codes.HighBound(); ++i)
        operations.push_back(TOperation(quint8(codes.At(i).ToInt())));
    return operations;
}

TSqlSection SectionOf(const Variant& section) {
    int code = -1;
    if (section.IsInteger()) {
        code = section.ToInt();
    } else {
        const QString text = section.ToString();
        bool number = false;
        const int value = text.trimmed().toInt(&number);
        if (number && value != -1) {
            code = value;
        } else {
            const auto named = std::ranges::find_if(
                SwapDataIdents, [&](QStringView ident) { return SameText(ident, text); });
            if (named == SwapDataIdents.end())
                throw Exception(u"Неизвестная секция: "_s + text);
            code = int(named - SwapDataIdents.begin());
        }
    }
    if (code < 0 || code >= int(SwapDataIdents.size()))
        throw Exception(u"Неизвестная секция: "_s + section.ToString());
    return TSqlSection(code);
}

/// The bytes that a value stands for: those of a stream, a file or an array.
QByteArray BytesOf(const Variant& source) {
    if (source.IsObject())
        return RequireStream(source.ToObject())->Data().Bytes();
    if (source.IsString())
        return ReadFile(source.ToString());
    return source.ToBytes();
}

} // namespace

TStaticSetAdapter::TStaticSetAdapter()
    : m_setEvents(AddConnectionPoint(IStaticSetEvents::Members(), SinkCount::Single,
                                     [this](const Ref<IDispatch>&, bool on) { Connected(on); })) {}

TStaticSetAdapter::~TStaticSetAdapter() {
    Connected(false);
}

void TStaticSetAdapter::Move(int distance) {
    m_recordSkipped = Set().MoveBy(distance) != distance;
}

void TStaticSetAdapter::CopyStructure(const Ref<IAbstractDataSet>& source) {
    if (!AdapterInheritsFrom(source.Get(), u"TDataSet"_s))
        return TAbstractDataSetAdapter::CopyStructure(source);
    EmptyCache();
    AssignFields(Set(), *static_cast<TDataSet*>(source->Wrapped()));
}

void TStaticSetAdapter::SetUpdateStatus(int status) {
    if (status < 0 || status > int(TUpdateStatus::Deleted))
        throw EListError(status);
    Set().SetUpdateStatus(TUpdateStatus(status));
}

Ref<ISQLParams> TStaticSetAdapter::Params() {
    return AdapterAs<ISQLParams>(&Set().Params(), static_cast<IStaticSet*>(this));
}

void TStaticSetAdapter::GroupData(const Ref<IUnknown>& source, const QString& text) {
    TStaticSet& set = Set();
    if (!source)
        return tessara::GroupData(set, set, text);
    const TSource data(source.Get(), u"GroupData"_s);
    tessara::GroupData(set, *data, text);
}

void TStaticSetAdapter::PumpData(const Ref<IUnknown>& source, const QString& mapping) {
    TStaticSet& set = Set();
    const TSource data(source.Get(), u"PumpData"_s);
    PumpMappedData(set, *data, mapping, TUpdateStatus::Unmodified, -1);
}

void TStaticSetAdapter::Assign(const Ref<IUnknown>& source) {
    TStaticSet& set = Set();
    const TSource data(source.Get(), u"Assign"_s);
    EmptyCache();
    AssignData(set, *data);
}

Ref<IStrings> TStaticSetAdapter::SQLScript() {
    Set();
    return As<IStrings>(GetProperty(u"SQLScript"_s).ToObject());
}

void TStaticSetAdapter::SetSQLScript(const Ref<IStrings>& lines) {
    Set().SQLScript().SetLines(lines ? lines->Lines() : QStringList());
}

void TStaticSetAdapter::SetRange(const Variant& startValues, const Variant& endValues) {
    Set().SetRange(VariantToList(startValues), VariantToList(endValues));
}

Ref<IDBOQueryManager> TStaticSetAdapter::QueryManager() {
    TStaticSet& set = Set();
    if (m_queryManager)
        return As<IDBOQueryManager>(m_queryManager);
    return AdapterAs<IDBOQueryManager>(set.QueryManager(), static_cast<IStaticSet*>(this));
}

void TStaticSetAdapter::SetQueryManager(const Ref<IUnknown>& manager) {
    TStaticSet& set = Set();
    m_queryManager = manager;
    if (!manager)
        return set.SetQueryManager(nullptr);
    const Ref<IVCLObject> adapter = As<IVCLObject>(manager);
    if (auto* own = adapter ? dynamic_cast<TQueryManager*>(adapter->Wrapped()) : nullptr)
        return set.SetQueryManager(own);
    const Ref<IQueryManager> host = As<IQueryManager>(manager);
    if (!host) {
        m_queryManager = nullptr;
        throw Exception(u"Интерфейс IQueryManager не поддерживается"_s, HResult::NoInterface);
    }
    const QList<TOleQueryManager*> found =
        set.findChildren<TOleQueryManager*>(Qt::FindDirectChildrenOnly);
    TOleQueryManager* ole = found.isEmpty() ? new TOleQueryManager(&set) : found.last();
    ole->SetInterface(host);
    set.SetQueryManager(ole);
}

void TStaticSetAdapter::StreamMethod1(const Ref<IUnknown>& stream, bool withParams) {
    PackMappedData(Set(), RequireStream(stream)->Data(), {},
                   DefaultPackOptions | (withParams ? pkParams : 0));
}

void TStaticSetAdapter::StreamMethod2(const Ref<IUnknown>& stream, bool replaceFields) {
    TStaticSet& set = Set();
    TStream& data = RequireStream(stream)->Data();
    if (data.AtEnd())
        data.Seek(0);
    EmptyCache();
    UnPackMappedData(data, set, DefaultPackOptions | (replaceFields ? pkReplaceFields : 0));
}

void TStaticSetAdapter::SetParamText(const QString& name, const QString& value) {
    Set().SetParam(name, value);
}

int TStaticSetAdapter::BlobPageSize() {
    Set();
    AppLog().Message(u"Deprecated IStaticSet.BlobPageSize"_s);
    return 0;
}

void TStaticSetAdapter::SetBlobPageSize(int) {
    BlobPageSize();
}

void TStaticSetAdapter::Clear() {
    EmptyCache();
    Set().Clear();
}

bool TStaticSetAdapter::Search(const QString& fieldNames, const Variant& values) {
    return Set().Locate(fieldNames, values);
}

Ref<IUnknown> TStaticSetAdapter::Relation() {
    const TStaticSet& set = Set();
    const Ref<IStream> stream = MakeStream();
    PackMappedData(set, stream->Data());
    stream->Data().Seek(0);
    return stream;
}

Ref<IUnknown> TStaticSetAdapter::SecondRelation() {
    const Ref<IStream> stream = MakeStream();
    PackMappedData(Set().DeltaSet(true), stream->Data());
    stream->Data().Seek(0);
    return stream;
}

QString TStaticSetAdapter::PrepareSQL(int status, int index) {
    if (status < 0 || status > int(TUpdateStatus::Deleted))
        throw EListError(status);
    return Set().Sql().PrepareSQL(TUpdateStatus(status), index);
}

QString TStaticSetAdapter::GetSQL(const Variant& section, int index) {
    return Set().Sql().GetSQL(SectionOf(section), index);
}

void TStaticSetAdapter::SetSQLText(const Variant& section, int index, const QString& text) {
    Set().Sql().SetSQL(SectionOf(section), index, text);
}

int TStaticSetAdapter::ApplyAndCommitUpdates() {
    TStaticSet& set = Set();
    const int applied = set.ApplyUpdates();
    set.CommitUpdates();
    return applied;
}

int TStaticSetAdapter::LocateIndex(const QString& fields, const Variant& values, int options) {
    return Set().LocateIndex(fields, values, TLocateOptions::fromInt(options & 3));
}

bool TStaticSetAdapter::AdvLocate(const QString& fields, const Variant& values, int options) {
    return Set().LocateNext(fields, values, TLocateOptions::fromInt(options & 3), true);
}

int TStaticSetAdapter::FindKeyIndex(const Variant& values) {
    return Set().FindKeyIndex(VariantToList(values));
}

void TStaticSetAdapter::SaveBlobToStream(const Variant& field, const Variant& target) {
    const QByteArray bytes = FieldByKey(field).AsBytes();
    if (target.IsString())
        return SaveFile(target.ToString(), bytes);
    RequireStream(target.ToObject())->Data().WriteBytes(bytes);
}

void TStaticSetAdapter::LoadBlobFromStream(const Variant& field, const Variant& source) {
    TField& target = FieldByKey(field);
    target.SetAsBytes(BytesOf(source));
}

void TStaticSetAdapter::CheckDataFilter() {
    TStaticSet& set = Set();
    if (set.Filtered())
        set.Refresh();
}

void TStaticSetAdapter::ClearHide() {
    TStaticSet& set = Set();
    set.CancelRange();
    set.SetFiltered(false);
}

void TStaticSetAdapter::DisableEvents(const Variant& codes) {
    Set().DisableEvents(Operations(codes));
}

void TStaticSetAdapter::EnableEvents(const Variant& codes) {
    Set().EnableEvents(Operations(codes));
}

void TStaticSetAdapter::Reopen() {
    CheckCache();
    Set().Reopen();
}

void TStaticSetAdapter::SetMarkerChar(const QString& marker) {
    if (!marker.isEmpty())
        Set().Sql().MarkerChar = QChar(marker.front().unicode() & 0xFF);
}

Ref<IVCLObject> TStaticSetAdapter::MasterSource() {
    TStaticSet& set = Set();
    if (m_masterSource)
        return As<IVCLObject>(m_masterSource);
    return AdapterAs<IVCLObject>(set.MasterSource(), static_cast<IStaticSet*>(this));
}

void TStaticSetAdapter::SetMasterSource(const Ref<IUnknown>& source) {
    TStaticSet& set = Set();
    if (source)
        CheckAdapterClass(source.Get(), u"TDataSource"_s);
    set.SetMasterSource(source ? AdaptedAs<TDataSource>(source.Get(), u"TDataSource"_s) : nullptr);
    m_masterSource = source;
}

void TStaticSetAdapter::SetMacroOptions(const Variant& options) {
    SetProperty(u"MacroOptions"_s, options);
}

void TStaticSetAdapter::SetUpdateRecordTypes(const Variant& types) {
    SetProperty(u"UpdateRecordTypes"_s, types);
}

Ref<IAbstractDataSet> TStaticSetAdapter::DeltaSet(bool oldValues) {
    return GetDataSetAdapter(static_cast<IStaticSet*>(this), &Set().DeltaSet(oldValues));
}

bool TStaticSetAdapter::NextRow(Variant& row) {
    // The row travels as the four bytes of its bookmark; none stands before the first.
    const TStaticSet& set = Set();
    const QByteArray bytes = row.ToBytes();
    qint32 bookmark = NoBookmark;
    std::memcpy(&bookmark, bytes.constData(), std::min<size_t>(sizeof bookmark, bytes.size()));
    const int next = bookmark == NoBookmark ? 0 : set.RowOfBookmark(bookmark) + 1;
    if (next <= 0 && bookmark != NoBookmark)
        return false;
    bookmark = set.BookmarkAt(next);
    row = QByteArray(reinterpret_cast<const char*>(&bookmark), sizeof bookmark);
    return bookmark != NoBookmark;
}

int TStaticSetAdapter::ChangeCount(int kind) {
    if (kind < 0 || kind > int(TUpdateStatus::Deleted))
        throw EListError(kind);
    return Set().ChangeCount(TUpdateStatus(kind));
}

Ref<ISQLParam> TStaticSetAdapter::NeedParam(const QString& name, const Variant& value,
                                            int paramType, int dataType) {
    TParam& param = Set().Params().NeedParam(name, value, TFieldType(quint8(dataType)),
                                             TParamType(quint8(paramType)));
    return AdapterAs<ISQLParam>(&param, static_cast<IStaticSet*>(this));
}

Variant TStaticSetAdapter::PrevFieldValue(const Ref<IUnknown>& field) {
    Set();
    auto* data = dynamic_cast<TField*>(AdaptedObject(field.Get(), u"TField"_s));
    if (!data)
        RaiseIncompatible(u"TField"_s);
    return data->OldValue();
}

void TStaticSetAdapter::LoadStream(const Ref<IStream>& stream) {
    TStaticSet& set = Set();
    const TSource transporter(stream.Get(), u"Load"_s);
    EmptyCache();
    AssignData(set, *transporter);
}

// Events

void TStaticSetAdapter::Connected(bool connected) {
    auto* set = dynamic_cast<TStaticSet*>(Wrapped());
    if (!set || connected == m_hooked)
        return;
    m_hooked = connected;
    connected ? Hook(*set) : Unhook(*set);
}

void TStaticSetAdapter::Hook(TStaticSet& set) {
    using I = IStaticSetEvents;
    m_saved.beforeOperation = std::exchange(set.BeforeOperation, [this](TOperation operation) {
        Fire(m_saved.beforeOperation, operation);
        m_setEvents.Fire(&I::BeforeOperation, Self(), int(operation));
    });
    m_saved.afterOperation = std::exchange(set.AfterOperation, [this](TOperation operation) {
        Fire(m_saved.afterOperation, operation);
        m_setEvents.Fire(&I::AfterOperation, Self(), int(operation));
    });
    m_saved.applyProgress = std::exchange(set.OnApplyProgress, [this](int done, int total) {
        Fire(m_saved.applyProgress, done, total);
        m_setEvents.Fire(&I::OnPairNotify, Self(), done, total);
    });
    m_saved.getParam = std::exchange(set.Sql().OnGetParam, [this](TParamQuery& query) {
        Fire(m_saved.getParam, query);
        Variant record = Variant::Array({query.name, int(query.section), query.statement,
                                         int(query.status), query.value, query.answered});
        m_setEvents.Fire(&I::OnParamRecordQuery, Self(), record);
        if (record.IsArray() && record.HighBound() - record.LowBound() >= 5) {
            query.value = record.At(record.LowBound() + 4).ToString();
            query.answered = record.At(record.LowBound() + 5).ToBool();
        }
    });
    m_saved.statement =
        std::exchange(set.Sql().OnStatement, [this](TSqlSection section, int index, QString& text) {
            Variant result = m_saved.statement ? m_saved.statement(section, index, text) : true;
            Variant value = text;
            m_setEvents.Fire(&I::OnTextQuery, SetSelf(), int(section), index, value, result);
            text = value.ToString();
            return result.ToBool();
        });
    m_saved.nextNumber = std::exchange(set.OnNextNumber, [this, &set] {
        Variant value = m_saved.nextNumber ? Variant(m_saved.nextNumber()) : Variant();
        m_setEvents.Fire(&I::OnIntegerQuery, SetSelf(), value);
        if (value.HasValue())
            return value.ToInt();
        // Left empty: the set numbers the record itself.
        auto own = std::exchange(set.OnNextNumber, nullptr);
        const auto restore = qScopeGuard([&] { set.OnNextNumber = std::move(own); });
        return set.NextNumber();
    });
    m_saved.dataChanged = std::exchange(set.OnDataChanged, [this] {
        Fire(m_saved.dataChanged);
        m_setEvents.Fire(&I::OnDataChanged, Self());
    });
    m_saved.dataScrolled = std::exchange(set.OnDataScrolled, [this] {
        Fire(m_saved.dataScrolled);
        m_setEvents.Fire(&I::OnDataScrolled, Self());
    });
    m_saved.modifyQuery = std::exchange(set.OnModifyQuery, [this](bool& allow) {
        Fire(m_saved.modifyQuery, allow);
        Variant value = allow;
        m_setEvents.Fire(&I::OnModifyQuery, Self(), value);
        allow = value.ToBool();
    });
}

void TStaticSetAdapter::Unhook(TStaticSet& set) {
    set.BeforeOperation = std::move(m_saved.beforeOperation);
    set.AfterOperation = std::move(m_saved.afterOperation);
    set.OnApplyProgress = std::move(m_saved.applyProgress);
    set.Sql().OnGetParam = std::move(m_saved.getParam);
    set.Sql().OnStatement = std::move(m_saved.statement);
    set.OnNextNumber = std::move(m_saved.nextNumber);
    set.OnDataChanged = std::move(m_saved.dataChanged);
    set.OnDataScrolled = std::move(m_saved.dataScrolled);
    set.OnModifyQuery = std::move(m_saved.modifyQuery);
}

// Member tables

const TInterfaceInfo& IStaticSet::Members() {
    using I = IStaticSet;
    static const auto table = MemberTable<I>({
        Method(301, u"GroupData", &I::GroupData, u"Source, Text"),
        Method(302, u"PumpData", &I::PumpData, u"Source, Mapping"),
        Property(303, u"KeyFieldNames", &I::KeyFieldNames, &I::SetKeyFieldNames),
        Property(304, u"IndexFieldNames", &I::IndexFieldNames, &I::SetIndexFieldNames),
        Property(305, u"SQLScript", &I::SQLScript, &I::SetSQLScript),
        Method(306, u"SetRange", &I::SetRange, u"StartValues, EndValues"),
        Method(307, u"SetScope", &I::SetScope, u"Values"),
        Method(308, u"CancelRange", &I::CancelRange),
        Method(309, u"FindKey", &I::FindKey, u"Values"),
        Property(310, u"QueryManager", &I::QueryManager, &I::SetQueryManager),
        Method(311, u"Assign", &I::Assign, u"Source"),
        Method(312, u"StreamMethod1", &I::StreamMethod1, u"Stream, Flag"),
        Method(313, u"StreamMethod2", &I::StreamMethod2, u"Stream, Flag"),
        Method(314, u"GetParamText", &I::GetParamText, u"Name"),
        Method(315, u"SetParamText", &I::SetParamText, u"Name, Value"),
        Property(316, u"BlobPageSize", &I::BlobPageSize, &I::SetBlobPageSize),
        Method(317, u"Clear", &I::Clear),
        Method(318, u"Reset", &I::Reset),
        Method(319, u"ApplyUpdates", &I::ApplyUpdates),
        Method(320, u"CancelUpdates", &I::CancelUpdates),
        Property(321, u"CachedUpdates", &I::CachedUpdates, &I::SetCachedUpdates),
        Method(322, u"Search", &I::Search, u"FieldNames, Values"),
        Property(323, u"SQL", &I::SQL, &I::SetSQL),
        Method(324, u"CommitUpdates", &I::CommitUpdates),
        Property(325, u"Relation", &I::Relation),
        Property(326, u"SecondRelation", &I::SecondRelation),
        Method(327, u"RevertRecord", &I::RevertRecord),
        Property(328, u"UpdatesPending", &I::UpdatesPending),
        Method(329, u"RefreshRecord", &I::RefreshRecord, u"Marked"),
        Method(330, u"BeginUpdate", &I::BeginUpdate),
        Method(331, u"EndUpdate", &I::EndUpdate),
        Method(332, u"PrepareSQL", &I::PrepareSQL, u"Status, Index"),
        Method(333, u"GetSQL", &I::GetSQL, u"Section, Index"),
        Method(334, u"SetSQL", &I::SetSQLText, u"Section, Index, Text"),
        Method(335, u"ApplyAndCommitUpdates", &I::ApplyAndCommitUpdates),
        Method(336, u"LocateIndex", &I::LocateIndex, u"Fields, Values, Options"),
        Method(337, u"AdvLocate", &I::AdvLocate, u"Fields, Values, Options"),
        Method(338, u"FindKeyIndex", &I::FindKeyIndex, u"Values"),
        Method(339, u"SaveBlobToStream", &I::SaveBlobToStream, u"Field, Target"),
        Method(340, u"CheckDataFilter", &I::CheckDataFilter),
        Method(341, u"CheckDataOrder", &I::CheckDataOrder),
        Method(342, u"ClearHide", &I::ClearHide),
        Method(343, u"DisableEvents", &I::DisableEvents, u"Codes"),
        Method(344, u"EnableEvents", &I::EnableEvents, u"Codes"),
        Method(345, u"Reopen", &I::Reopen),
        Property(346, u"RecordSkiped", &I::RecordSkiped),
        Property(347, u"MarkerChar", &I::MarkerChar, &I::SetMarkerChar),
        Property(348, u"RowsToAffect", &I::RowsToAffect, &I::SetRowsToAffect),
        Property(349, u"MasterFields", &I::MasterFields, &I::SetMasterFields),
        Property(350, u"MasterSource", &I::MasterSource, &I::SetMasterSource),
        Property(351, u"NumberFields", &I::NumberFields, &I::SetNumberFields),
        Property(352, u"Options", &I::Options, &I::SetOptions),
        Property(353, u"MacroOptions", &I::MacroOptions, &I::SetMacroOptions),
        Property(354, u"UpdateRecordTypes", &I::UpdateRecordTypes, &I::SetUpdateRecordTypes),
        Method(355, u"DeltaSet", &I::DeltaSet, u"OldValues"),
        Method(356, u"NextRow", &I::NextRow, u"Row"),
        Method(357, u"ChangeCount", &I::ChangeCount, u"Kind"),
        Method(358, u"SetRangeStart", &I::SetRangeStart),
        Method(359, u"SetRangeEnd", &I::SetRangeEnd),
        Method(360, u"ApplyRange", &I::ApplyRange),
        Property(361, u"IsRanged", &I::IsRanged),
        Method(362, u"RefreshMark", &I::RefreshMark, u"Mark"),
        Method(363, u"ClearRefreshList", &I::ClearRefreshList),
        Method(364, u"NeedParam", &I::NeedParam, u"Name, Value, ParamType, DataType"),
        Method(365, u"PrevFieldValue", &I::PrevFieldValue, u"Field"),
        Method(366, u"LoadBlobFromStream", &I::LoadBlobFromStream, u"Field, Source"),
        Method(367, u"PushView", &I::PushView),
        Method(368, u"PopView", &I::PopView),
        Method(369, u"ResetView", &I::ResetView),
    });
    return table;
}

const TInterfaceInfo& IStaticSetEvents::Members() {
    using I = IStaticSetEvents;
    static const auto table = MemberTable<I>({
        Method(101, u"BeforeOperation", &I::BeforeOperation, u"Sender, Operation"),
        Method(102, u"AfterOperation", &I::AfterOperation, u"Sender, Operation"),
        Method(103, u"OnPairNotify", &I::OnPairNotify, u"Sender, First, Second"),
        Method(105, u"OnParamRecordQuery", &I::OnParamRecordQuery, u"Sender, Record"),
        Method(106, u"OnTextQuery", &I::OnTextQuery, u"Sender, Code, Value, Text, Result"),
        Method(107, u"OnIntegerQuery", &I::OnIntegerQuery, u"Sender, Value"),
        Method(108, u"OnDataChanged", &I::OnDataChanged, u"Sender"),
        Method(109, u"OnDataScrolled", &I::OnDataScrolled, u"Sender"),
        Method(110, u"OnModifyQuery", &I::OnModifyQuery, u"Sender, Allow"),
    });
    return table;
}

Ref<IAbstractDataSet> StaticSetFromFile(const QString& fileName) {
    TStream stream(ReadFile(fileName));
    auto set = std::make_unique<TStaticSet>();
    {
        const TUpdateScope update(*set);
        UnPackMappedData(stream, *set);
    }
    set->First();
    return GetDataSetAdapter(nullptr, set.release(), true);
}

} // namespace tessara
