#pragma once

#include "platform/com/Function.h"

#include <memory>

/// Lets an interface cross between processes. IDispatch, connection points and streams do so as
/// they are; any other interface needs a member table and, in a header that both ends include,
///
///     class TCounterProxy : public TProxy<ICounter> {
///     public:
///         int Add(int amount) override { return Call(&ICounter::Add, amount); }
///     };
///     inline const TRemoteInterface<TCounterProxy> CounterRemoting;
namespace tessara {

namespace remote {
class TRemoteObject;
}

/// Leaves identity, counting and late-bound calls to the remote object that owns it.
class TProxyBase : public virtual IDispatch {
public:
    ~TProxyBase() override = default;

    void* QueryInterface(const Guid& iid) override;
    int AddRef() override;
    int Release() override;
    const TInterfaceInfo* TypeInfo() override;
    std::optional<DispId> FindMember(const QString& name) override;
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) override;

    /// This proxy as the interface that it implements.
    virtual void* Interface() = 0;

protected:
    Variant CallRemote(const TInterfaceInfo& table, const TFunction& function,
                       std::span<Variant> arguments) const;

private:
    friend class TRemoteInterfaceEntry;
    remote::TRemoteObject* m_object = nullptr;
};

template <class I>
class TProxy : public TProxyBase, public virtual I {
public:
    using ProxiedInterface = I;
    void* Interface() override { return static_cast<I*>(this); }

protected:
    template <class Pointer, class... Arguments>
    auto Call(Pointer member, Arguments&&... arguments) const {
        const auto send = [&](std::span<Variant> values) {
            return CallRemote(I::Members(), detail::Erase(member), values);
        };
        return detail::TBindingOf<Pointer>::Forward(send, std::forward<Arguments>(arguments)...);
    }
};

/// Makes an interface known to the connections of this process for as long as it lives.
class TRemoteInterfaceEntry {
public:
    using TableSource = const TInterfaceInfo& (*)();
    using ProxySource = TProxyBase* (*)();

    TRemoteInterfaceEntry(const Guid& iid, TableSource table, ProxySource newProxy);
    TRemoteInterfaceEntry(const TRemoteInterfaceEntry&) = delete;
    ~TRemoteInterfaceEntry();

    const Guid& Iid() const { return m_iid; }
    const TInterfaceInfo& Members() const { return m_table(); }
    std::unique_ptr<TProxyBase> MakeProxy(remote::TRemoteObject& object) const;

private:
    Guid m_iid;
    TableSource m_table;
    ProxySource m_newProxy;
};

template <class Proxy, class I = typename Proxy::ProxiedInterface>
class TRemoteInterface : public TRemoteInterfaceEntry {
public:
    TRemoteInterface()
        : TRemoteInterfaceEntry(I::Iid, &I::Members, []() -> TProxyBase* { return new Proxy; }) {}
};

const TRemoteInterfaceEntry* FindRemoteInterface(const Guid& iid);

} // namespace tessara
