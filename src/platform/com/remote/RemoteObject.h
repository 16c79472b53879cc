#pragma once

#include "platform/com/Proxy.h"

#include <map>

namespace tessara::remote {

class TConnection;
class TRemoteTypeInfo;

/// Stands for one object of another process. It owns the proxies of that object's interfaces,
/// which share its identity and its reference count.
class TRemoteObject : public TInterfacedObject<IDispatch> {
public:
    TRemoteObject(std::shared_ptr<TConnection> connection, int number, bool isDispatch);
    /// Null for an object of this process.
    static TRemoteObject* From(IUnknown* object);

    TConnection& Connection() const { return *m_connection; }
    int Number() const { return m_number; }
    void CountMention() { ++m_mentions; }

    void* QueryInterface(const Guid& iid) override;
    /// The peer's member table, asked for once; null when the peer has none or is out of reach.
    const TInterfaceInfo* TypeInfo() override;
    std::optional<DispId> FindMember(const QString& name) override;
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) override;
    Variant InvokeOn(const Guid& iid, DispId id, InvokeKind kind, std::span<Variant> arguments);

private:
    ~TRemoteObject() override;
    Variant Self() { return Ref<IUnknown>(this); }
    void* ProxyFor(const Guid& iid);
    bool PeerSupports(const Guid& iid);

    std::shared_ptr<TConnection> m_connection;
    int m_number;
    int m_mentions = 0;
    bool m_isDispatch;
    /// Null for an interface that the object lacks.
    std::map<Guid, std::unique_ptr<TProxyBase>> m_proxies;
    std::unique_ptr<TRemoteTypeInfo> m_typeInfo;
    bool m_described = false;
};

} // namespace tessara::remote
