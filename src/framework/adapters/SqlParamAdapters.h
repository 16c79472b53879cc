#pragma once

#include "framework/adapters/ObjectAdapter.h"
#include "platform/data/Params.h"
#include "platform/data/QueryManager.h"

namespace tessara {

/// Any collection for scripts.
class TCollectionAdapter : public Automates<TObjectAdapter, ICollection> {
public:
    Ref<IVCLObject> Add() override;
    Ref<IVCLObject> FindItemID(int id) override;
    int Count() override { return Collection().ItemCount(); }
    Ref<IVCLObject> Items(int index) override;
    void SetItems(int index, const Ref<IUnknown>& item) override;
    void Clear() override { Collection().ClearItems(); }

protected:
    TCollection& Collection() const { return Object<TCollection>(); }
    Ref<IUnknown> Me() { return static_cast<IVCLObject*>(this); }
};

/// The parameters of a data set or a query manager.
class TSQLParamsAdapter : public Automates<TCollectionAdapter, ISQLParams> {
public:
    void AddParam(const Ref<IUnknown>& param) override;
    void RemoveParam(const Ref<IUnknown>& param) override;
    Ref<ISQLParam> CreateParam(int fieldType, const QString& name, int paramType) override;
    Ref<ISQLParam> ParamByName(const QString& name) override;
    Ref<ISQLParam> FindParam(const QString& name) override;

private:
    TParams& Params() const { return Object<TParams>(); }
    Ref<ISQLParam> ParamResult(TParam* param);
};

class TSQLParamAdapter : public Automates<TObjectAdapter, ISQLParam> {
public:
    QString AsString() override { return Param().Value.ToString(); }
    void SetAsString(const QString& text) override { Param().Value = text; }
    int AsInteger() override { return Param().Value.ToInt(); }
    void SetAsInteger(int value) override { Param().Value = value; }
    double AsFloat() override { return Param().Value.ToDouble(); }
    void SetAsFloat(double value) override { Param().Value = value; }
    Variant Value() override { return Param().Value; }
    void SetValue(const Variant& value) override { Param().Value = value; }
    QString Name() override { return Param().Name; }
    void SetName(const QString& name) override { Param().Name = name; }
    int DataType() override { return int(Param().DataType) & 0x7F; }
    void SetDataType(int type) override;
    int ParamType() override { return int(Param().ParamType) & 0x7F; }
    void SetParamType(int type) override;
    void Clear() override { Param().Value = Variant::Null(); }
    void AssignField(const Ref<IUnknown>& field) override;
    bool IsNull() override { return !Param().Value.HasValue(); }

private:
    TParam& Param() const { return Object<TParam>(); }
};

/// The program's way to its database, for scripts.
class TQueryManagerAdapter : public Automates<TComponentAdapter, IDBOQueryManager> {
public:
    void* QueryInterface(const Guid& iid) override;

    int ConnectionHandle() override { return 0; }
    void SetConnectionHandle(int) override {}
    int SessionNumber() override { return -1; }
    bool StartTransaction() override { return Manager().StartTransaction(); }
    bool Commit() override { return Manager().Commit(); }
    bool RollBack() override { return Manager().RollBack(); }
    void ExecSQL(bool inTransaction, const QString& text, const Variant& unused) override;
    void Disconnect() override { Manager().Disconnect(); }
    Ref<IAbstractDataSet> Tables() override;
    bool Connected() override { return Manager().Connected(); }
    bool InTransaction() override { return Manager().InTransaction(); }
    bool ReadOnly() override { return Manager().ReadOnly(); }
    bool Logging() override { return Manager().Logging; }
    void SetLogging(bool logging) override { Manager().Logging = logging; }
    Ref<ISQLParams> Params() override;
    void ExecuteScript(const Ref<IUnknown>& stream) override;

private:
    TQueryManager& Manager() const;

    Ref<IQueryManager> m_host;
};

} // namespace tessara
