#include "framework/adapters/SqlParamAdapters.h"

#include "framework/adapters/FieldAdapter.h"
#include "platform/com/Members.h"
#include "platform/com/rtti/ClassInfo.h"
#include "platform/core/Encoding.h"

namespace tessara {

// TCollectionAdapter

Ref<IVCLObject> TCollectionAdapter::Add() {
    return AdapterAs<IVCLObject>(&Collection().AddItem(), Me());
}

Ref<IVCLObject> TCollectionAdapter::FindItemID(int id) {
    const TCollection& collection = Collection();
    for (int i = 0; i < collection.ItemCount(); ++i) {
        QObject& item = collection.ItemAt(i);
        const TPropInfo* property = ClassOf(item).FindProperty(u"ID"_s);
        if (property && property->get(item).ToInt() == id)
            return AdapterAs<IVCLObject>(&item, Me());
    }
    return {};
}

Ref<IVCLObject> TCollectionAdapter::Items(int index) {
    const TCollection& collection = Collection();
    CheckIndex(index, collection.ItemCount());
    return AdapterAs<IVCLObject>(&collection.ItemAt(index), Me());
}

void TCollectionAdapter::SetItems(int index, const Ref<IUnknown>& item) {
    const TCollection& collection = Collection();
    CheckIndex(index, collection.ItemCount());
    QObject& target = collection.ItemAt(index);
    QObject* source = AdaptedObject(item.Get(), ClassOf(target).Name());
    if (item && !source)
        RaiseIncompatible(ClassOf(target).Name());
    if (!source)
        return;
    auto* to = dynamic_cast<TParam*>(&target);
    if (!to)
        throw Exception(u"Метод не реализован"_s, HResult::NotImplemented);
    const auto& from = static_cast<const TParam&>(*source);
    to->Name = from.Name;
    to->Value = from.Value;
    to->DataType = from.DataType;
    to->ParamType = from.ParamType;
}

// TSQLParamsAdapter

Ref<ISQLParam> TSQLParamsAdapter::ParamResult(TParam* param) {
    return AdapterAs<ISQLParam>(param, Me());
}

void TSQLParamsAdapter::AddParam(const Ref<IUnknown>& param) {
    TParams& params = Params();
    auto* item = AdaptedAs<TParam>(param.Get(), u"TParam"_s);
    if (!item)
        RaiseIncompatible(u"TParam"_s);
    params.AddParam(*item);
}

void TSQLParamsAdapter::RemoveParam(const Ref<IUnknown>& param) {
    TParams& params = Params();
    auto* item = AdaptedAs<TParam>(param.Get(), u"TParam"_s);
    if (!item)
        RaiseIncompatible(u"TParam"_s);
    // The parameter lives on with its adapter, which now owns it.
    if (std::unique_ptr<TParam> removed = params.RemoveParam(*item)) {
        removed.release();
        As<IVCLComObject>(param)->FreeOnRelease();
    }
}

Ref<ISQLParam> TSQLParamsAdapter::CreateParam(int fieldType, const QString& name, int paramType) {
    if (paramType < 0 || paramType > int(TParamType::Result))
        throw EListError(paramType);
    return ParamResult(&Params().CreateParam(TFieldType(fieldType), name, TParamType(paramType)));
}

Ref<ISQLParam> TSQLParamsAdapter::ParamByName(const QString& name) {
    return ParamResult(&Params().ParamByName(name));
}

Ref<ISQLParam> TSQLParamsAdapter::FindParam(const QString& name) {
    return ParamResult(Params().FindParam(name));
}

// TSQLParamAdapter

void TSQLParamAdapter::SetDataType(int type) {
    Param().DataType = TFieldType(type & 0x7F);
}

void TSQLParamAdapter::SetParamType(int type) {
    if ((type & 0x7F) > int(TParamType::Result))
        throw EListError(type);
    Param().ParamType = TParamType(type & 0x7F);
}

void TSQLParamAdapter::AssignField(const Ref<IUnknown>& field) {
    TParam& param = Param();
    if (!field)
        return;
    auto* source = AdaptedAs<TField>(field.Get(), u"TField"_s);
    if (!source)
        RaiseIncompatible(u"TField"_s);
    param.AssignField(*source);
}

// TQueryManagerAdapter

TQueryManager& TQueryManagerAdapter::Manager() const {
    if (auto* manager = dynamic_cast<TQueryManager*>(Wrapped()))
        return *manager;
    throw Exception(u"Неверная инициализация TQueryManagerAdapter"_s);
}

void* TQueryManagerAdapter::QueryInterface(const Guid& iid) {
    if (iid != IQueryManager::Iid)
        return Automates::QueryInterface(iid);
    auto* manager = dynamic_cast<TQueryManager*>(Wrapped());
    m_host = manager ? manager->Interface() : nullptr;
    if (!m_host)
        throw Exception(u"Нет доступа к IQueryManager"_s, HResult::NoInterface);
    return m_host.Get();
}

void TQueryManagerAdapter::ExecSQL(bool inTransaction, const QString& text, const Variant&) {
    TQueryManager& manager = Manager();
    if (inTransaction)
        manager.Transact([&] { manager.Execute(text); });
    else
        manager.Execute(text);
}

Ref<IAbstractDataSet> TQueryManagerAdapter::Tables() {
    return GetDataSetAdapter(static_cast<IVCLObject*>(this), &Manager().Tables());
}

Ref<ISQLParams> TQueryManagerAdapter::Params() {
    return AdapterAs<ISQLParams>(&Manager().Params(), static_cast<IVCLObject*>(this));
}

void TQueryManagerAdapter::ExecuteScript(const Ref<IUnknown>& stream) {
    TQueryManager& manager = Manager();
    const Ref<IStream> data = As<IStream>(stream);
    if (!data)
        throw Exception(u"Интерфейс IStream не поддерживается"_s, HResult::NoInterface);
    manager.ExecuteScript(FromWin1251(data->Data().Bytes()));
}

// Member tables

const TInterfaceInfo& ICollection::Members() {
    using I = ICollection;
    static const auto table = MemberTable<I>({
        Method(101, u"Add", &I::Add),
        Method(102, u"FindItemID", &I::FindItemID, u"ID"),
        Property(103, u"Count", &I::Count),
        Property(104, u"Items", &I::Items, &I::SetItems, u"Index"),
        Method(105, u"Clear", &I::Clear),
    });
    return table;
}

const TInterfaceInfo& ISQLParams::Members() {
    using I = ISQLParams;
    static const auto table = MemberTable<I>({
        Method(201, u"AddParam", &I::AddParam, u"Param"),
        Method(202, u"RemoveParam", &I::RemoveParam, u"Param"),
        Method(203, u"CreateParam", &I::CreateParam, u"FieldType, ParamName, ParamType"),
        Method(204, u"ParamByName", &I::ParamByName, u"Name"),
        Method(205, u"FindParam", &I::FindParam, u"Name"),
    });
    return table;
}

const TInterfaceInfo& ISQLParam::Members() {
    using I = ISQLParam;
    static const auto table = MemberTable<I>({
        Property(101, u"AsString", &I::AsString, &I::SetAsString),
        Property(102, u"AsInteger", &I::AsInteger, &I::SetAsInteger),
        Property(103, u"AsFloat", &I::AsFloat, &I::SetAsFloat),
        Property(104, u"Value", &I::Value, &I::SetValue),
        Property(105, u"Name", &I::Name, &I::SetName),
        Property(106, u"DataType", &I::DataType, &I::SetDataType),
        Property(107, u"ParamType", &I::ParamType, &I::SetParamType),
        Method(108, u"Clear", &I::Clear),
        Method(109, u"AssignField", &I::AssignField, u"Field"),
        Property(110, u"IsNull", &I::IsNull),
    });
    return table;
}

const TInterfaceInfo& IDBOQueryManager::Members() {
    using I = IDBOQueryManager;
    static const auto table = MemberTable<I>({
        Property(101, u"ConnectionHandle", &I::ConnectionHandle, &I::SetConnectionHandle),
        Property(102, u"SessionNumber", &I::SessionNumber),
        Method(103, u"StartTransaction", &I::StartTransaction),
        Method(104, u"Commit", &I::Commit),
        Method(105, u"RollBack", &I::RollBack),
        Method(106, u"ExecSQL", &I::ExecSQL, u"InTransaction, Text, Reserved"),
        Method(107, u"Disconnect", &I::Disconnect),
        Property(108, u"Tables", &I::Tables),
        Property(109, u"Connected", &I::Connected),
        Property(110, u"InTransaction", &I::InTransaction),
        Property(111, u"ReadOnly", &I::ReadOnly),
        Property(112, u"Logging", &I::Logging, &I::SetLogging),
        Property(113, u"Params", &I::Params),
        Method(114, u"ExecuteScript", &I::ExecuteScript, u"Stream"),
    });
    return table;
}

} // namespace tessara
